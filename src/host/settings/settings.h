// What a player can set about the window and the sound.
#pragma once

#include <filesystem>
#include <optional>

#include "host/video/scaling_mode.h"
#include "state/fixes.h"

namespace crunchlet {

// The game's own loudness, the most a volume gives.
inline constexpr int kLoudest = 100;

// Far more than any display holds; keeps a typing slip from asking for a vast window.
inline constexpr int kLargestWindowScale = 16;

// The most game frames the window may show the game ahead of itself.
inline constexpr int kMostRunAheadFrames = 2;

// The share of the game's own loudness, 0 to 1, that a volume and a mute leave.
inline float loudnessShare(int volume, bool mute) {
  return mute ? 0.0f : static_cast<float>(volume) / kLoudest;
}

// What a player can set about the window, the sound and the mends a game plays with, each
// the value of its row in the table of settings (setting_table.h).
struct Settings {
  // The defaults of the table, which are the game as it comes.
  Settings();

  ScalingMode scaling{};
  Aspect aspect{};
  bool fullscreen{};
  std::optional<int> windowScale;  // none: as large as the display comfortably allows
  int volume{};                    // of the game's own loudness, kLoudest
  bool mute{};
  bool pauseWhenInactive{};
  int runAhead{};  // game frames each picture is shown before the game comes to it
  std::optional<std::filesystem::path> screenshotFolder;  // none: the pictures folder's
  Fixes fixes;  // for a game played from the keyboard; a replay takes its script's
  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace crunchlet
