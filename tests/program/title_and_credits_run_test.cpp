// The real program, headless, from the menu through the title straight to the credits: its
// pictures must be those the title and credits draw in-process, in the palettes of the run.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "game/game_over.h"
#include "game/title_screen.h"
#include "palette/colours.h"
#include "palette/palette.h"
#include "support/hosts/watching_host.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::PngContents;
using test_support::TemporaryDirectory;
using test_support::WatchedMachine;

// Read 1 is the menu's key; the title polls from read 2 on, with the prompt one step further
// at each read, and at read 108 stands at the right edge. The ready pause ends at read 109,
// Esc at the first frame's read 110, and the credits' cycling reads twice a pass from 111.
constexpr const char* kScript =
    "1 key Enter\n"
    "2 shot title.png\n"
    "108 shot title-right.png\n"
    "108 key Space\n"
    "109 key Space\n"
    "110 key Esc\n"
    "111 shot credits.png\n"
    "112 shot credits-rotated.png\n"
    "112 key Space\n";

using Plte = std::vector<std::array<std::uint8_t, 3>>;

Plte asPlte(const Palette& palette) {
  Plte entries;
  for (const Rgb6& entry : palette) {
    const auto shown = [](int v) { return static_cast<std::uint8_t>(255 * v / 63); };
    entries.push_back({shown(entry.red), shown(entry.green), shown(entry.blue)});
  }
  return entries;
}

std::vector<std::uint8_t> asPixels(const Pixels& pixels) {
  return {pixels.begin(), pixels.end()};
}

// The title as it stands at its first poll, drawn in-process.
Pixels titleAtFirstPoll() {
  WatchedMachine test;
  Game game;
  Pixels seen{};
  test.host.onKeyboardRead = [&](long) { seen = test.screen().pixels(); };
  test.host.keysBeforeRead[1] = {Keystroke::ofCharacter(' ')};
  finishNow(titleScreen(test.machine, game));
  return seen;
}

// The game palette with the lettering colours rotated as often as given.
Palette gamePaletteRotated(int rotations) {
  test_support::TestMachine test;
  PaletteRecords records;
  setGamePalette(test.machine, records);
  for (int i = 0; i < rotations; ++i) rotateLettering(records);
  applyLetteringColours(test.machine, records);
  return test.screen().palette();
}

class TitleAndCreditsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(directory.file("run.keys")) << kScript;
    const test_support::ProgramRun run =
        test_support::runProgram({"--headless", "--script", "run.keys"}, directory.path().string());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  }
  PngContents shot(const std::string& name) {
    PngContents png = test_support::readPng(directory.file(name));
    EXPECT_EQ(png.pixels.size(), std::size_t{kScreenWidth * kScreenHeight}) << name;
    return png;
  }

  TemporaryDirectory directory;
};

TEST_F(TitleAndCreditsRun, TitleShowsItsLetteringInTheModesPaletteWithTheMenuColour) {
  const PngContents title = shot("title.png");
  EXPECT_EQ(title.pixels, asPixels(titleAtFirstPoll()));
  Palette expected = defaultPalette();
  expected[colour::kPellet] = {55, 23, 55};
  EXPECT_EQ(title.palette, asPlte(expected));

  // 106 steps later the prompt stands against the right edge; nothing else has moved.
  const PngContents right = shot("title-right.png");
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inPrompt = y >= 172 && y <= 185;
      const int from = inPrompt ? x - 106 : x;
      const int was = from >= 0 ? title.pixels[y * kScreenWidth + from] : 0;
      ASSERT_EQ(right.pixels[y * kScreenWidth + x], was) << x << "," << y;
    }
  }
}

TEST_F(TitleAndCreditsRun, CreditsShimmerOnFromTheRotationThePlayLeft) {
  test_support::TestMachine drawn;
  showCredits(drawn.machine);
  const PngContents credits = shot("credits.png");
  EXPECT_EQ(credits.pixels, asPixels(drawn.screen().pixels()));
  // The ready pause rotated the lettering once before play; the cycling once more.
  EXPECT_EQ(credits.palette, asPlte(gamePaletteRotated(1)));
  const PngContents rotated = shot("credits-rotated.png");
  EXPECT_EQ(rotated.pixels, credits.pixels);
  EXPECT_EQ(rotated.palette, asPlte(gamePaletteRotated(2)));
}

}  // namespace
}  // namespace crunchlet
