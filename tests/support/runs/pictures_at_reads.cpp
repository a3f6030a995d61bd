/*
 * Hashes pictures, and replays a script headless to note the hash at each keyboard read. The host
 * hands back at every read, so each turn of the loop notes the screen and then lets the game run
 * on.
 */
#include "support/runs/pictures_at_reads.h"

#include <memory>
#include <string>

#include "game/game_run.h"
#include "host/headless/headless_host.h"
#include "state/game.h"

namespace crunchlet::test_support {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

void mix(std::uint64_t& hash, std::uint8_t byte) {
  // The exclusive or comes before the multiplication, as FNV-1a asks; the unsigned product wraps
  // at 64 bits.
  hash = (hash ^ byte) * kFnvPrime;
}

}  // namespace

std::uint64_t pictureOf(const Pixels& pixels, const Palette& palette) {
  std::uint64_t hash = kFnvOffset;
  for (const std::uint8_t pixel : pixels) mix(hash, pixel);
  for (const Rgb6& entry : palette) {
    mix(hash, entry.red);
    mix(hash, entry.green);
    mix(hash, entry.blue);
  }
  return hash;
}

std::uint64_t pictureOf(const Screen& screen) {
  return pictureOf(screen.pixels(), screen.palette());
}

PicturesAtReads headlessPicturesAtReads(const KeyScript& script) {
  HeadlessHost host(
      script, [](const Pixels&, const Palette&, const std::string&) {}, "replay");
  host.handBackAt(Wait::kKeyboardRead);
  const auto game = std::make_unique<Game>();
  game->fixes = fixesOf(script);
  GameRun run(host.machine(), *game);
  PicturesAtReads pictures;
  while (!run.ended()) {
    // keyboardReads() counts the reads already made, so the one ahead is one more. A second
    // picture under the same number replaces the first.
    pictures[host.machine().keyboardReads() + 1] = pictureOf(host.machine().screen());
    run.resume();
  }
  return pictures;
}

}  // namespace crunchlet::test_support
