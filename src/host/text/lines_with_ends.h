// A text's lines with the line ends it has.
#pragma once

#include <string_view>
#include <vector>

namespace crunchlet {

// One line of a text and the end it has: "\r\n", "\n", "\r", or none for a last line
// without one.
struct LineWithEnd {
  std::string_view text;
  std::string_view end;
};

// The lines of `text`, each ended by CRLF, LF or a lone CR (an old Mac editor's), as each line
// has it; the views are into `text`.
std::vector<LineWithEnd> linesWithEnds(std::string_view text);

// The end of the text's first line, for a line added to it: "\n" when it has none.
std::string_view usualLineEnd(std::string_view text);

}  // namespace crunchlet
