// The ways a run stops early: a broken machine rule, and the player quitting.
#pragma once

#include <stdexcept>
#include <string>

namespace crunchlet {

// A platform rule was broken ("Illegal function call", "Overflow"): the program stops with
// the message on standard error and exit status 1.
class MachineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The two faults the machine reports, with the messages the player sees.
inline MachineError illegalFunctionCall() {
  return MachineError("Illegal function call");
}
inline MachineError overflow() {
  return MachineError("Overflow");
}

// The player closed the window (or a script said `end`): thrown from the next machine call
// that waits or reads, so that the game unwinds without checks of its own.
struct QuitRequested {};

}  // namespace crunchlet
