// The keys a game in the page read, kept as a key script.
#pragma once

#include <string>

#include "host/script/key_script_lines.h"
#include "host/script/timeline_counts.h"
#include "host/script/timeline_record.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// The key script of a game as it is played, in memory: the page has no files, and offers the
// text as a download, with the lines the window's recorder writes. It follows the game's
// timeline: a rewind or a load leaves the keys as finally played, and its head says so.
class KeyLog final : public TimelineRecord {
 public:
  // A log of a run played with `fixes`, which its script's fix lines name, going on from one
  // made as `counts` say.
  explicit KeyLog(Fixes fixes, TimelineCounts counts = {}) : fixes_(fixes), counts_(counts) {}

  void record(long readNumber, Keystroke key) override;
  void rewrite(Fixes fixes, TimelineCounts counts, const KeyScript& keys) override;
  // The script so far, ended at `endReadNumber` (the read the game stands in) so that its
  // replay stops there; a read that took a key is over, so at the read after the last key's
  // at the earliest.
  std::string scriptEndingAt(long endReadNumber) const;

 private:
  Fixes fixes_;
  TimelineCounts counts_;
  KeyScriptLines keyLines_;
  std::string lines_;
};

}  // namespace crunchlet
