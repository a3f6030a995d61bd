/*
 * Plays single levels on a prepared open floor and checks what one or a few frames change. A rig
 * sets up the game, its sprites and a blacked-out palette, and a test then plans keys and
 * callbacks by read number before it calls run. Since a frame reads the keyboard once, a callback
 * at one read can change the state and a callback at the next read sees what that frame made of
 * it. A planned Esc stops a level that would otherwise go on.
 */
#include "game/play.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "actors/ghosts.h"
#include "actors/sprites.h"
#include "machine/drawing.h"
#include "palette/colours.h"
#include "palette/palette.h"
#include "state/ready_pause.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

using test_support::WatchedMachine;

// Ten makes the fifth that power mode takes off come out whole, as 2, which the delay test counts
// on.
constexpr int kSpeedDelay = 10;
const Keystroke kEsc = Keystroke::ofCharacter(key::kEsc);
const Keystroke kSpace = Keystroke::ofCharacter(key::kSpace);

// A level on an open floor: the player starts at (95, 105) and runs up undisturbed, the two
// ghosts sit boxed in by walls where they can neither move nor touch it. Read 1 is the
// ready pause, read n + 1 the key read of frame n.
struct PlayRig {
  WatchedMachine tm;
  Game game;
  std::map<long, std::function<void()>> atRead;

  explicit PlayRig(int ghost1Y = 160, int ghost2Y = 40) {
    game.state.speedDelay = kSpeedDelay;
    game.state.pelletTotal = 175;
    game.state.lives = 2;
    game.state.hiScore = 20000.0f;
    game.player.mouthPhase = 1;
    setGamePalette(machine(), game.palette);
    buildPlayerSprites(machine(), game);
    // Has to come before boxGhost, which draws the picture built here.
    buildGhostSprite(machine(), game);
    boxGhost(game.ghosts[0], 150, ghost1Y);
    boxGhost(game.ghosts[1], 170, ghost2Y);
    // The palette is saved while its colours still show and only then blacked out, so that play
    // has a picture to fade in from black.
    savePalette(machine(), game.palette);
    blackOutPalette(machine());
    press(1, kSpace);
    tm.host.onKeyboardRead = [this](long read) {
      // Uses find because [] would add an empty function for a read without a callback, and
      // calling that throws.
      if (auto found = atRead.find(read); found != atRead.end()) found->second();
    };
  }

  Machine& machine() { return tm.machine; }
  Screen& screen() { return tm.screen(); }
  void press(long read, Keystroke key) { tm.host.keysBeforeRead[read].push_back(key); }
  void boxGhost(Ghost& ghost, int x, int y) {
    ghost.x = x;
    ghost.y = y;
    drawGhost(machine(), x, y, ghost.image);
    // At a distance of 5 the box just clears the 9 by 9 picture, which reaches 4 pixels from its
    // centre.
    drawLine(screen(), x - 5, y - 5, x + 5, y + 5, colour::kWallOutline, LineKind::kBox);
  }
  void run() { finishNow(play(machine(), game)); }
};

// Both corners belong to the searched area, so a single line can be searched by giving the same y
// twice.
bool anyPixelOf(const Screen& screen, int colour, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.readPixel(x, y) == colour) return true;
    }
  }
  return false;
}

PaletteRecords rotated(PaletteRecords records, int times) {
  for (int i = 0; i < times; ++i) rotateLettering(records);
  return records;
}

