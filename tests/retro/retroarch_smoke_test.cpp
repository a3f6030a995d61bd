// The core in RetroArch itself, on a virtual X display (retroarch_run.sh): it loads, plays a
// replay's start and then the keys typed into the window, saves and loads a state with
// rewind and run-ahead on, and its last frame shows the maze.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/readers/file_contents.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;

// The speed menu's choice, the title's key and the ready pause's: the maze in play.
constexpr const char* kStart = "1 key 6\n2 key Space\n3 key Space\n";

TEST(RetroArchTest, PlaysTheCoreAndShowsTheMaze) {
  if (CRUNCHLET_SANITIZED) GTEST_SKIP() << "RetroArch cannot load a core built with sanitizers";
  test_support::TemporaryDirectory directory;
  std::ofstream(directory.path() / "start.keys") << kStart;
  std::ofstream(directory.path() / "maze.keys") << kStart << "3 shot maze.png\n4 end\n";
  const test_support::ProgramRun maze =
      test_support::runProgram({"--headless", "--script", "maze.keys"}, directory.path().string());
  ASSERT_EQ(maze.exitStatus, 0) << maze.standardError;

  const fs::path out = directory.path() / "retroarch";
  const std::string command = std::string("sh '") + CRUNCHLET_RETROARCH_RUN + "' '" +
                              CRUNCHLET_RETRO_CORE + "' '" + CRUNCHLET_RETRO_INFO + "' '" +
                              (directory.path() / "start.keys").string() + "' '" + out.string() +
                              "' 600 '" + X_WINDOW_POKE + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 125) GTEST_SKIP() << "no RetroArch, Xvfb or X test tools here";
  const std::string log = test_support::contentsOf(out / "retroarch.log");
  ASSERT_EQ(WEXITSTATUS(status), 0) << log;
  EXPECT_NE(log.find("Initializing rewind buffer"), std::string::npos) << log;
  EXPECT_NE(log.find("Loading state"), std::string::npos) << log;
  EXPECT_EQ(log.find("[libretro ERROR]"), std::string::npos) << log;
  EXPECT_EQ(log.find("disabled because"), std::string::npos) << log;

  // The player has moved and eaten by the last frame; the walls, the panel and most pellets
  // are where the maze had them.
  const test_support::PngContents shown = test_support::readPng((out / "shot.png").string());
  const test_support::PngContents expected =
      test_support::readPng((directory.path() / "maze.png").string());
  ASSERT_EQ(shown.width, 320U);
  ASSERT_EQ(shown.height, 200U);
  ASSERT_EQ(shown.pixels.size(), 3 * expected.pixels.size());
  std::size_t same = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    const auto& colour = expected.palette[expected.pixels[i]];
    same += shown.pixels[3 * i] == colour[0] && shown.pixels[3 * i + 1] == colour[1] &&
            shown.pixels[3 * i + 2] == colour[2];
  }
  EXPECT_GT(same, expected.pixels.size() * 9 / 10) << same << " pixels as the maze had them";
}

}  // namespace
}  // namespace crunchlet
