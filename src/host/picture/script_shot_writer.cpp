/*
 * Adds up the bytes of a script's shots and refuses the next one once the sum has reached the
 * limit.
 */
#include "host/picture/script_shot_writer.h"

#include "host/picture/write_screenshot.h"

namespace crunchlet {

void ScriptShotWriter::operator()(const Pixels& pixels, const Palette& palette,
                                  const std::string& path) {
  // A shot's size is known only once it is written, so the one that crosses the limit is kept.
  if (written_ >= most_) {
    throw ScreenshotError("no picture " + path + ": the shots have written " +
                          std::to_string(most_ >> 20) + " MiB, all a key script may write");
  }
  written_ += writeScriptShot(pixels, palette, path);
}

}  // namespace crunchlet