TEST(LevelStart, ResetsTheLevelFieldsAndFadesInBeforeTheReadyPause) {
  PlayRig rig;
  GameState& state = rig.game.state;
  // The level start must replace some of these values and keep others: dir goes back to up, while
  // wantedDir and frameCycle carry over.
  state.powerMode = true;
  state.levelDone = true;
  state.gatesClosed = true;
  state.powerPelletsLeft = 0;
  state.frameCycle = 7;
  rig.game.player.wantedDir = kLeft;
  rig.game.player.dir = kDown;
  rig.atRead[1] = [&] {
    EXPECT_EQ(rig.screen().readPixel(95, 105), colour::kPlayer);
    EXPECT_EQ(rig.game.player.dir, kUp);
    EXPECT_EQ(rig.game.player.wantedDir, kLeft);
    EXPECT_FALSE(state.powerMode);
    EXPECT_FALSE(state.levelDone);
    EXPECT_FALSE(state.gatesClosed);
    EXPECT_EQ(state.pelletsLeft, 175);
    EXPECT_EQ(state.powerPelletsLeft, 4);
    EXPECT_EQ(state.frameCycle, 7);
    EXPECT_TRUE(rig.game.ghosts[0].seeking && rig.game.ghosts[1].seeking);
    EXPECT_EQ(rig.screen().palette()[colour::kWallOutline], (Rgb6{35, 63, 35}));
    EXPECT_TRUE(anyPixelOf(rig.screen(), colour::kPanelFigures, 224, 24, 295, 31));  // hi score
  };
  rig.press(2, kEsc);
  rig.run();
}

TEST(ReadyPause, CyclesTheLetteringUntilAKeyAndSwallowsIt) {
  for (const Keystroke key : {kEsc, Keystroke::ofExtended(scan::kUp), kSpace}) {
    PlayRig rig;
    // Takes away the Space that the rig plans for read 1, which would end the pause at once.
    rig.tm.host.keysBeforeRead.clear();
    rig.press(3, key);
    const PaletteRecords before = rig.game.palette;
    finishNow(readyPause(rig.machine(), rig.game));
    EXPECT_EQ(rig.machine().keyboardReads(), 3);
    // The pause rotates once per read, and the read that finds the key counts too: 3 reads, 3
    // rotations.
    EXPECT_EQ(rig.game.palette.letteringColours, rotated(before, 3).letteringColours);
    // The key that ends the pause has no other effect: Esc costs no lives and the up arrow sets no
    // direction.
    EXPECT_EQ(rig.game.player.wantedDir, kNone);
    EXPECT_EQ(rig.game.state.lives, 2);
    EXPECT_FALSE(rig.game.state.levelDone);
    EXPECT_EQ(rig.machine().keyboard().size(), 0u);
  }
}

TEST(PlayFrame, CheatKeysSetExactlyThirtyNineLives) {
  struct Case {
    int livesBefore;
    char key;
    int livesAfter;
  };
  // 45 also becomes 39, so the cheat sets the number and does not merely raise it; the b shows
  // that another letter leaves it alone.
  for (const Case& c :
       {Case{0, 'A', 39}, Case{2, 'a', 39}, Case{45, 'L', 39}, Case{1, 'l', 39}, Case{2, 'b', 2}}) {
    PlayRig rig;
    rig.game.state.lives = c.livesBefore;
    rig.press(2, Keystroke::ofCharacter(static_cast<std::uint8_t>(c.key)));
    rig.atRead[3] = [&] { EXPECT_EQ(rig.game.state.lives, c.livesAfter) << c.key; };
    rig.press(3, kEsc);
    rig.run();
  }
}

TEST(PlayFrame, EscEndsPlayAfterTheFrameHasMovedShownTheScoreAndNotRotated) {
  PlayRig rig;
  const PaletteRecords before = rig.game.palette;
  rig.press(2, kEsc);  // frame 1, the one with frameCycle 1
  rig.run();
  EXPECT_EQ(rig.game.state.lives, -1);
  EXPECT_TRUE(rig.game.state.levelDone);
  // One step up from 105: the frame still moves the player after it has read Esc.
  EXPECT_EQ(rig.game.player.y, 104);
  EXPECT_TRUE(anyPixelOf(rig.screen(), colour::kPanelFigures, 224, 48, 295, 55));  // score
  // The one rotation belongs to the single read of the ready pause, so the frame itself added
  // none.
  EXPECT_EQ(rig.game.palette.letteringColours, rotated(before, 1).letteringColours);
  EXPECT_EQ(rig.game.state.levelCount, 0);
  EXPECT_EQ(rig.game.state.flashSelector, 0);
}

