// The game copied, played on ahead and put back for each picture shown.
#include "host/run/run_ahead.h"

namespace crunchlet {

namespace {

// However the run ahead ends, the real game is back as it stood, on its own host.
class BackToReal {
 public:
  BackToReal(GameRun& game, const Snapshot& real, Machine& machine, Host& host)
      : game_(game), real_(real), machine_(machine), host_(host) {}
  ~BackToReal() {
    machine_.setHost(host_);
    game_.restore(real_);
  }
  BackToReal(const BackToReal&) = delete;
  BackToReal& operator=(const BackToReal&) = delete;

 private:
  GameRun& game_;
  const Snapshot& real_;
  Machine& machine_;
  Host& host_;
};

}  // namespace

RunAhead::RunAhead(PacedGameHost& host, int frames)
    : host_(host), frames_(frames), ahead_(host.machine().keyboard()) {
  if (frames_ > 0) host_.showPicturesAhead();
}

// Keys join the queue only while the game waits, and leave it only at a read, where the game
// wants a picture anyway: a longer queue than the last picture saw is a key come since.
void RunAhead::update(GameRun& game) {
  if (frames_ == 0 || game.ended() || host_.stopped()) return;
  Machine& machine = host_.machine();
  const std::size_t keys = machine.keyboard().size();
  if (!host_.wantsPictureAhead() && keys <= keysSeen_) return;
  keysSeen_ = keys;
  game.take(*real_);
  const BackToReal back(game, *real_, machine, host_);
  ahead_.start(host_.aheadStart(), frames_);
  machine.setHost(ahead_);
  game.resume();
  // The frame after the read that took a key answers it; the first picture that holds that
  // frame is shown at once.
  const long answer = ahead_.answerRead();
  const bool answersKey = answer != answered_ && machine.keyboardReads() >= answer;
  if (answersKey) answered_ = answer;
  host_.handOverAhead(machine.screen(), answersKey, ahead_.stoppedByTime());
}

}  // namespace crunchlet
