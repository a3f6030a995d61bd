// The title screen with its bouncing prompt.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Draws the title in block lettering on the unseen screen, fades in to the saved palette,
// moves the prompt to and fro until a key (read and swallowed), then clears the screen. The
// palette stays faded in; the waits and reads may throw QuitRequested.
Step<> titleScreen(Machine& machine, Game& game);

}  // namespace crunchlet
