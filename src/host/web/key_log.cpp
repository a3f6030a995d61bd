// A played game's keys as the lines of a key script.
#include "host/web/key_log.h"

#include <algorithm>

#include "host/script/key_names.h"

namespace crunchlet {

void KeyLog::record(long readNumber, Keystroke key) {
  lines_ += std::to_string(readNumber) + " key " + nameOfKeystroke(key) + '\n';
  lastKeyRead_ = readNumber;
}

std::string KeyLog::scriptEndingAt(long endReadNumber) const {
  return "# crunchlet key script (format 1), recorded by crunchlet " CRUNCHLET_VERSION
         " in the browser\n" +
         lines_ + std::to_string(std::max(endReadNumber, lastKeyRead_ + 1)) + " end\n";
}

}  // namespace crunchlet
