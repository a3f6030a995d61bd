// Carrying out a key script's lines at the keyboard reads they name.
#include "host/script/script_player.h"

#include "machine/errors.h"

namespace crunchlet {

ScriptPlayer::ScriptPlayer(KeyScript script, ShotTaker takeShot)
    : script_(std::move(script)), takeShot_(std::move(takeShot)) {
  while (!finished() && script_[next_].action == ScriptAction::kFix) ++next_;
}

bool ScriptPlayer::beforeRead(long readNumber, Machine& machine) {
  bool carriedOut = false;
  while (!finished() && script_[next_].readNumber <= readNumber) {
    carryOut(script_[next_++], machine);
    carriedOut = true;
  }
  return carriedOut;
}

void ScriptPlayer::carryOut(const ScriptLine& line, Machine& machine) {
  switch (line.action) {
    case ScriptAction::kKey:
      machine.keyboard().push(line.key);
      return;
    case ScriptAction::kShot:
      takeShot_(machine.screen().pixels(), machine.screen().palette(), line.shotPath);
      return;
    case ScriptAction::kEnd:
      throw QuitRequested{};
    case ScriptAction::kFix:
      return;  // taken before the run, never reached here
  }
}

}  // namespace crunchlet
