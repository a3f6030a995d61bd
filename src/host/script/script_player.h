// The player of a key script, fed the game's keyboard reads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host/script/key_script.h"
#include "machine/machine.h"
#include "machine/screen.h"

namespace crunchlet {

// What a `shot` line does with the screen as it stands and the line's file name: writeScreenshot
// where there are files to write. It throws to stop the run.
using ShotTaker =
    std::function<void(const Pixels& pixels, const Palette& palette, const std::string& path)>;

// Carries out a key script on a machine as the game's keyboard reads come.
class ScriptPlayer {
 public:
  // The fix lines at its head are the run's choice before it starts, not lines to carry out.
  ScriptPlayer(KeyScript script, ShotTaker takeShot);

  // Just before keyboard read `readNumber`: its lines in file order. A key joins the key
  // queue (dropped when it is full, like a key typed then), a shot is handed to the shot taker,
  // and `end` throws QuitRequested. True when there were any.
  bool beforeRead(long readNumber, Machine& machine);
  const KeyScript& script() const { return script_; }
  // Every line has been carried out.
  bool finished() const { return next_ == script_.size(); }
  // The read the next line waits for; only while not finished.
  long nextReadNumber() const { return script_[next_].readNumber; }
  // How many lines have been carried out, and back to where that many had been.
  std::size_t linesDone() const { return next_; }
  void goBackTo(std::size_t linesDone) { next_ = linesDone; }

 private:
  void carryOut(const ScriptLine& line, Machine& machine);

  KeyScript script_;
  ShotTaker takeShot_;
  std::size_t next_ = 0;
};

}  // namespace crunchlet
