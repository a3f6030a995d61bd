// The recorded games of demos/, replayed by the real program: each must end as it did when
// it was recorded, with the same pictures, the same score and the same counts. This is the
// guard against a change that alters play and every picture with it, which tests comparing
// the game with itself cannot see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/readers/file_contents.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/runs/script_with_shots.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;
using test_support::ProgramRun;
using test_support::TemporaryDirectory;

struct Demo {
  const char* file;
  const char* report;
  const char* timedemoCounts;
  // Reads whose pictures are kept in tests/data/demos as <demo>-<read>.png.
  std::vector<long> pictureReads;
};

const Demo kDemos[] = {
    {"whole-game",
     "final score 19050\nhigh score 20000\nlevels 1\nspare lives 0\nkeyboard reads 8433\n"
     "play frames 8387\ngame time 130.133160 s\nfixes none\n",
     "8387 play frames, 8433 keyboard reads",
     // The next maze after the cleared one, both ghosts caught, the last frame, the credits.
     {3175, 3631, 8431, 8433}},
};

std::string pictureName(const Demo& demo, long read) {
  return std::string(demo.file) + "-" + std::to_string(read) + ".png";
}

TEST(DemoReplay, EachDemoEndsWithItsRecordedScoreAndPictures) {
  for (const Demo& demo : kDemos) {
    SCOPED_TRACE(demo.file);
    TemporaryDirectory directory;
    std::map<long, std::string> shots;
    for (const long read : demo.pictureReads) shots[read] = pictureName(demo, read);
    const std::string script = contentsOf(CRUNCHLET_DEMOS "/" + std::string(demo.file) + ".keys");
    std::ofstream(directory.file("demo.keys")) << test_support::scriptWithShots(script, shots);

    const ProgramRun run = test_support::runProgram(
        {"--headless", "--script", "demo.keys", "--report"}, directory.path().string());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, demo.report);
    for (const auto& [read, file] : shots) {
      const test_support::PngContents replayed = test_support::readPng(directory.file(file));
      const test_support::PngContents reference =
          test_support::readPng(CRUNCHLET_TEST_DATA "/demos/" + file);
      EXPECT_TRUE(replayed.pixels == reference.pixels) << "pixels at read " << read;
      EXPECT_TRUE(replayed.palette == reference.palette) << "palette at read " << read;
    }
  }
}

TEST(DemoReplay, ATimedDemoPrintsItsCountsAndSpeedOnOneLine) {
  for (const Demo& demo : kDemos) {
    TemporaryDirectory directory;
    const std::string file = CRUNCHLET_DEMOS "/" + std::string(demo.file) + ".keys";
    const ProgramRun run =
        test_support::runProgram({"--timedemo", file}, directory.path().string());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const std::regex line(file + ": " + demo.timedemoCounts +
                          ", [0-9]+\\.[0-9]{4} s, [0-9]+ play frames/s, [0-9]+ times real time\n");
    EXPECT_TRUE(std::regex_match(run.standardOutput, line)) << run.standardOutput;
    EXPECT_EQ(run.standardError, "");
  }
}

TEST(DemoReplay, ATimedDemoStopsWithTheScriptsOwnErrors) {
  TemporaryDirectory directory;
  std::ofstream(directory.file("bad.keys")) << "1 key F13\n";
  const ProgramRun malformed =
      test_support::runProgram({"--timedemo", "bad.keys"}, directory.path().string());
  EXPECT_EQ(malformed.exitStatus, 2);
  EXPECT_EQ(malformed.standardError, "bad.keys:1: unknown key name 'F13'\n");
  EXPECT_EQ(malformed.standardOutput, "");

  const ProgramRun missing =
      test_support::runProgram({"--timedemo", "absent.keys"}, directory.path().string());
  EXPECT_EQ(missing.exitStatus, 2);
}

// What would be timed with the replay, or is said already, is refused before anything runs.
TEST(DemoReplay, ATimedDemoTimesTheReplayAlone) {
  struct Refused {
    std::vector<std::string> arguments;
    const char* problem;
  };
  const Refused cases[] = {
      {{"--gif", "out.gif"},
       "--gif is for a run with --headless: --timedemo times the replay alone"},
      {{"--wav", "out.wav"},
       "--wav is for a run with --headless: --timedemo times the replay alone"},
      {{"--headless"}, "--timedemo FILE runs headless already: no --headless"},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.problem);
    TemporaryDirectory directory;
    std::vector<std::string> arguments{"--timedemo", CRUNCHLET_DEMOS "/whole-game.keys"};
    arguments.insert(arguments.end(), refused.arguments.begin(), refused.arguments.end());
    const ProgramRun run = test_support::runProgram(arguments, directory.path().string());
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.standardError.starts_with("crunchlet: " + std::string(refused.problem) +
                                              "\nusage: crunchlet "))
        << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_FALSE(std::filesystem::exists(directory.file("out.gif")));
    EXPECT_FALSE(std::filesystem::exists(directory.file("out.wav")));
  }
}

}  // namespace
}  // namespace crunchlet
