// Characters, numbers and scrolling on the text grid.
#include "machine/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "machine/errors.h"
#include "machine/font.h"

namespace crunchlet {
namespace {

constexpr std::size_t kNumberField = 9;  // the positions of "#,###,###"

// For each glyph row's bits, the pixels it lights as a mask of 0xFF bytes, leftmost (the
// highest bit) first: a row is then the ink masked, eight pixels at a time.
using RowMask = std::array<std::uint8_t, kCharacterSize>;
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
static_assert(sizeof(RowMask) == sizeof(std::uint64_t));
constexpr std::array<RowMask, 256> kRowMasks = [] {
  std::array<RowMask, 256> masks{};
  for (std::size_t bits = 0; bits < masks.size(); ++bits) {
    for (int x = 0; x < kCharacterSize; ++x) {
      masks[bits][static_cast<std::size_t>(x)] = (bits & (0x80u >> x)) != 0 ? 0xFF : 0;
    }
  }
  return masks;
}();

// The digits of a whole number of any size a float can hold, grouped in threes: printf's
// "%.0f" of it. The score is shown every frame, so a whole number that fits 64 bits, as every
// score does, is written as one; only a vaster one goes through the floating-point digits.
std::string groupedDigits(double magnitude) {
  char digits[64];
  char* const end = digits + sizeof digits;
  constexpr double kPastWholeNumbers = 18446744073709551616.0;  // 2 to the 64
  // The vaster ones take printf's own digits: the browser build's C++ library has no
  // floating-point to_chars.
  const char* const written =
      magnitude < kPastWholeNumbers
          ? std::to_chars(digits, end, static_cast<std::uint64_t>(magnitude)).ptr
          : digits + std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  const std::string_view all(digits, static_cast<std::size_t>(written - digits));
  std::string grouped;
  grouped.reserve(all.size() + all.size() / 3);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0 && (all.size() - i) % 3 == 0) grouped += ',';
    grouped += all[i];
  }
  return grouped;
}

std::string formatNumber(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  std::string text = groupedDigits(std::fabs(rounded));
  if (rounded < 0) text.insert(0, 1, '-');
  if (text.size() > kNumberField) return "%" + text;
  text.insert(0, kNumberField - text.size(), ' ');
  return text;
}

void scrollUpOneRow(Screen& screen) {
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint8_t* row = &screen.at(0, y);
    const int source = y + kCharacterSize;
    if (source < kScreenHeight) {
      std::copy_n(&screen.at(0, source), kScreenWidth, row);
    } else {
      std::fill_n(row, kScreenWidth, std::uint8_t{0});
    }
  }
}

}  // namespace

void TextWriter::reset() {
  homeCursor();
  colour_ = kStartColour;
}

void TextWriter::homeCursor() {
  row_ = 1;
  column_ = 1;
}

void TextWriter::setPosition(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    throw illegalFunctionCall();
  }
  row_ = row;
  column_ = column;
}

void TextWriter::setColour(int colour) {
  if (colour < 0 || colour > 255) throw illegalFunctionCall();
  colour_ = colour;
}

void TextWriter::print(std::string_view text, LineEnd lineEnd) {
  for (char c : text) drawCharacter(static_cast<unsigned char>(c));
  if (lineEnd == LineEnd::kYes) newLine();
}

void TextWriter::printNumber(float value, LineEnd lineEnd) {
  print(formatNumber(value), lineEnd);
}

void TextWriter::drawCharacter(unsigned char code) {
  if (column_ > kTextColumns) newLine();
  const int left = (column_ - 1) * kCharacterSize;
  const int top = (row_ - 1) * kCharacterSize;
  const auto ink = static_cast<std::uint64_t>(static_cast<std::uint8_t>(colour_));
  for (int y = 0; y < kCharacterSize; ++y) {
    const std::uint8_t bits = kFont8x8[code][y];
    // The same ink in every byte, so the order of the bytes in the word does not matter.
    std::uint64_t lit = 0;
    std::memcpy(&lit, kRowMasks[bits].data(), sizeof lit);
    lit &= ink * kEveryByte;
    std::memcpy(&screen_.at(left, top + y), &lit, sizeof lit);
  }
  ++column_;
}

// At the bottom the cursor stays on the last row and the screen moves up instead.
void TextWriter::newLine() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  } else {
    scrollUpOneRow(screen_);
  }
}

}  // namespace crunchlet
