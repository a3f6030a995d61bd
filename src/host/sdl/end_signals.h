// The signals that end a windowed run as closing the window does.
#pragma once

#include <signal.h>

namespace crunchlet {

// SIGHUP (the terminal closed) and SIGQUIT end a windowed run as closing the window does, so
// that a recording still gets its end. They are blocked in every thread from here on and
// looked for by the window's loop, which needs no handler and no state shared with one.
// Made before any other thread starts, so that all of them inherit the mask.
class EndSignals {
 public:
  EndSignals();
  // One of them has come since the last look (it is taken).
  bool arrived();

 private:
  sigset_t signals_;
};

}  // namespace crunchlet
