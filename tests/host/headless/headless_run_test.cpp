// The real program, run headless on key scripts, seen from outside: its exit status, its
// messages and the pictures it writes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/png_reader.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::ProgramRun;
using test_support::TemporaryDirectory;

// Each test gets its own temporary directory, which is also where the program runs. Relative names
// such as run.keys and menu.png therefore resolve there, and appear unchanged in the messages.
class HeadlessRun : public ::testing::Test {
 protected:
  ProgramRun runScript(const std::string& script) {
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(directory.file("run.keys")) << script;
    return run({"--headless", "--script", "run.keys"});
  }
  ProgramRun run(const std::vector<std::string>& arguments) {
    return test_support::runProgram(arguments, directory.path().string());
  }

  TemporaryDirectory directory;
};

// Rows and columns count from 1, in character cells of 8 by 8 pixels.
struct MenuText {
  int row;
  int column;
  std::string_view text;
};

// Integer division drops an odd half cell. On a line of 40 columns, a text of 18 characters would
// start at column (40 - 18) / 2 = 11.
int centred(std::string_view text) {
  return (kTextColumns - static_cast<int>(text.size())) / 2;
}

std::vector<MenuText> menuTexts() {
  std::vector<MenuText> texts = {
      {5, 13, "Choose Speed:"},
      {8, 5, "1:Very Slow(High End Pentiums):"},
      {9, 5, "2:Slow(Pentium 133):"},
      {10, 5, "3:Normal(Pentium75/586):"},
      {11, 5, "4:Fast(486)-What I Have:"},
      {12, 5, "5:Very Fast(Ancient 386):"},
      {13, 5, "6:Whoaaa!!!(286 or Lower):"},
  };
  // The zero columns are placeholders, filled in by the loop below.
  const MenuText notes[] = {
      {15, 0, "Please do not compile the code"},
      {16, 0, "so that others may learn from this."},
      {18, 0, "Special thanks to:"},
      {19, 0, "Ada, Brin and Corwin Vale."},
      {20, 0, "More of this coming..."},
      {22, 0, "Press<esc> anytime while"},
      {23, 0, "playing to exit the game."},
  };
  // Taken by value, because the array is const and the column is changed before the text is added.
  for (MenuText note : notes) {
    note.column = centred(note.text);
    texts.push_back(note);
  }
  return texts;
}

// The glyph pixels of each text in colour 255, everything else 0.
std::vector<std::uint8_t> expectedMenu() {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 0);
  for (const MenuText& line : menuTexts()) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      // The cast keeps a character above 127 from becoming a negative index where char is signed.
      const auto& glyph = kFont8x8[static_cast<unsigned char>(line.text[i])];
      // "Choose Speed:" at row 5, column 13 begins at pixel 8 * 12 = 96 across and 8 * 4 = 32
      // down.
      const int left = 8 * (line.column - 1 + static_cast<int>(i));
      const int top = 8 * (line.row - 1);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // The highest bit of a glyph row is its leftmost pixel, hence the shift by 7 - x.
          if ((glyph[y] >> (7 - x)) & 1) pixels[(top + y) * kScreenWidth + left + x] = 255;
        }
      }
    }
  }
  return pixels;
}

TEST_F(HeadlessRun, TheMenuShotShowsItsTextsInColour255) {
  // Both the shot and the key belong to read 1, with the shot listed first, so the picture shows
  // the menu before the 4 answers it. The run then ends at read 2.
  const ProgramRun result =
      runScript("# the menu, then speed 4\n1 shot menu.png\n1 key 4\n2 end\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");

  const test_support::PngContents png = test_support::readPng(directory.file("menu.png"));
  // This has to stop the test on a mismatch, since the loop below indexes the picture by the
  // expected size.
  ASSERT_EQ(png.pixels.size(), std::size_t{kScreenWidth * kScreenHeight});
  const std::vector<std::uint8_t> expected = expectedMenu();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Stopping at the first wrong pixel avoids a failure message for every one after it.
    ASSERT_EQ(png.pixels[i], expected[i])
        << "pixel " << i % kScreenWidth << "," << i / kScreenWidth;
  }
  ASSERT_EQ(png.palette.size(), 256u);
  EXPECT_EQ(png.palette[255], (std::array<std::uint8_t, 3>{222, 93, 222}));
}

TEST_F(HeadlessRun, AMalformedScriptRunsNothing) {
  const ProgramRun result = runScript("1 shot menu.png\n\n1 key F13\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.standardError, "run.keys:3: unknown key name 'F13'\n");
  EXPECT_FALSE(std::filesystem::exists(directory.file("menu.png")));
}

TEST_F(HeadlessRun, AMissingScriptIsABadArgument) {
  const ProgramRun result = run({"--headless", "--script", "absent.keys"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.standardError,
            "absent.keys: cannot read the key script: No such file or directory\n");
}

TEST_F(HeadlessRun, AnUnwritableShotStopsTheRun) {
  // The script itself is well formed, so the failure comes during play and gives status 1, unlike
  // the status 2 of input refused beforehand.
  const ProgramRun result = runScript("1 shot no/such/folder/menu.png\n1 key 4\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "crunchlet: cannot write the picture no/such/folder/menu.png: "
            "No such file or directory\n");
}

TEST_F(HeadlessRun, HelpAndVersionGoToStandardOutput) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.standardOutput.starts_with("usage: crunchlet ")) << help.standardOutput;
  EXPECT_NE(help.standardOutput.find("--headless"), std::string::npos);

  const ProgramRun version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  // The version macro must expand to a string literal, as it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(version.standardOutput, "crunchlet " CRUNCHLET_VERSION "\n");
}

TEST_F(HeadlessRun, ACommandLineThatMakesNoSenseGetsTheUsageLine) {
  const ProgramRun unknown = run({"--fullscreen"});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_TRUE(
      unknown.standardError.starts_with("crunchlet: unknown option '--fullscreen'\n"
                                        "usage: crunchlet "))
      << unknown.standardError;

  const ProgramRun noScript = run({"--headless"});
  EXPECT_EQ(noScript.exitStatus, 2);
  // The leading newline requires a line of explanation before the usage line.
  EXPECT_NE(noScript.standardError.find("\nusage: crunchlet "), std::string::npos);
}

}  // namespace
}  // namespace crunchlet
