// The INI lines read one by one. libinih cuts a line at its buffer's length and names only the
// first line it cannot read, so a file of many bad lines had to be read again for each; this
// reader takes the same forms in one pass, at any length.
#include "host/settings/ini_entries.h"

#include <string_view>

#include "host/text/byte_order_mark.h"
#include "host/text/lines_with_ends.h"

namespace crunchlet {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The value up to a `;` that follows a blank, which starts a comment.
std::string_view withoutInlineComment(std::string_view value) {
  for (std::size_t at = value.find(';'); at != std::string_view::npos;
       at = value.find(';', at + 1)) {
    if (at > 0 && kBlanks.find(value[at - 1]) != std::string_view::npos) {
      return value.substr(0, at);
    }
  }
  return value;
}

}  // namespace

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (const LineWithEnd& line : linesWithEnds(text)) lines.emplace_back(line.text);
  return lines;
}

IniEntries iniEntriesOf(const std::string& text) {
  IniEntries found;
  std::string section;
  int number = 0;
  for (const std::string& line : linesOf(text)) {
    ++number;
    std::string_view content = trimmed(line);
    if (number == 1 && content.starts_with(kByteOrderMark)) {
      content = trimmed(content.substr(kByteOrderMark.size()));
    }
    if (content.empty() || content.starts_with('#') || content.starts_with(';')) continue;
    if (content.starts_with('[')) {
      const std::size_t close = content.find(']');
      const std::string_view after =
          close == std::string_view::npos ? "" : trimmed(content.substr(close + 1));
      if (close == std::string_view::npos ||
          !(after.empty() || after.starts_with(';') || after.starts_with('#'))) {
        found.unreadableLines.push_back(number);
        continue;
      }
      section = std::string(trimmed(content.substr(1, close - 1)));
      found.sections.push_back({section, number});
      continue;
    }
    const std::size_t equals = content.find_first_of("=:");
    const std::string_view name =
        equals == std::string_view::npos ? "" : trimmed(content.substr(0, equals));
    if (name.empty()) {
      found.unreadableLines.push_back(number);
      continue;
    }
    const std::string_view value = trimmed(withoutInlineComment(content.substr(equals + 1)));
    found.entries.push_back({section, std::string(name), std::string(value), number});
  }
  return found;
}

}  // namespace crunchlet
