// A played game's keys as the lines of a key script.
#include "host/web/key_log.h"

namespace crunchlet {

// Keeps a game's keys as finished script lines, so that asking for the script only sets a head
// before them and an end line after, leaving the log ready for more keys.
void KeyLog::record(long readNumber, Keystroke key) {
  lines_ += keyLines_.key(readNumber, key) + '\n';
}

void KeyLog::rewrite(Fixes fixes, TimelineCounts counts, const KeyScript& keys) {
  fixes_ = fixes;
  counts_ = counts;
  // Cleared along with the text, as the keys are recorded again from the first.
  keyLines_ = {};
  lines_.clear();
  for (const ScriptLine& line : keys) {
    if (line.action == ScriptAction::kKey) record(line.readNumber, line.key);
  }
}

std::string KeyLog::scriptEndingAt(long endReadNumber) const {
  std::string script;
  for (const std::string& line : KeyScriptLines::head(fixes_, "in the browser", counts_)) {
    script += line + '\n';
  }
  return script + lines_ + keyLines_.end(endReadNumber) + '\n';
}

}  // namespace crunchlet
