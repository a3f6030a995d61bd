// The 8 x 8 character set the text writer draws with (its table is generated at build time).
#pragma once

#include <array>
#include <cstdint>

namespace crunchlet {

// 256 glyphs of 8 rows, most significant bit leftmost (code page 437).
using FontTable = std::array<std::array<std::uint8_t, 8>, 256>;

extern const FontTable kFont8x8;

}  // namespace crunchlet
