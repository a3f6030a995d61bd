// What a player can set about the window and the sound.
#pragma once

#include <filesystem>
#include <optional>

#include "host/video/scaling_mode.h"
#include "state/fixes.h"

namespace crunchlet {

inline constexpr int kLoudest = 100;
// The most game frames the window may show the game ahead of itself.
inline constexpr int kMostRunAheadFrames = 2;

// The share of the game's own loudness, 0 to 1, that a volume and a mute leave.
inline float loudnessShare(int volume, bool mute) {
  return mute ? 0.0f : static_cast<float>(volume) / kLoudest;
}

// What a player can set about the window, the sound and the mends a game plays with; the
// defaults are the game as it comes.
struct Settings {
  ScalingMode scaling = ScalingMode::kSharp;
  Aspect aspect = Aspect::kFourThree;
  bool fullscreen = false;
  std::optional<int> windowScale;  // none: as large as the display comfortably allows
  int volume = kLoudest;           // 0 .. 100 of the game's own loudness
  bool mute = false;
  bool pauseWhenInactive = true;
  int runAhead = 0;  // game frames the pictures are shown ahead of the game, 0 .. 2
  std::optional<std::filesystem::path> screenshotFolder;  // none: the pictures folder's
  Fixes fixes;  // for a game played from the keyboard; a replay takes its script's
  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace crunchlet
