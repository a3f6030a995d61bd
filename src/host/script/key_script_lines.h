// The lines a recorded key script is made of, said once for every recorder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/script/timeline_counts.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// The lines of a key script as a game is recorded, for the window's recording and the page's
// log alike; each recorder keeps them where it keeps them, with its own line ends.
class KeyScriptLines {
 public:
  // The opening lines of a script recorded by this build, `where` it ran if not the program
  // itself ("in the browser"), the comment that says how its timeline was made if it was
  // rewound or loaded, then a fix line for each of `fixes`.
  static std::vector<std::string> head(Fixes fixes, std::string_view where = {},
                                       TimelineCounts counts = {});
  // The line of a key that read `readNumber` returned.
  std::string key(long readNumber, Keystroke key);
  // The closing line at `readNumber`, the read the game stands in; a read that took a key is
  // over, so it is at the read after the last key's at the earliest.
  std::string end(long readNumber) const;

 private:
  long lastKeyRead_ = 0;
};

}  // namespace crunchlet
