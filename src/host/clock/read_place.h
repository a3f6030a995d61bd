// Where the game thread stands among its keyboard reads, for a thread that ends the run.
#pragma once

#include <atomic>

namespace crunchlet {

// Kept by the game thread at each read it starts and each step past it, and read by any
// thread at any time: the process may end from the window's thread while the game's is stuck.
class ReadPlace {
 public:
  // Read `readNumber` has started and waits for, or takes, its key.
  void enter(long readNumber) {
    reads_ = readNumber;
    endRead_.store(readNumber, std::memory_order_release);
  }
  // The game has gone on from its last read.
  void leave() { endRead_.store(reads_ + 1, std::memory_order_release); }

  // The read at which a replay of this run must end to stop where the game stands: the read
  // it is in, or else the one it would come to next.
  long endReadNumber() const { return endRead_.load(std::memory_order_acquire); }

 private:
  long reads_ = 0;  // the game thread's own
  std::atomic<long> endRead_{1};
};

}  // namespace crunchlet
