// Where the game stands among its keyboard reads, for the host that ends the run.
#pragma once

namespace crunchlet {

// Kept by the game's host at each read the game starts and each step past it, and read by the
// host whenever the game has handed the thread back: a run closed there ends its recording
// where the game stands.
class ReadPlace {
 public:
  // Read `readNumber` has started and waits for, or takes, its key.
  void enter(long readNumber) {
    reads_ = readNumber;
    endRead_ = readNumber;
  }
  // The game has gone on from its last read.
  void leave() { endRead_ = reads_ + 1; }

  // The read at which a replay of this run must end to stop where the game stands: the read
  // it is in, or else the one it would come to next.
  long endReadNumber() const { return endRead_; }

 private:
  long reads_ = 0;
  long endRead_ = 1;
};

}  // namespace crunchlet
