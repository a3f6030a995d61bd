// The keys of the browser's keyboard the page gives the game.
#include "host/web/browser_keys.h"

#include <array>

namespace crunchlet {

namespace {

// Turns a browser's name for a key into the keystroke the game reads: first by a table of named
// keys, then by taking a single printable ASCII character as itself. A name that fits neither
// gives nothing.
struct BrowserKey {
  std::string_view name;
  Keystroke key;
};

constexpr std::array<BrowserKey, 14> kBrowserKeys = {{
    {"ArrowUp", {0, scan::kUp}},
    {"ArrowDown", {0, scan::kDown}},
    {"ArrowLeft", {0, scan::kLeft}},
    {"ArrowRight", {0, scan::kRight}},
    {"Home", {0, scan::kHome}},
    {"End", {0, scan::kEnd}},
    {"PageUp", {0, scan::kPageUp}},
    {"PageDown", {0, scan::kPageDown}},
    {"Insert", {0, scan::kInsert}},
    {"Delete", {0, scan::kDelete}},
    {"Enter", {key::kEnter, 0}},
    {"Escape", {key::kEsc, 0}},
    {"Backspace", {key::kBackspace, 0}},
    {" ", {key::kSpace, 0}},
}};

// Space lies just below this range, so its table entry types it.
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';

}  // namespace

std::optional<Keystroke> keystrokeOfBrowserKey(std::string_view key) {
  for (const BrowserKey& named : kBrowserKeys) {
    if (named.name == key) return named.key;
  }
  // The size is checked first: an empty name has no key[0], and "F5" must not type an F.
  if (key.size() == 1 && key[0] >= kFirstPrintable && key[0] <= kLastPrintable) {
    return Keystroke::ofCharacter(static_cast<std::uint8_t>(key[0]));
  }
  return std::nullopt;
}

}  // namespace crunchlet
