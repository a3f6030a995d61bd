// Pictures from the game played on ahead of itself, where the real-time hosts would show its
// screen.
#pragma once

#include <cstddef>
#include <memory>

#include "game/game_run.h"
#include "game/snapshot.h"
#include "host/run/ahead_host.h"
#include "host/run/paced_game_host.h"

namespace crunchlet {

// Shows the game some game frames ahead of itself: each picture is the one it would draw that
// many frames later if the keys stayed as they are (AheadHost says where a frame ends). Where
// its host would hand over the screen, or once a key has come, the game, waiting, is copied,
// played on ahead unseen and unheard, its picture handed over in the screen's place, and put
// back as it stood; the real game goes on from there with the key, and its tones, reads and
// recording are its own.
class RunAhead {
 public:
  // `frames` ahead; none is the game as it stands, and nothing here then does anything. Made
  // before the game starts on `host`, which hands the thread back for each picture.
  RunAhead(PacedGameHost& host, int frames);

  // While the game waits where it handed the thread back: the picture ahead, where its host
  // wants one or a key has come since the last.
  void update(GameRun& game);
  // Whether the pictures shown are ahead of the game.
  bool showsAhead() const { return frames_ > 0; }

 private:
  PacedGameHost& host_;
  int frames_;
  AheadHost ahead_;
  std::unique_ptr<Snapshot> real_ = std::make_unique<Snapshot>();
  std::size_t keysSeen_ = 0;  // waiting as the last picture was made
  // The read whose frame the last picture shown at once answered; a move along the game's
  // timeline may take the game back before it.
  long answered_ = 0;
};

}  // namespace crunchlet
