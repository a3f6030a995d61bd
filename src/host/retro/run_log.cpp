// A run's keys as the lines of a key script.
#include "host/retro/run_log.h"

namespace crunchlet {

RunLog::RunLog(Fixes fixes) {
  for (const std::string& line : KeyScriptLines::head(fixes, "in a libretro front end")) {
    script_ += line + '\n';
  }
}

void RunLog::key(long readNumber, Keystroke key) {
  script_ += lines_.key(readNumber, key) + '\n';
}

bool RunLog::cutTo(Length length) {
  if (length.scriptBytes > script_.size() || length.stalls > stalls_.size()) return false;
  script_.resize(length.scriptBytes);
  stalls_.resize(length.stalls);
  return true;
}

}  // namespace crunchlet
