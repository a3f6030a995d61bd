// The libretro core in a front end of the tests' own: it draws the headless program's pictures
// at every read it is asked for, its states put back the same game in the instance and in
// another, one press of a key is one key, and a game that ends starts the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/script/key_names.h"
#include "retro/retro_front_end.h"
#include "support/bots/random_game_keys.h"
#include "support/case_name.h"
#include "support/readers/file_contents.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/runs/reference_replays.h"
#include "support/runs/script_with_shots.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;
using test_support::RetroFrontEnd;

const fs::path kCore = CRUNCHLET_RETRO_CORE;
const fs::path kReplays = fs::path(CRUNCHLET_TEST_DATA) / "replays";
// Far more frames than any script here plays: a run that gets there is stuck.
constexpr int kMostFrames = 200'000;

// The process works in `directory` while it lives: a script's shots land below the current
// folder.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : before_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(before_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path before_;
};

std::vector<fs::path> picturesIn(const fs::path& directory) {
  std::vector<fs::path> pictures;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename());
  }
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

// Runs frames until `done` or kMostFrames; whether it was done.
bool runUntil(RetroFrontEnd& core, const std::function<bool()>& done) {
  for (int frame = 0; frame < kMostFrames; ++frame) {
    if (done()) return true;
    core.run();
  }
  return done();
}

// A game played with a random key at every read, then ended.
std::string randomGame(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, test_support::kRandomGameKeys.size() - 1);
  std::string script;
  constexpr long kReads = 2500;
  for (long read = 1; read <= kReads; ++read) {
    script += std::to_string(read) + " key " +
              nameOfKeystroke(test_support::kRandomGameKeys[pick(random)]) + '\n';
  }
  return script + std::to_string(kReads + 1) + " end\n";
}

struct ScriptCase {
  std::string name;
  std::string script;
};

std::vector<ScriptCase> scriptCases() {
  std::vector<ScriptCase> cases;
  for (const std::string& name : test_support::referenceReplays()) {
    cases.push_back({name, test_support::contentsOf(kReplays / (name + ".keys"))});
  }
  for (const unsigned seed : {1U, 2U, 3U}) {
    cases.push_back({"random game " + std::to_string(seed), randomGame(seed)});
  }
  return cases;
}

// The script with a shot every few reads, and one at the read its `end` line is at.
std::string withShots(const std::string& script) {
  std::map<long, std::string> shots;
  for (long read = 17; read < 20'000; read += 17)
    shots[read] = "read-" + std::to_string(read) + ".png";
  const std::size_t end = script.rfind(" end");
  if (end != std::string::npos) {
    const std::size_t start = script.rfind('\n', end);
    shots[std::stol(script.substr(start == std::string::npos ? 0 : start + 1))] = "at-end.png";
  }
  return test_support::scriptWithShots(script, shots);
}

void PrintTo(const ScriptCase& script, std::ostream* out) {
  *out << script.name;
}

class ScriptInTheCore : public ::testing::TestWithParam<ScriptCase> {};

// The core's shots are the headless program's, file for file; and the picture the front end
// got of the frame the script ended in (its last shot's) is the screen of that shot.
TEST_P(ScriptInTheCore, DrawsTheHeadlessPicturesAtEveryRead) {
  const std::string script = withShots(GetParam().script);
  test_support::TemporaryDirectory headless;
  std::ofstream(headless.path() / "run.keys") << script;
  const test_support::ProgramRun run =
      test_support::runProgram({"--headless", "--script", "run.keys"}, headless.path().string());
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  fs::remove(headless.path() / "run.keys");
  const std::vector<fs::path> expected = picturesIn(headless.path());
  ASSERT_GT(expected.size(), 1U);

  test_support::TemporaryDirectory played;
  const InDirectory inPlayed(played.path());
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load(script));
  ASSERT_TRUE(runUntil(core, [&] { return picturesIn(played.path()).size() == expected.size(); }))
      << picturesIn(played.path()).size() << " of " << expected.size() << " pictures";
  for (const fs::path& name : expected) {
    EXPECT_EQ(test_support::contentsOf(played.path() / name),
              test_support::contentsOf(headless.path() / name))
        << name;
  }
  if (fs::exists(headless.path() / "at-end.png")) {
    const test_support::PngContents last =
        test_support::readPng((headless.path() / "at-end.png").string());
    std::vector<std::uint32_t> shown;
    for (const std::uint8_t index : last.pixels) {
      const auto& [red, green, blue] = last.palette[index];
      shown.push_back(std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue);
    }
    std::vector<std::uint32_t> got = core.picture();
    for (std::uint32_t& colour : got) colour &= 0xFFFFFFU;
    EXPECT_TRUE(got == shown) << "the front end was shown another picture at the end";
  }
  EXPECT_TRUE(core.log().empty()) << core.log().front();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptInTheCore, ::testing::ValuesIn(scriptCases()),
                         test_support::byName);

