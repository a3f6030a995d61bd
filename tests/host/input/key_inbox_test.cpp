#include "host/input/key_inbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace crunchlet {
namespace {

std::string takeAll(KeyQueue& queue) {
  std::string typed;
  while (std::optional<Keystroke> key = queue.pop()) typed += static_cast<char>(key->character);
  return typed;
}

TEST(KeyInbox, KeysPushedFromAnotherThreadArriveWholeAndInOrder) {
  KeyInbox inbox;
  KeyQueue queue;
  std::thread keyboard([&] {
    for (int i = 0; i < 200; ++i) {
      while (!inbox.push(Keystroke::ofCharacter(static_cast<std::uint8_t>('0' + i % 10)))) {
        std::this_thread::yield();
      }
    }
  });
  std::string typed;
  while (typed.size() < 200) {
    inbox.handOver(queue);
    typed += takeAll(queue);
  }
  keyboard.join();
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(typed[i], '0' + static_cast<int>(i % 10));
  }
}

// As many keys as the buffer holds wait in the inbox; those handed into a buffer already
// holding some are lost past its fifteenth, as keys typed into it would be.
TEST(KeyInbox, HoldsNoMoreThanTheBufferAndLosesWhatOverfillsIt) {
  KeyInbox inbox;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) {
    EXPECT_TRUE(inbox.push(Keystroke::ofCharacter('a')));
  }
  EXPECT_FALSE(inbox.push(Keystroke::ofCharacter('z')));
  KeyQueue queue;
  ASSERT_TRUE(queue.push(Keystroke::ofCharacter('q')));
  inbox.handOver(queue);
  EXPECT_EQ(takeAll(queue), "q" + std::string(KeyQueue::kCapacity - 1, 'a'));
  inbox.handOver(queue);
  EXPECT_EQ(queue.size(), 0u);
}

// A wait for a key is woken by the key, however long it would rest: were it not, this test
// would outlast its time limit.
TEST(KeyInbox, AWaitForAKeyEndsWhenOneIsPushedOrAlreadyWaits) {
  KeyInbox inbox;
  constexpr auto kForever = std::chrono::hours(24);
  std::thread keyboard([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inbox.push(Keystroke::ofCharacter('k'));
  });
  inbox.awaitKey(kForever);
  keyboard.join();
  inbox.awaitKey(kForever);
  KeyQueue queue;
  inbox.handOver(queue);
  EXPECT_EQ(takeAll(queue), "k");
}

}  // namespace
}  // namespace crunchlet
