// libinih fed a line at a time, so that each entry knows its line.
#include "host/settings/ini_entries.h"

#include <ini.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

namespace crunchlet {

namespace {

// libinih reads a line into a buffer of this size; a longer one it would cut in pieces.
constexpr std::size_t kLongestLine = 190;

// Hands libinih the text a line at a time, so that every entry knows its line. Lines already
// found unreadable are handed over empty, so that the next pass finds the next one.
struct LineFeed {
  const std::vector<std::string>& lines;
  const std::set<int>& skipped;
  std::size_t next = 0;
  IniEntries* found = nullptr;
};

char* feedLine(char* buffer, int size, void* stream) {
  auto& feed = *static_cast<LineFeed*>(stream);
  if (feed.next >= feed.lines.size() || size < 2) return nullptr;
  const int number = static_cast<int>(++feed.next);
  const std::string& line = feed.lines[feed.next - 1];
  std::size_t length = feed.skipped.contains(number) ? 0 : std::min(line.size(), kLongestLine);
  length = std::min(length, static_cast<std::size_t>(size - 2));
  std::memcpy(buffer, line.data(), length);
  buffer[length] = '\n';
  buffer[length + 1] = '\0';
  return buffer;
}

int takeEntry(void* user, const char* section, const char* name, const char* value) {
  auto& feed = *static_cast<LineFeed*>(user);
  feed.found->entries.push_back({section, name, value, static_cast<int>(feed.next)});
  return 1;
}

}  // namespace

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

IniEntries iniEntriesOf(const std::string& text) {
  const std::vector<std::string> lines = linesOf(text);
  std::set<int> skipped;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > kLongestLine) skipped.insert(static_cast<int>(i + 1));
  }
  // libinih names only the first unreadable line of a text, so it reads again without it
  // until none is left.
  for (;;) {
    IniEntries found;
    LineFeed feed{lines, skipped, 0, &found};
    int firstError = ini_parse_stream(feedLine, &feed, takeEntry, &feed);
    if (firstError <= 0 || skipped.contains(firstError)) {
      found.unreadableLines.assign(skipped.begin(), skipped.end());
      return found;
    }
    skipped.insert(firstError);
  }
}

}  // namespace crunchlet
