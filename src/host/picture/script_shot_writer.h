// The shots of a key script written as pictures, up to a most in all.
#pragma once

#include <cstdint>
#include <string>

#include "machine/screen.h"

namespace crunchlet {

// All the pictures one key script's shots may write; see docs/key-scripts.md.
inline constexpr std::uintmax_t kMostShotBytes = std::uintmax_t{256} << 20;

// A key script's shot taker: each shot written by writeScriptShot (below the current folder,
// through no link, replacing only a picture), until they have written `most` bytes in all; the shot
// past that is a ScreenshotError.
class ScriptShotWriter {
 public:
  explicit ScriptShotWriter(std::uintmax_t most = kMostShotBytes) : most_(most) {}

  void operator()(const Pixels& pixels, const Palette& palette, const std::string& path);

 private:
  std::uintmax_t most_;
  std::uintmax_t written_ = 0;
};

}  // namespace crunchlet
