/*
 * Builds the text of a recorded script's opening, key and closing lines in the form the script
 * parser reads, with each key line remembering its read number so that the closing line can be
 * placed after it.
 */
#include "host/script/key_script_lines.h"

#include <algorithm>

#include "host/script/key_names.h"

namespace crunchlet {

std::vector<std::string> KeyScriptLines::head(Fixes fixes, std::string_view where,
                                              TimelineCounts counts) {
  std::vector<std::string> lines = {"# crunchlet key script (format 1), recorded by crunchlet " +
                                    std::string(CRUNCHLET_VERSION) +
                                    (where.empty() ? "" : " " + std::string(where))};
  if (counts.any()) lines.push_back(timelineComment(counts));
  for (const Fix fix : kAllFixes) {
    if (fixes.has(fix)) lines.push_back("0 fix " + std::string(nameOf(fix)));
  }
  return lines;
}

std::string KeyScriptLines::key(long readNumber, Keystroke key) {
  lastKeyRead_ = readNumber;
  return std::to_string(readNumber) + " key " + nameOfKeystroke(key);
}

std::string KeyScriptLines::end(long readNumber) const {
  // With the last key at read 12, end(12) gives "13 end" and end(15) gives "15 end"; with no key
  // yet, the earliest is "1 end".
  return std::to_string(std::max(readNumber, lastKeyRead_ + 1)) + " end";
}

}  // namespace crunchlet