TEST(PlayFrame, HighScoreTakesOnlyAGreaterScoreAndShowsItAtOnce) {
  for (const float over : {0.0f, 50.0f}) {
    PlayRig rig;
    rig.atRead[2] = [&] {
      rig.game.state.score = rig.game.state.hiScore + over;
      // Wipes the figures at read 2, so that any found there at read 3 must have been drawn by the
      // frame between.
      drawLine(rig.screen(), 224, 24, 295, 31, colour::kFloor, LineKind::kFilledBox);
    };
    rig.atRead[3] = [&] {
      EXPECT_EQ(rig.game.state.hiScore, 20000.0f + over);
      EXPECT_EQ(anyPixelOf(rig.screen(), colour::kPanelFigures, 224, 24, 295, 31), over > 0);
    };
    rig.press(3, kEsc);
    rig.run();
  }
}

TEST(PlayFrame, MazeCountsAsClearedOnlyWithBothCountersAtZero) {
  struct Case {
    int pellets;
    int powerPellets;
    bool cleared;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    PlayRig rig;
    rig.atRead[2] = [&] {
      rig.game.state.pelletsLeft = c.pellets;
      rig.game.state.powerPelletsLeft = c.powerPellets;
    };
    rig.press(3, kEsc);
    rig.run();
    EXPECT_EQ(rig.game.state.levelCount, c.cleared ? 1 : 0);
    // A cleared maze ends play within frame 1, so the Esc planned for read 3 is not read and the
    // lives stay at 2. In the other cases play goes on to that Esc, which sets them to -1.
    EXPECT_EQ(rig.game.state.lives, c.cleared ? 2 : -1);
    if (c.cleared) {
      EXPECT_EQ(rig.machine().keyboardReads(), 2);
      EXPECT_EQ(rig.game.state.flashSelector, 2);               // twenty flashes from 0
      EXPECT_EQ(rig.screen().palette()[20], (Rgb6{0, 0, 42}));  // the walls blue again
    }
  }
}

TEST(PlayFrame, MazeClearedAsTheLivesRunOutCountsButDoesNotFlash) {
  PlayRig rig;
  // Esc and the emptied counters fall in the same frame. The level is still counted, but the
  // selector left at 0 shows that no flash took place.
  rig.atRead[2] = [&] {
    rig.game.state.pelletsLeft = 0;
    rig.game.state.powerPelletsLeft = 0;
  };
  rig.press(2, kEsc);
  rig.run();
  EXPECT_EQ(rig.game.state.levelCount, 1);
  EXPECT_EQ(rig.game.state.flashSelector, 0);
}

TEST(PlayFrame, PowerModeShortensTheFrameDelayByAFifth) {
  PlayRig rig;
  std::map<long, long> observationsAt;
  const auto count = [&](long read) { observationsAt[read] = rig.tm.host.observations; };
  rig.atRead[2] = [&] { count(2); };
  rig.atRead[3] = [&] {
    count(3);
    rig.game.state.powerMode = true;
    rig.game.state.powerTimer = 400;
  };
  rig.atRead[4] = [&] { count(4); };
  rig.press(4, kEsc);
  rig.run();
  const std::int64_t loops = rig.game.delay.loopsPerTick;
  // Frame 1 runs from read 2 to read 3 at normal speed, frame 2 from read 3 to read 4 in power
  // mode. What both observe apart from the delay cancels out when one is taken from the other.
  const long normal = observationsAt[3] - observationsAt[2];
  const long power = observationsAt[4] - observationsAt[3];
  // Each delay is rounded down by itself, so the terms must not be merged: with 100 loops they are
  // 1000 / 54 = 18 and 800 / 54 = 14, which differ by 4, while 200 / 54 would give 3.
  EXPECT_EQ(normal - power, kSpeedDelay * loops / 54 - (kSpeedDelay - 2) * loops / 54);
}

