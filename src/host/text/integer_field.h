// A script field read as a whole decimal number.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace crunchlet {

// A whole field read as a decimal integer; nothing when any of it is not part of the number
// or the number does not fit.
inline std::optional<long> integerField(std::string_view field) {
  long value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace crunchlet
