// The player of a key script, fed the game's keyboard reads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host/picture/write_snapshot.h"
#include "host/script/key_script.h"
#include "platform/machine.h"

namespace crunchlet {

// What a `shot` line does with the screen; throws SnapshotError when it cannot.
using ShotTaker = std::function<void(const Screen& screen, const std::string& path)>;

// A shot as a PNG file under its path: inline, so that only the hosts that keep the default
// need a PNG library.
inline void writeShotFile(const Screen& screen, const std::string& path) {
  writeSnapshot(screen.pixels(), screen.palette(), path);
}

// Carries out a key script on a machine as the game's keyboard reads come.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(KeyScript script, ShotTaker takeShot = writeShotFile)
      : script_(std::move(script)), takeShot_(std::move(takeShot)) {}

  // Just before keyboard read `readNumber`: its lines in file order. A key joins the key
  // queue (dropped when it is full, like a key typed then), a shot takes the screen as it is
  // now, and `end` throws QuitRequested. True when there were
  // any.
  bool beforeRead(long readNumber, Machine& machine);
  // Every line has been carried out.
  bool finished() const { return next_ == script_.size(); }
  // The read the next line waits for; only while not finished.
  long nextReadNumber() const { return script_[next_].readNumber; }

 private:
  void carryOut(const ScriptLine& line, Machine& machine);

  KeyScript script_;
  ShotTaker takeShot_;
  std::size_t next_ = 0;
};

}  // namespace crunchlet
