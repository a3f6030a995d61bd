/*
 * Adds up what writeShot returns and refuses a shot once the total has reached the most. The check
 * comes before the write, so the last shot let through may carry the total past it.
 */
#include "host/picture/shot_writer.h"

#include "host/picture/write_snapshot.h"

namespace crunchlet {

void ShotWriter::operator()(const Pixels& pixels, const Palette& palette, const std::string& path) {
  if (written_ >= most_) {
    throw SnapshotError("no picture " + path + ": the shots have written " +
                        std::to_string(most_ >> 20) + " MiB, all a key script may write");
  }
  written_ += writeShot(pixels, palette, path);
}

}  // namespace crunchlet
