// The mark some editors put at the start of a UTF-8 file.
#pragma once

#include <string_view>

namespace crunchlet {

// U+FEFF in UTF-8: not part of the first line, and kept first when a file is rewritten.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace crunchlet
