// An INI text's entries and sections with their line numbers.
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

// One [section] line.
struct IniSection {
  std::string name;
  int line = 0;
};

struct IniEntries {
  std::vector<IniEntry> entries;
  std::vector<IniSection> sections;
  std::vector<int> unreadableLines;  // in order
};

// The INI text's entries and sections with the lines they stand on, in one pass: `name =
// value` (or `name: value`), `[section]`, blank lines, and comment lines starting with # or ;.
// A `;` after a blank ends a value. A line of any other form is reported and passed over; the
// lines after it still count. Lines may be of any length.
IniEntries iniEntriesOf(const std::string& text);

// The text's lines, without their line ends (CRLF, LF or a lone CR).
std::vector<std::string> linesOf(const std::string& text);

}  // namespace crunchlet
