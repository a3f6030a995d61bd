#include "host/script/script_player.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/picture/write_snapshot.h"
#include "platform/errors.h"
#include "support/png_reader.h"
#include "support/temporary_directory.h"
#include "support/test_host.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;
using test_support::TestMachine;

// The current folder is the test's own while it lasts, as a script's shots are relative to it.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

ScriptLine keyLine(long read, char character) {
  return {read, ScriptAction::kKey, Keystroke::ofCharacter(static_cast<std::uint8_t>(character)),
          ""};
}

std::vector<Keystroke> takeAllKeys(Machine& machine) {
  std::vector<Keystroke> keys;
  while (const std::optional<Keystroke> key = machine.keyboard().pop()) keys.push_back(*key);
  return keys;
}

TEST(ScriptPlayer, CarriesOutTheLinesOfEachReadJustBeforeIt) {
  TestMachine pc;
  ScriptPlayer player({keyLine(1, 'a'), keyLine(1, 'b'), keyLine(3, 'c'), keyLine(4, 'd')});

  player.beforeRead(1, pc.machine);
  EXPECT_EQ(takeAllKeys(pc.machine),
            (std::vector{Keystroke::ofCharacter('a'), Keystroke::ofCharacter('b')}));
  player.beforeRead(2, pc.machine);
  EXPECT_TRUE(takeAllKeys(pc.machine).empty());
  player.beforeRead(3, pc.machine);
  EXPECT_EQ(takeAllKeys(pc.machine), std::vector{Keystroke::ofCharacter('c')});
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.nextReadNumber(), 4);
  player.beforeRead(4, pc.machine);
  EXPECT_TRUE(player.finished());
}

TEST(ScriptPlayer, AKeyBeyondAFullQueueIsDropped) {
  TestMachine pc;
  KeyScript script;
  for (char c = 'a'; c <= 'p'; ++c) script.push_back(keyLine(1, c));  // 16 keys
  ScriptPlayer player(std::move(script));
  player.beforeRead(1, pc.machine);
  const std::vector<Keystroke> keys = takeAllKeys(pc.machine);
  ASSERT_EQ(keys.size(), KeyQueue::kCapacity);
  EXPECT_EQ(keys.back(), Keystroke::ofCharacter('o'));
}

TEST(ScriptPlayer, AShotPhotographsTheScreenAsItIsAtThatRead) {
  const TemporaryDirectory directory;
  const InFolder inside(directory.path());
  TestMachine pc;
  ScriptPlayer player(
      {{1, ScriptAction::kShot, {}, "first.png"}, {2, ScriptAction::kShot, {}, "second.png"}});
  pc.screen().plot(3, 4, 99);
  player.beforeRead(1, pc.machine);
  pc.screen().plot(3, 4, 7);
  player.beforeRead(2, pc.machine);

  EXPECT_EQ(test_support::readPng(directory.file("first.png")).pixels[4 * kScreenWidth + 3], 99);
  EXPECT_EQ(test_support::readPng(directory.file("second.png")).pixels[4 * kScreenWidth + 3], 7);
}

TEST(ScriptPlayer, EndStopsTheRunBeforeTheLinesAfterIt) {
  TestMachine pc;
  ScriptPlayer player({keyLine(1, 'a'), {1, ScriptAction::kEnd, {}, ""}, keyLine(1, 'b')});
  EXPECT_THROW(player.beforeRead(1, pc.machine), QuitRequested);
  EXPECT_EQ(takeAllKeys(pc.machine), std::vector{Keystroke::ofCharacter('a')});
}

// What the folder became after the script was read counts: a folder turned into a link, or a
// file put at a shot's name, stops the shot.
TEST(ScriptPlayer, AShotNeverGoesThroughALinkNorReplacesAnythingButAPicture) {
  const TemporaryDirectory directory;
  const TemporaryDirectory elsewhere;
  const InFolder inside(directory.path());
  TestMachine pc;
  ScriptPlayer player({{1, ScriptAction::kShot, {}, "out/x.png"},
                       {2, ScriptAction::kShot, {}, "a.png"},
                       {3, ScriptAction::kShot, {}, "a.png"},
                       {4, ScriptAction::kShot, {}, "notes.txt"}});
  std::filesystem::create_directory_symlink(elsewhere.path(), "out");
  std::ofstream("notes.txt") << "mine\n";
  EXPECT_THROW(player.beforeRead(1, pc.machine), SnapshotError);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_NO_THROW(player.beforeRead(2, pc.machine)) << "a name that is free is taken";
  EXPECT_NO_THROW(player.beforeRead(3, pc.machine)) << "a shot replaces its own picture";
  EXPECT_THROW(player.beforeRead(4, pc.machine), SnapshotError);
  EXPECT_EQ(std::filesystem::file_size("notes.txt"), 5u);
}

TEST(ScriptPlayer, TheShotsWriteNoMoreThanTheirMost) {
  const TemporaryDirectory directory;
  const InFolder inside(directory.path());
  TestMachine pc;
  ScriptPlayer player(
      {{1, ScriptAction::kShot, {}, "a.png"}, {1, ScriptAction::kShot, {}, "b.png"}}, 1);
  try {
    player.beforeRead(1, pc.machine);
    ADD_FAILURE() << "the second shot was written";
  } catch (const SnapshotError& error) {
    EXPECT_STREQ(error.what(),
                 "no picture b.png: the shots have written 0 MiB, all a key script "
                 "may write");
  }
  EXPECT_TRUE(std::filesystem::exists("a.png"));
  EXPECT_FALSE(std::filesystem::exists("b.png"));
}

TEST(ScriptPlayer, AnUnwritableShotIsAnError) {
  TestMachine pc;
  ScriptPlayer player({{1, ScriptAction::kShot, {}, "/nonexistent/shot.png"}});
  EXPECT_THROW(player.beforeRead(1, pc.machine), SnapshotError);
}

}  // namespace
}  // namespace crunchlet
