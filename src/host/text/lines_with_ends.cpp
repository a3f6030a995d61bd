// Lines cut at any of the three line ends.
#include "host/text/lines_with_ends.h"

namespace crunchlet {
namespace {

// The line end that starts at `cut`, a CR or an LF.
std::string_view endAt(std::string_view text, std::size_t cut) {
  return text.substr(cut, text.substr(cut, 2) == "\r\n" ? 2 : 1);
}

}  // namespace

std::vector<LineWithEnd> linesWithEnds(std::string_view text) {
  std::vector<LineWithEnd> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t cut = text.find_first_of("\r\n", start);
    if (cut == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    lines.push_back({text.substr(start, cut - start), endAt(text, cut)});
    start = cut + lines.back().end.size();
  }
  return lines;
}

std::string_view usualLineEnd(std::string_view text) {
  const std::size_t cut = text.find_first_of("\r\n");
  return cut == std::string_view::npos ? "\n" : endAt(text, cut);
}

}  // namespace crunchlet
