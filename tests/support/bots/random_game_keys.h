// The keys a random game is played with.
#pragma once

#include <array>

#include "machine/keystroke.h"

namespace crunchlet::test_support {

// Keys for games played at random: mostly steering, now and then a cheat, an ignored key or
// one that leaves a page.
inline const std::array<Keystroke, 12> kRandomGameKeys = {
    Keystroke::ofExtended(scan::kUp),    Keystroke::ofExtended(scan::kDown),
    Keystroke::ofExtended(scan::kLeft),  Keystroke::ofExtended(scan::kRight),
    Keystroke::ofExtended(scan::kUp),    Keystroke::ofExtended(scan::kLeft),
    Keystroke::ofCharacter('4'),         Keystroke::ofCharacter('A'),
    Keystroke::ofCharacter(' '),         Keystroke::ofCharacter('x'),
    Keystroke::ofCharacter(key::kEnter), Keystroke::ofExtended(scan::kF1),
};

}  // namespace crunchlet::test_support
