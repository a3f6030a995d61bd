// The state of a run that the actors, the panel and the game all share.
#pragma once

#include <array>
#include <cstdint>

#include "machine/image.h"
#include "maze/maze_map.h"
#include "palette/palette.h"
#include "state/fixes.h"

namespace crunchlet {

// Direction codes shared by the player, the ghosts and the eating code.
enum Direction : int { kNone = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// The counters every part of play shares. All start at 0 but those the start-up sets.
struct GameState {
  float score = 0.0f;
  float hiScore = 0.0f;
  int lives = 0;
  int levelCount = 0;
  int speedDelay = 0;
  int pelletTotal = 0;
  int pelletsLeft = 0;
  int powerPelletsLeft = 0;
  bool powerMode = false;
  int powerTimer = 0;
  bool levelDone = false;
  bool gatesClosed = false;
  int frameCycle = 0;
  int powerFrame = 0;
  int flashSelector = 0;
  long playFrames = 0;  // frames of play so far, for whoever reports on the run
  int livesShown = 0;   // the lives the panel drew last: Esc and the cheat leave it alone
};

// Positions are the centre pixel of the 9 x 9 image.
struct Player {
  int x = 0;
  int y = 0;
  Direction dir = kNone;
  Direction wantedDir = kNone;
  int mouthPhase = 0;
};

// 9 x 9 images in buffers of 51 words, room to spare as the adapter's layout wants.
inline constexpr std::size_t kSpriteWords = 51;
inline constexpr int kSpriteHalf = 4;  // from the centre pixel to the image's edge

struct PlayerSprites {
  ImageBuffer closed{kSpriteWords};
  ImageBuffer up{kSpriteWords};
  ImageBuffer down{kSpriteWords};
  ImageBuffer left{kSpriteWords};
  ImageBuffer right{kSpriteWords};
};

struct Ghost {
  int x = 0;
  int y = 0;
  Direction dir = kNone;
  bool seeking = false;
  // Drawn by XOR and not yet erased; the ghost-trail mend lifts only such images.
  bool onScreen = false;
  ImageBuffer image{kSpriteWords};
};

// The calibrated busy wait: iterations per clock tick, counted once.
struct DelayCalibration {
  std::int64_t loopsPerTick = 0;
  std::int64_t delayCount = 0;
  int tickMark = 0;
};

// All the state of one run.
struct Game {
  Fixes fixes;  // chosen before the run starts, never changed by it
  GameState state;
  Player player;
  PlayerSprites playerSprites;
  std::array<Ghost, 2> ghosts;       // [0] starts in the lower pen, [1] in the upper
  Direction ghostCandidate = kNone;  // shared by both ghosts
  bool penToggle = false;
  PaletteRecords palette;
  DelayCalibration delay;
  MazeMap maze;
};

}  // namespace crunchlet
