// The names key scripts give keystrokes, read and written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/keystroke.h"

namespace crunchlet {

// A key name a script cannot use; the message says why.
class KeyNameError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The keystroke a key script means by this name: Up, Enter, F5, code:NN, ext:NN, or a
// printable character standing for itself.
Keystroke keystrokeNamed(std::string_view name);

// The name a recorded script gives the keystroke; keystrokeNamed reads it back as the same key.
std::string nameOfKeystroke(Keystroke key);

}  // namespace crunchlet