TEST(PlayFrame, EndOfPowerModeRestoresTheWallsAndOpensBothGates) {
  PlayRig rig;
  GameState& state = rig.game.state;
  rig.atRead[2] = [&] {
    state.powerMode = true;
    // A timer of 2 lasts through frame 1, as read 3 sees, and runs out in frame 2, as read 4 sees.
    state.powerTimer = 2;
    state.gatesClosed = true;
    for (const int y : {30, 170}) {
      drawLine(rig.screen(), 90, y, 110, y, colour::kWallOutline, LineKind::kLine);
    }
    rig.screen().plot(100, 175, colour::kGhostBody);
  };
  rig.atRead[3] = [&] {
    EXPECT_TRUE(state.powerMode);
    EXPECT_EQ(state.flashSelector, 1);  // the first power frame flashes
    EXPECT_EQ(rig.screen().readPixel(100, 175), colour::kGhostBody);  // gates closed: kept
  };
  rig.atRead[4] = [&] {
    EXPECT_FALSE(state.powerMode);
    EXPECT_FALSE(state.gatesClosed);
    EXPECT_EQ(rig.screen().palette()[20], (Rgb6{0, 0, 42}));
    for (const int y : {30, 170}) {
      EXPECT_EQ(rig.screen().readPixel(90, y), colour::kWallOutline);
      // Opening a gate wipes only x 91 to 109; the end pixels at 90 and 110 belong to the walls
      // and must stay.
      EXPECT_FALSE(anyPixelOf(rig.screen(), colour::kWallOutline, 91, y, 109, y));
      EXPECT_EQ(rig.screen().readPixel(110, y), colour::kWallOutline);
    }
    EXPECT_EQ(rig.screen().readPixel(100, 175), colour::kFloor);
  };
  rig.press(4, kEsc);
  rig.run();
}

TEST(PlayFrame, PensAreClearedOnlyWhenEveryActorIsBeyondThem) {
  struct Case {
    int ghost1Y;
    int ghost2Y;
    bool lowerCleared;
    bool upperCleared;
  };
  // The limits are exclusive: a ghost at 170 still keeps the lower pen from being cleared and one
  // at 169 does not, and the same goes for 30 and 31 at the upper pen. The mixed cases show that
  // each pen is judged by itself.
  for (const Case& c :
       {Case{160, 40, true, true}, Case{170, 40, false, true}, Case{169, 31, true, true},
        Case{160, 30, true, false}, Case{175, 25, false, false}}) {
    PlayRig rig(c.ghost1Y, c.ghost2Y);
    rig.atRead[2] = [&] {
      // The ghosts stand at x 150 and 170, well away from these pixels, so it is their y alone
      // that decides.
      rig.screen().plot(100, 175, colour::kGhostBody);
      rig.screen().plot(100, 25, colour::kGhostBody);
    };
    rig.atRead[3] = [&] {
      EXPECT_EQ(rig.screen().readPixel(100, 175) == colour::kFloor, c.lowerCleared) << c.ghost1Y;
      EXPECT_EQ(rig.screen().readPixel(100, 25) == colour::kFloor, c.upperCleared) << c.ghost2Y;
    };
    rig.press(3, kEsc);
    rig.run();
  }
}

TEST(PlayFrame, LetteringRotatesOnEveryTenthFrameCountingOnFromTheLastLevel) {
  PlayRig rig;
  rig.game.state.frameCycle = 7;  // frames 1, 2, 3 have cycles 8, 9, 10
  std::map<long, PaletteRecords> recordsAt;
  for (long read = 2; read <= 17; ++read) {
    // The read number is captured by value because the loop variable is gone by the time the
    // callback runs.
    rig.atRead[read] = [&, read] { recordsAt[read] = rig.game.palette; };
  }
  rig.press(17, kEsc);
  rig.run();
  for (long frame = 1; frame <= 15; ++frame) {
    // Frame n lies between reads n + 1 and n + 2, so frame 4 compares the records of reads 5 and
    // 6. The rotation of the ready pause comes before read 2 and so is not counted for any frame.
    const bool rotatedThisFrame =
        recordsAt[frame + 2].letteringColours != recordsAt[frame + 1].letteringColours;
    EXPECT_EQ(rotatedThisFrame, frame == 4 || frame == 14) << "frame " << frame;
  }
}

}  // namespace
}  // namespace crunchlet
