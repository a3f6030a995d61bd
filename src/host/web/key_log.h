// The keys a game in the page read, kept as a key script.
#pragma once

#include <string>

#include "platform/keystroke.h"

namespace crunchlet {

// The key script of a game as it is played, in memory: the page has no files, and offers the
// text as a download. Its lines are those the window's recorder writes.
class KeyLog {
 public:
  void record(long readNumber, Keystroke key);
  // The script so far, ended at `endReadNumber` (the read the game stands in) so that its
  // replay stops there; a read that took a key is over, so at the read after the last key's
  // at the earliest.
  std::string scriptEndingAt(long endReadNumber) const;

 private:
  std::string lines_;
  long lastKeyRead_ = 0;
};

}  // namespace crunchlet
