// The keys a game in the page read, kept as a key script.
#pragma once

#include <string>

#include "host/script/key_script_lines.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// The key script of a game as it is played, in memory: the page has no files, and offers the
// text as a download, with the lines the window's recorder writes.
class KeyLog {
 public:
  // A log of a run played with `fixes`, which its script's fix lines name.
  explicit KeyLog(Fixes fixes) : fixes_(fixes) {}

  void record(long readNumber, Keystroke key);
  // The script so far, ended at `endReadNumber` (the read the game stands in) so that its
  // replay stops there; a read that took a key is over, so at the read after the last key's
  // at the earliest.
  std::string scriptEndingAt(long endReadNumber) const;

 private:
  Fixes fixes_;
  KeyScriptLines keyLines_;
  std::string lines_;
};

}  // namespace crunchlet
