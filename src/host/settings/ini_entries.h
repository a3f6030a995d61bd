// An INI text's entries with their line numbers.
#pragma once

#include <string>
#include <vector>

namespace crunchlet {

// One name = value line of an INI text.
struct IniEntry {
  std::string section;  // empty before the first [section]
  std::string name;
  std::string value;
  int line = 0;  // counted from 1
};

struct IniEntries {
  std::vector<IniEntry> entries;
  std::vector<int> unreadableLines;  // in order
};

// The INI text's entries with the lines they stand on, read by libinih. A line it cannot read
// is reported and passed over; the lines after it still count.
IniEntries iniEntriesOf(const std::string& text);

// The text's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace crunchlet
