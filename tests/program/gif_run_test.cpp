// The animation of a headless run, read back with giflib's own reader: its frames end on the
// same screens the script's shots see, and it lasts as long as the game did.
#include <gtest/gtest.h>

#include <fstream>

#include "host/capture/gif_animation.h"
#include "support/readers/file_contents.h"
#include "support/readers/gif_reader.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/runs/script_with_shots.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::ProgramRun;

class GifRun : public ::testing::Test {
 protected:
  void SetUp() override { demo = test_support::contentsOf(CRUNCHLET_DEMOS "/whole-game.keys"); }
  ProgramRun run(const std::string& script, std::vector<std::string> arguments) {
    std::ofstream(directory.file("run.keys")) << script;
    arguments.insert(arguments.begin(), {"--headless", "--script", "run.keys"});
    return test_support::runProgram(arguments, directory.path().string());
  }

  std::string demo;
  test_support::TemporaryDirectory directory;
};

// The game time the report gives, in hundredths of a second.
double reportedHundredths(const std::string& report) {
  const std::size_t at = report.find("game time ");
  return std::stod(report.substr(at + 10)) * 100;
}

TEST_F(GifRun, AClipEndsOnTheScreenTheShotAtItsLastReadSees) {
  // The title, a fade, play, both ghosts caught, a cleared maze flashing, the credits.
  for (const long last : {2L, 30L, 1200L, 3631L, 3190L, 8433L}) {
    SCOPED_TRACE(last);
    const long first = std::max(1L, last - 400);
    const ProgramRun result = run(test_support::scriptWithShots(demo, {{last, "last.png"}}),
                                  {"--gif", "clip.gif", "--gif-from", std::to_string(first),
                                   "--gif-to", std::to_string(last)});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const test_support::GifContents gif = test_support::readGif(directory.file("clip.gif"));
    ASSERT_FALSE(gif.frames.empty());
    const test_support::PngContents shot = test_support::readPng(directory.file("last.png"));
    const test_support::GifFrame& frame = gif.frames.back();
    EXPECT_TRUE(frame.canvas == shot.pixels);
    std::size_t wrongColours = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
      wrongColours += frame.shown[i] != shot.palette[shot.pixels[i]];
    }
    EXPECT_EQ(wrongColours, 0u);
  }
}

TEST_F(GifRun, AWholeGameLastsAsLongAsItsGameTime) {
  const ProgramRun result = run(demo, {"--gif", "game.gif", "--report"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const test_support::GifContents gif = test_support::readGif(directory.file("game.gif"));
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 200);
  // Hundredths counted from the first picture, at the first read.
  EXPECT_NEAR(gif.totalDelay(), reportedHundredths(result.standardOutput), 1.0);
  for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
    ASSERT_GE(gif.frames[i].delay, GifAnimation::kShortestDelay) << i;
  }
  // The shimmering credits and the fades change the palette: those frames carry their own.
  EXPECT_TRUE(std::any_of(gif.frames.begin(), gif.frames.end(),
                          [](const test_support::GifFrame& frame) { return frame.localColours; }));
}

TEST_F(GifRun, AScaledClipIsBiggerByItsScale) {
  const ProgramRun result =
      run(demo, {"--gif", "big.gif", "--gif-scale", "2", "--gif-from", "100", "--gif-to", "140"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const test_support::GifContents gif = test_support::readGif(directory.file("big.gif"));
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 400);
}

TEST_F(GifRun, AClipThatWouldStartAfterTheRunWritesNothing) {
  const ProgramRun result = run("1 key 4\n2 end\n", {"--gif", "clip.gif", "--gif-from", "50"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "crunchlet: the run ended before read 50, where the animation was to start\n");
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("clip.gif")) << entry.path();
  }
}

TEST_F(GifRun, AnAnimationInAFolderThatIsNotThereStopsTheRunBeforeItStarts) {
  const ProgramRun result = run("1 shot menu.png\n1 key 4\n2 end\n", {"--gif", "no/clip.gif"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(result.standardError.starts_with("crunchlet: cannot write no/clip.gif: "))
      << result.standardError;
  EXPECT_FALSE(std::filesystem::exists(directory.file("menu.png")));
}

}  // namespace
}  // namespace crunchlet
