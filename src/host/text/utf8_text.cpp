// UTF-8 decoded by the rules of RFC 3629. Written out rather than taken from a library: the host's
// core builds with nothing but the C++ and POSIX libraries, for the page's toolchain too.
#include "host/text/utf8_text.h"

namespace crunchlet {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// The first byte of a character of more than one: its mark in the top bits, the bytes in all,
// and the least code point so many may carry (anything less has a shorter form).
struct LeadByte {
  unsigned mask;
  unsigned mark;
  std::size_t length;
  char32_t least;
};
constexpr LeadByte kLeadBytes[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

// The character of `lead`'s form that `text` starts with, if it is whole and well-formed.
Utf8Character characterLedBy(const LeadByte& lead, std::string_view text) {
  if (text.size() < lead.length) return {};
  char32_t codePoint = static_cast<unsigned char>(text[0]) & ~lead.mask & 0xFFU;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {};
    codePoint = (codePoint << 6U) | (byte & 0x3FU);
  }
  if (codePoint < lead.least || codePoint > kLastCodePoint ||
      (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
    return {};
  }
  return {codePoint, lead.length};
}

}  // namespace

Utf8Character utf8CharacterAt(std::string_view text) {
  if (text.empty()) return {};
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80U) return {first, 1};
  for (const LeadByte& lead : kLeadBytes) {
    if ((first & lead.mask) == lead.mark) return characterLedBy(lead, text);
  }
  return {};
}

bool isUtf8Text(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character character = utf8CharacterAt(text);
    if (character.length == 0 || character.codePoint == 0) return false;
    text.remove_prefix(character.length);
  }
  return true;
}

}  // namespace crunchlet
