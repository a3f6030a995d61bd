// The keys a run of the core read, kept as a key script, and where its key waits ended.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "host/script/key_script_lines.h"
#include "machine/clock.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// A read that waited for a key across frames: the game's clock stood at `until` when it took
// the key, a frame's start. A replay of the keys alone gives the same pictures at every read;
// with these it gives the same clock at every look too.
struct StallEnd {
  long readNumber = 0;
  Nanos until = 0;
  friend bool operator==(const StallEnd&, const StallEnd&) = default;
};

// The key script of a run as it is played, in memory, with the ends of its key waits: what a
// state of the run that leaves this instance holds.
class RunLog {
 public:
  // A log of a run played with `fixes`, which its script's fix lines name.
  explicit RunLog(Fixes fixes);
  // A log read back: `script` as script() gave it, and its stalls.
  RunLog(std::string script, std::vector<StallEnd> stalls)
      : script_(std::move(script)), stalls_(std::move(stalls)) {}

  void key(long readNumber, Keystroke key);
  void stallEnded(long readNumber, Nanos until) { stalls_.push_back({readNumber, until}); }

  // How much of the log there was at a moment, to go back to.
  struct Length {
    std::size_t scriptBytes = 0;
    std::size_t stalls = 0;
  };
  Length length() const { return {script_.size(), stalls_.size()}; }
  // Back to what it held at `length`; false, and nothing cut, when it holds less than that.
  bool cutTo(Length length);

  // The key script so far: a head comment, the fix lines and a line for each key.
  const std::string& script() const { return script_; }
  std::span<const StallEnd> stalls() const { return stalls_; }

 private:
  std::string script_;
  std::vector<StallEnd> stalls_;
  KeyScriptLines lines_;
};

}  // namespace crunchlet
