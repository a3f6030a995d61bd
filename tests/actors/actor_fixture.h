// The fixture of the actors' tests.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "actors/ghosts.h"
#include "actors/sprites.h"
#include "state/game.h"
#include "support/hosts/test_host.h"

namespace crunchlet::test_support {

// A black screen with the real sprites built and the player far from everything, so that
// a test draws only what it is about.
struct ActorFixture : ::testing::Test {
  TestMachine test;
  Machine& machine = test.machine;
  Screen& screen = test.screen();
  Game game;

  ActorFixture() {
    buildPlayerSprites(machine, game);
    buildGhostSprite(machine, game);
    game.player.x = 300;
    game.player.y = 190;
  }

  Ghost& putGhost(int index, int x, int y, Direction dir, bool seeking) {
    Ghost& ghost = game.ghosts[index];
    ghost.x = x;
    ghost.y = y;
    ghost.dir = dir;
    ghost.seeking = seeking;
    drawGhost(machine, x, y, ghost.image);
    return ghost;
  }

  std::vector<int> toneFrequencies() {
    std::vector<int> frequencies;
    for (const ScheduledTone& tone :
         machine.tones().tonesBetween(0, std::numeric_limits<Nanos>::max())) {
      frequencies.push_back(tone.frequency);
    }
    return frequencies;
  }
};

}  // namespace crunchlet::test_support
