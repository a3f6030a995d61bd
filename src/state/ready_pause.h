// The wait for a key before play starts and after a lost life.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Cycles the lettering colours one step per pause until a key is read; the key is swallowed.
// Changes the palette (lettering entries) and nothing on the screen. Each step rotates and
// applies the colours, waits five frame delays and makes one keyboard read, so at least one
// step is taken; the waits and the reads may throw QuitRequested.
Step<> readyPause(Machine& machine, Game& game);

}  // namespace crunchlet