TEST(RetroCoreTest, TellsTheFrontEndWhatItIs) {
  RetroFrontEnd core(kCore);
  EXPECT_TRUE(core.supportsNoGame());
  ASSERT_TRUE(core.load());
  EXPECT_EQ(core.avInfo().geometry.base_width, 320U);
  EXPECT_EQ(core.avInfo().geometry.base_height, 200U);
  EXPECT_FLOAT_EQ(core.avInfo().geometry.aspect_ratio, 4.0f / 3.0f);
  EXPECT_DOUBLE_EQ(core.avInfo().timing.fps, 60.0);
  EXPECT_DOUBLE_EQ(core.avInfo().timing.sample_rate, 44'100.0);
  core.run();
  EXPECT_EQ(core.picture().size(), 320U * 200U);
  EXPECT_EQ(core.samplesOfLastFrame(), 735U);
  for (const char* name : {"Up", "Down", "Left", "Right", "Enter", "Space"}) {
    EXPECT_NE(std::find(core.buttonNames().begin(), core.buttonNames().end(), name),
              core.buttonNames().end())
        << name;
  }
}

// A frame's keys, for a game that goes from the menu into play and then steers at random.
class Player {
 public:
  explicit Player(unsigned seed) : random_(seed) {}
  void play(RetroFrontEnd& core) {
    ++frame_;
    if (frame_ % 97 == 5) core.tap(RETROK_RETURN, '\r');
    if (frame_ % 13 == 0) {
      constexpr std::array<unsigned, 4> kArrows = {RETROK_UP, RETROK_DOWN, RETROK_LEFT,
                                                   RETROK_RIGHT};
      if (held_ != 0) core.key(false, held_);
      held_ = kArrows[random_() % kArrows.size()];
      core.key(true, held_);
    }
    core.holdButtons(frame_ % 41 < 3 ? 1U << RETRO_DEVICE_ID_JOYPAD_LEFT : 0U);
    core.run();
  }

 private:
  std::mt19937 random_;
  long frame_ = 0;
  unsigned held_ = 0;
};

std::vector<std::vector<std::uint32_t>> playFrames(RetroFrontEnd& core, Player player, int frames) {
  std::vector<std::vector<std::uint32_t>> pictures;
  for (int frame = 0; frame < frames; ++frame) {
    player.play(core);
    pictures.push_back(core.picture());
  }
  return pictures;
}

struct StateCase {
  std::string name;
  int context;
  bool anotherInstance;
};

void PrintTo(const StateCase& state, std::ostream* out) {
  *out << state.name;
}

class RetroState : public ::testing::TestWithParam<StateCase> {};

// Saved in play, played on, put back and played on again with the same keys: the same frames,
// and again in another instance for a state that may leave this one.
TEST_P(RetroState, PutBackPlaysTheSameFrames) {
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load());
  Player player(7);
  for (int frame = 0; frame < 1500; ++frame) player.play(core);
  const std::vector<std::uint8_t> state = core.save(GetParam().context);
  ASSERT_FALSE(state.empty());
  const auto first = playFrames(core, player, 600);
  if (GetParam().anotherInstance) {
    RetroFrontEnd other(kCore);
    ASSERT_TRUE(other.load());
    other.run(10);
    ASSERT_TRUE(other.restore(state, GetParam().context)) << other.log().back();
    EXPECT_TRUE(playFrames(other, player, 600) == first);
  } else {
    ASSERT_TRUE(core.restore(state, GetParam().context)) << core.log().back();
    EXPECT_TRUE(playFrames(core, player, 600) == first);
  }
  EXPECT_NE(first.front(), first.back()) << "the game stood still";
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, RetroState,
    ::testing::Values(
        StateCase{"same instance", RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_INSTANCE, false},
        StateCase{"saved to disk", RETRO_SAVESTATE_CONTEXT_NORMAL, false},
        StateCase{"second instance", RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_BINARY, true},
        StateCase{"netplay", RETRO_SAVESTATE_CONTEXT_ROLLBACK_NETPLAY, true}),
    test_support::byName);

