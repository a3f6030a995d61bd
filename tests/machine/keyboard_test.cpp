/*
 * Exercises the machine's keyboard: reading without waiting, waiting for a number of characters,
 * the key queue, flushing, and the repeat rate set through port 0x60. Keys enter the queue either
 * by a direct push or through the host's keysBeforeRead, which supplies them just ahead of the
 * read with that number. The machine numbers its reads from 1, and the host records each key taken
 * together with its read number. The calls are coroutines that finishNow runs to their result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

const Keystroke kUpArrow = Keystroke::ofExtended(scan::kUp);

TEST(PollKey, EmptyQueueGivesEmptyStringWithoutWaiting) {
  TestMachine t;
  EXPECT_EQ(finishNow(t.machine.pollKey()), "");
  // A poll that looked at the clock would be a wait, so the count has to stay at 0.
  EXPECT_EQ(t.host.observations, 0);
  EXPECT_EQ(t.machine.keyboardReads(), 1);
  EXPECT_TRUE(t.host.keysRead.empty());
}

TEST(PollKey, CharacterKeysGiveOneCharacterExtendedKeysNulAndScanCode) {
  struct Case {
    Keystroke key;
    std::string text;
  };
  // The braces build a string from a list of characters: NUL followed by the scan code, two
  // characters in all, not 72 copies of NUL.
  for (const Case& c :
       {Case{Keystroke::ofCharacter(key::kEsc), "\x1b"},
        Case{Keystroke::ofCharacter(key::kEnter), "\r"}, Case{Keystroke::ofCharacter('a'), "a"},
        Case{kUpArrow, std::string{'\0', 72}},
        Case{Keystroke::ofExtended(scan::kDown), std::string{'\0', 80}},
        Case{Keystroke::ofExtended(scan::kLeft), std::string{'\0', 75}},
        Case{Keystroke::ofExtended(scan::kRight), std::string{'\0', 77}}}) {
    TestMachine t;
    t.machine.keyboard().push(c.key);
    EXPECT_EQ(finishNow(t.machine.pollKey()), c.text);
    // An empty second poll shows that the first one took both characters of an extended key.
    EXPECT_EQ(finishNow(t.machine.pollKey()), "");
  }
}

TEST(PollKey, EachReadIsNumberedAndReportedWithItsKey) {
  TestMachine t;
  t.host.keysBeforeRead[2] = {Keystroke::ofCharacter('x')};
  EXPECT_EQ(finishNow(t.machine.pollKey()), "");
  EXPECT_EQ(finishNow(t.machine.pollKey()), "x");
  EXPECT_EQ(finishNow(t.machine.pollKey()), "");
  EXPECT_EQ(t.machine.keyboardReads(), 3);
  ASSERT_EQ(t.host.keysRead.size(), 1u);
  // The two empty polls are counted as reads but leave no entry here.
  EXPECT_EQ(t.host.keysRead[0].first, 2);
  EXPECT_EQ(t.host.keysRead[0].second, Keystroke::ofCharacter('x'));
}

// A keyboard that delivers one key after the game has looked at the clock a few times.
class LateKeyHost : public test_support::TestHost {
 public:
  Nanos observeClock() override {
    // The base class counts the look after this test, so the key arrives during look 41 and is
    // pushed once.
    if (observations == kObservationsBeforeKey)
      machine->keyboard().push(Keystroke::ofCharacter('5'));
    return TestHost::observeClock();
  }
  static constexpr long kObservationsBeforeKey = 40;
};

TEST(WaitKeys, WaitsOnTheClockForAKeyInOneRead) {
  LateKeyHost host;
  Machine machine(host);
  // observeClock() goes through this pointer, so it must be set before the first wait.
  host.machine = &machine;
  EXPECT_EQ(finishNow(machine.waitKeys(1)), "5");
  EXPECT_EQ(host.observations, LateKeyHost::kObservationsBeforeKey + 1);
  // However often the clock is looked at, the wait remains a single read.
  EXPECT_EQ(machine.keyboardReads(), 1);
  ASSERT_EQ(host.keysRead.size(), 1u);
  EXPECT_EQ(host.keysRead[0].first, 1);
}

TEST(WaitKeys, ExtendedKeyGivesNulNowAndItsScanCodeNextWithoutANewRead) {
  TestMachine t;
  t.host.keysBeforeRead[1] = {kUpArrow};
  t.host.keysBeforeRead[2] = {Keystroke::ofCharacter('1')};
  EXPECT_EQ(finishNow(t.machine.waitKeys(1)), std::string(1, '\0'));
  // 0x48 is 72, the second half of the arrow key. It is left over from the first call, so no read
  // takes place and the key meant for read 2 is not yet queued.
  EXPECT_EQ(finishNow(t.machine.waitKeys(1)), std::string(1, '\x48'));
  EXPECT_EQ(t.machine.keyboardReads(), 1);
  EXPECT_EQ(finishNow(t.machine.waitKeys(1)), "1");
  EXPECT_EQ(t.machine.keyboardReads(), 2);
  EXPECT_EQ(t.host.keysRead.size(), 2u);
}

TEST(WaitKeys, SeveralCharactersInOneCall) {
  TestMachine t;
  t.host.keysBeforeRead[1] = {Keystroke::ofCharacter('4'), kUpArrow};
  // Read 1 gives '4' and read 2 gives the arrow's two characters, so three characters cost two
  // reads.
  EXPECT_EQ(finishNow(t.machine.waitKeys(3)), (std::string{'4', '\0', 72}));
  EXPECT_EQ(t.machine.keyboardReads(), 2);
}

TEST(KeyQueue, HoldsFifteenKeysInOrderAndDropsTheSixteenth) {
  TestMachine t;
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(
        t.machine.keyboard().push(Keystroke::ofCharacter(static_cast<std::uint8_t>('a' + i))));
  }
  // The newest key is the one lost: 'a' to 'o' come out below and 'z' never does.
  EXPECT_FALSE(t.machine.keyboard().push(Keystroke::ofCharacter('z')));
  EXPECT_EQ(t.machine.keyboard().size(), 15u);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(finishNow(t.machine.pollKey()), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(finishNow(t.machine.pollKey()), "");
}

TEST(FlushKeyboard, DiscardsEveryWaitingKey) {
  TestMachine t;
  t.machine.keyboard().push(Keystroke::ofCharacter('a'));
  t.machine.keyboard().push(kUpArrow);
  t.machine.flushKeyboard();
  // Neither half of the arrow key may survive the flush.
  EXPECT_EQ(finishNow(t.machine.pollKey()), "");
  t.machine.keyboard().push(Keystroke::ofCharacter('b'));
  EXPECT_EQ(finishNow(t.machine.pollKey()), "b");
}

TEST(KeyRepeat, TypematicCommandWithFastestRateAsksTheHostForFastRepeat) {
  TestMachine t;
  t.machine.writePort(0x60, 0xF3);
  // 0xF3 only announces a parameter; the rate changes when the next byte arrives.
  EXPECT_FALSE(t.host.fastRepeat);
  EXPECT_FALSE(t.machine.fastestKeyRepeat());
  t.machine.writePort(0x60, 0x00);
  EXPECT_TRUE(t.host.fastRepeat);
  EXPECT_TRUE(t.machine.fastestKeyRepeat());
}

// The keyboard's setting is the machine's: a copy put back from before the command takes the
// slower repeat back with it.
TEST(KeyRepeat, ACopyFromBeforeTheCommandPutsTheSlowerRepeatBack) {
  TestMachine t;
  auto before = std::make_unique<MachineCopy>();
  t.machine.copyTo(*before);
  t.machine.writePort(0x60, 0xF3);
  t.machine.writePort(0x60, 0x00);
  t.machine.copyFrom(*before);
  EXPECT_FALSE(t.machine.fastestKeyRepeat());
}

TEST(KeyRepeat, ParameterByteWithoutTheCommandIsNoRequest) {
  TestMachine t;
  t.machine.writePort(0x60, 0x00);
  // A second zero would count as a parameter if the first had been taken for a command.
  t.machine.writePort(0x60, 0x00);
  EXPECT_FALSE(t.host.fastRepeat);
  EXPECT_FALSE(t.machine.fastestKeyRepeat());
}

}  // namespace
}  // namespace crunchlet
