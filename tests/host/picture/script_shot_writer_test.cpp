// A key script's shots written as pictures: where they may go, what they may replace, and how
// much they may write.
#include "host/picture/script_shot_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/picture/write_screenshot.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;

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

const Pixels kPixels{};
const Palette kPalette = defaultPalette();

// What the folder became after the script was read counts: a folder turned into a link, or a
// file put at a shot's name, stops the shot.
TEST(ScriptShotWriter, AShotNeverGoesThroughALinkNorReplacesAnythingButAPicture) {
  const TemporaryDirectory directory;
  const TemporaryDirectory elsewhere;
  const InFolder inside(directory.path());
  std::filesystem::create_directory_symlink(elsewhere.path(), "out");
  std::ofstream("notes.txt") << "mine\n";
  ScriptShotWriter shots;
  EXPECT_THROW(shots(kPixels, kPalette, "out/x.png"), ScreenshotError);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_NO_THROW(shots(kPixels, kPalette, "a.png")) << "a name that is free is taken";
  EXPECT_NO_THROW(shots(kPixels, kPalette, "a.png")) << "a shot replaces its own picture";
  EXPECT_THROW(shots(kPixels, kPalette, "notes.txt"), ScreenshotError);
  EXPECT_EQ(std::filesystem::file_size("notes.txt"), 5u);
}

TEST(ScriptShotWriter, TheShotsWriteNoMoreThanTheirMost) {
  const TemporaryDirectory directory;
  const InFolder inside(directory.path());
  ScriptShotWriter shots(1);
  shots(kPixels, kPalette, "a.png");
  try {
    shots(kPixels, kPalette, "b.png");
    ADD_FAILURE() << "the second shot was written";
  } catch (const ScreenshotError& error) {
    EXPECT_STREQ(error.what(),
                 "no picture b.png: the shots have written 0 MiB, all a key script may write");
  }
  EXPECT_TRUE(std::filesystem::exists("a.png"));
  EXPECT_FALSE(std::filesystem::exists("b.png"));
}

}  // namespace
}  // namespace crunchlet