// A state of a run that has since ended goes back into the run under way.
TEST(RetroCoreTest, AStateOfAnEndedRunComesBack) {
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load());
  core.run(5);
  const std::vector<std::uint8_t> state = core.save(RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_INSTANCE);
  const auto first = playFrames(core, Player(3), 400);
  core.reset();
  core.run(30);
  ASSERT_TRUE(core.restore(state, RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_INSTANCE));
  EXPECT_TRUE(playFrames(core, Player(3), 400) == first);
}

// How many lines of the state's key log give `key`.
long keyLines(const std::vector<std::uint8_t>& state, const std::string& key) {
  const std::string text(state.begin(), state.end());
  const std::string line = " key " + key + "\n";
  long found = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++found;
  }
  return found;
}

// The front end reports a keyboard key it binds to the pad on both: Return held with Start,
// and x with A (which is Enter), each in one frame, then let go; an arrow pressed and let go
// between two frames. The game's log has one key for each.
TEST(RetroCoreTest, OnePressOfAKeyIsOneKey) {
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load());
  core.run(3);
  const auto heldWithItsButton = [&](unsigned keycode, std::uint32_t character, unsigned button) {
    core.key(true, keycode, character);
    core.holdButtons(static_cast<std::uint16_t>(1U << button));
    core.run();
    core.key(false, keycode);
    core.holdButtons(0);
    core.run(3);
  };
  heldWithItsButton(RETROK_x, 'x', RETRO_DEVICE_ID_JOYPAD_A);
  core.tap(RETROK_DOWN);
  core.run(3);
  heldWithItsButton(RETROK_RETURN, '\r', RETRO_DEVICE_ID_JOYPAD_START);
  const std::vector<std::uint8_t> state = core.save(RETRO_SAVESTATE_CONTEXT_NORMAL);
  EXPECT_EQ(keyLines(state, "x"), 1);
  EXPECT_EQ(keyLines(state, "Down"), 1);
  EXPECT_EQ(keyLines(state, "Enter"), 1);
}

// The pad alone: Start is Enter (the menu's choice), the d-pad the arrows (the title's key).
TEST(RetroCoreTest, ThePadGivesTheWindowsKeys) {
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load());
  for (const unsigned button : {RETRO_DEVICE_ID_JOYPAD_START, RETRO_DEVICE_ID_JOYPAD_UP}) {
    core.holdButtons(static_cast<std::uint16_t>(1U << button));
    core.run(2);
    core.holdButtons(0);
    core.run(600);
  }
  const std::vector<std::uint8_t> state = core.save(RETRO_SAVESTATE_CONTEXT_NORMAL);
  EXPECT_EQ(keyLines(state, "Enter"), 1);
  EXPECT_EQ(keyLines(state, "Up"), 1);
}

// Esc in play ends the game, a key after its credits ends the run: the next run's menu is
// shown, and the front end is never asked to shut down.
TEST(RetroCoreTest, AGameThatEndsStartsTheNext) {
  RetroFrontEnd core(kCore);
  ASSERT_TRUE(core.load());
  core.run();
  const std::vector<std::uint32_t> menu = core.picture();
  int frame = 0;
  ASSERT_TRUE(runUntil(core, [&] {
    if (++frame % 60 == 0)
      core.tap(frame < 600 ? RETROK_RETURN : RETROK_ESCAPE, frame < 600 ? '\r' : 27);
    return frame > 120 && core.picture() == menu;
  }));
  EXPECT_GT(frame, 600);
  EXPECT_FALSE(core.shutdownAsked());
}

// A script that cannot be read is refused, and said so in the front end's log alone.
TEST(RetroCoreTest, ErrorsGoToTheFrontEndsLog) {
  test_support::TemporaryDirectory directory;
  const std::string errors = directory.file("stderr");
  const int saved = dup(STDERR_FILENO);
  const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDERR_FILENO);
  bool loaded = true;
  std::vector<std::string> log;
  {
    RetroFrontEnd core(kCore);
    loaded = core.load(std::string("1 kex Enter\n"));
    log = core.log();
  }
  dup2(saved, STDERR_FILENO);
  close(file);
  close(saved);
  EXPECT_FALSE(loaded);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("run.keys:1"), std::string::npos) << log.front();
  EXPECT_EQ(test_support::contentsOf(errors), "");
}

}  // namespace
}  // namespace crunchlet
