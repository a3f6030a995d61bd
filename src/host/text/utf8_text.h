// Telling UTF-8 text from other bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace crunchlet {

// One character of UTF-8 and the bytes it takes.
struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: the bytes at the start are not one well-formed character
};

// The character `text` starts with, when it starts with a well-formed one: in its shortest form,
// no surrogate, at most U+10FFFF. Otherwise a length of 0.
Utf8Character utf8CharacterAt(std::string_view text);

// Whether `text` is UTF-8 text: well-formed throughout and with no NUL, which UTF-16 and
// UTF-32 have in every character of ASCII.
bool isUtf8Text(std::string_view text);

}  // namespace crunchlet
