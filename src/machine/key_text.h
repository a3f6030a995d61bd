// Tests on the text a keyboard read returns.
#pragma once

#include <cstdint>
#include <string_view>

namespace crunchlet {

// Tests on the text pollKey returns: an ordinary key is one character, an extended key NUL
// and its scan code, so neither can be taken for the other.
constexpr bool isCharacterKey(std::string_view keyText, std::uint8_t code) {
  return keyText.size() == 1 && static_cast<std::uint8_t>(keyText[0]) == code;
}

constexpr bool isExtendedKey(std::string_view keyText, std::uint8_t scanCode) {
  return keyText.size() == 2 && keyText[0] == '\0' &&
         static_cast<std::uint8_t>(keyText[1]) == scanCode;
}

}  // namespace crunchlet
