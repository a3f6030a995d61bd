// The whole game played headless with the input as its keystrokes, one byte a keyboard read,
// as the game always played and again with the ghost-trail mend; after every play frame the
// game's state must keep its rules (see InvariantHost), the mended game leaving no stray pixel
// of the ghosts' colour. A broken rule or a broken machine rule aborts, so that the fuzzer
// keeps the input.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "machine/errors.h"
#include "support/bots/invariant_host.h"

namespace {

using crunchlet::Keystroke;
namespace key = crunchlet::key;
namespace scan = crunchlet::scan;

// The game plays on a little past the input's last key before Esc ends it.
constexpr long kReadsPastTheInput = 200;
// Below this a byte presses nothing, so that most frames play on without a key.
constexpr std::uint8_t kFirstKeyByte = 0x60;

const std::array<Keystroke, 16> kNamedKeys = {
    Keystroke::ofExtended(scan::kUp),    Keystroke::ofExtended(scan::kDown),
    Keystroke::ofExtended(scan::kLeft),  Keystroke::ofExtended(scan::kRight),
    Keystroke::ofCharacter('1'),         Keystroke::ofCharacter('6'),
    Keystroke::ofCharacter(key::kEnter), Keystroke::ofCharacter(key::kEsc),
    Keystroke::ofCharacter(key::kSpace), Keystroke::ofCharacter('A'),
    Keystroke::ofCharacter('l'),         Keystroke::ofExtended(scan::kF1),
    Keystroke::ofCharacter(key::kTab),   Keystroke::ofCharacter(key::kBackspace),
    Keystroke::ofExtended(scan::kHome),  Keystroke::ofCharacter('x'),
};

// Mostly steering; now and then any other key, one-character or extended.
std::optional<Keystroke> keyOfByte(std::uint8_t byte) {
  if (byte < kFirstKeyByte) return std::nullopt;
  const unsigned choice = byte - kFirstKeyByte;
  if (choice < 96) return kNamedKeys[choice % 4];
  if (choice < 128) return kNamedKeys[choice % kNamedKeys.size()];
  if (choice < 144) return Keystroke::ofCharacter(static_cast<std::uint8_t>(choice));
  return Keystroke::ofExtended(static_cast<std::uint8_t>(choice - 144 + scan::kF1));
}

[[noreturn]] void abortWith(const char* kind, const char* what) {
  std::fprintf(stderr, "%s: %s\n", kind, what);
  std::abort();
}

void playInput(const std::uint8_t* data, std::size_t size, crunchlet::Fixes fixes) {
  crunchlet::Game game;
  game.fixes = fixes;
  crunchlet::test_support::InvariantHost host(
      game,
      [data, size](long readNumber) -> std::optional<Keystroke> {
        const auto index = static_cast<std::size_t>(readNumber - 1);
        if (index >= size) return std::nullopt;
        return keyOfByte(data[index]);
      },
      static_cast<long>(size) + kReadsPastTheInput);
  try {
    host.run();
  } catch (const crunchlet::test_support::BrokenInvariant& error) {
    abortWith("broken invariant", error.what());
  } catch (const crunchlet::MachineError& error) {
    abortWith("machine error", error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  crunchlet::Fixes mended;
  mended.add(crunchlet::Fix::kGhostTrails);
  for (const crunchlet::Fixes fixes : {crunchlet::Fixes{}, mended}) playInput(data, size, fixes);
  return 0;
}
