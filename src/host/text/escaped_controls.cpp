// Control characters and stray bytes escaped for a message.
#include "host/text/escaped_controls.h"

#include <cstdio>

#include "host/text/utf8_text.h"

namespace crunchlet {
namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastControl = 0x9F;

bool isControl(char32_t codePoint) {
  return codePoint < kFirstPrintable || (codePoint >= kDelete && codePoint <= kLastControl);
}

void appendEscaped(std::string& shown, std::string_view bytes) {
  for (const char byte : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
    shown += escaped;
  }
}

}  // namespace

std::string escapedControls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character character = utf8CharacterAt(text);
    // A malformed sequence is escaped one byte at a time, so that the well-formed character
    // after a stray byte still shows.
    const std::size_t length = character.length == 0 ? 1 : character.length;
    if (character.length == 0 || isControl(character.codePoint)) {
      appendEscaped(shown, text.substr(0, length));
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace crunchlet
