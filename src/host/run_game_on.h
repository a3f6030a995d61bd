#pragma once

#include "platform/machine.h"

namespace crunchlet {

// Runs the whole game on the machine and turns the ways it can end into an exit status:
// 0 when it ends by itself or is asked to quit, 1 with the message on standard error when a
// machine rule is broken.
int runGameOn(Machine& machine);

}  // namespace crunchlet
