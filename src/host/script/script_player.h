// The player of a key script, fed the game's keyboard reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/script/key_script.h"
#include "platform/machine.h"

namespace crunchlet {

// Carries out a key script on a machine as the game's keyboard reads come.
class ScriptPlayer {
 public:
  // The shots write at most `mostShotBytes` in all.
  explicit ScriptPlayer(KeyScript script, std::uintmax_t mostShotBytes = kMostShotBytes)
      : script_(std::move(script)), mostShotBytes_(mostShotBytes) {}

  // Just before keyboard read `readNumber`: its lines in file order. A key joins the key
  // queue (dropped when it is full, like a key typed then), a shot writes the screen as it is
  // now (SnapshotError when it cannot, or once the shots have written their most), and `end`
  // throws QuitRequested. True when there were any.
  bool beforeRead(long readNumber, Machine& machine);
  // Every line has been carried out.
  bool finished() const { return next_ == script_.size(); }
  // The read the next line waits for; only while not finished.
  long nextReadNumber() const { return script_[next_].readNumber; }

 private:
  void carryOut(const ScriptLine& line, Machine& machine);

  KeyScript script_;
  std::uintmax_t mostShotBytes_;
  std::uintmax_t shotBytes_ = 0;  // written so far
  std::size_t next_ = 0;
};

}  // namespace crunchlet
