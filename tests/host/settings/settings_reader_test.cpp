// Reading the settings file, its errors included.
#include "host/settings/settings_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

TEST(SettingsReaderTest, ReadsEverySetting) {
  // Comments open with either # or ;, blank lines are skipped, and both yes and true turn a
  // setting on while off turns one off. None of these may cost a warning.
  SettingsRead read = readSettingsText(
      "# the window\n"
      "scaling = integer\n"
      "aspect = square\n"
      "fullscreen = yes\n"
      "scale = 4\n"
      "\n"
      "; the sound\n"
      "volume = 35\n"
      "mute = true\n"
      "pause-when-inactive = off\n"
      "run-ahead = 2\n"
      "screenshot-folder = /tmp/shots\n"
      "fix-ghost-trails = yes\n",
      "crunchlet.ini");
  Settings expected;
  expected.scaling = ScalingMode::kInteger;
  expected.aspect = Aspect::kSquare;
  expected.fullscreen = true;
  expected.windowScale = 4;
  expected.volume = 35;
  expected.mute = true;
  expected.pauseWhenInactive = false;
  expected.runAhead = 2;
  expected.screenshotFolder = "/tmp/shots";
  expected.fixes.add(Fix::kGhostTrails);
  // Comparing the whole Settings also catches a line whose value lands in a second setting, which
  // checks of single fields would let through.
  EXPECT_EQ(read.settings, expected);
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SettingsReaderTest, EachBadLineIsOneWarningWithItsNumberAndTheRestStillCounts) {
  SettingsRead read = readSettingsText(
      "volume = 120\n"
      "this line has no equals sign\n"
      "scaling = nearest\n"
      "[window\n"
      "colour = green\n"
      "scale = 0\n"
      "mute = maybe\n"
      "fix-ghost-trails = mostly\n"
      "aspect = 16:9\n"
      "run-ahead = 3\n"
      "fullscreen = yes\n" +
          std::string(300, 'x') + "\n" +
          "[sound]\n"
          "volume = 50\n",
      "my.ini");
  EXPECT_EQ(read.settings.scaling, ScalingMode::kNearest);
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.volume, kLoudest);
  // A number out of range is dropped, not moved to the nearest bound: scale = 0 leaves the scale
  // unset instead of giving 1, and run-ahead = 3 leaves 0 instead of 2.
  EXPECT_EQ(read.settings.windowScale, std::nullopt);
  EXPECT_EQ(read.settings.runAhead, 0);
  const std::vector<std::string> expected{
      "my.ini:1: 'volume' must be a whole number from 0 to 100; the line is passed over",
      "my.ini:2: cannot be read as name = value; the line is passed over",
      "my.ini:4: cannot be read as name = value; the line is passed over",
      "my.ini:5: 'colour' is not a setting; the line is passed over",
      "my.ini:6: 'scale' must be a whole number from 1 to 16; the line is passed over",
      "my.ini:7: 'mute' must be yes or no; the line is passed over",
      "my.ini:8: 'fix-ghost-trails' must be yes or no; the line is passed over",
      "my.ini:9: 'aspect' must be 4:3 or square; the line is passed over",
      "my.ini:10: 'run-ahead' must be a whole number from 0 to 2; the line is passed over",
      "my.ini:12: cannot be read as name = value; the line is passed over",
      "my.ini:13: [sound] is not the game's section [crunchlet]; the lines in it are passed over",
  };
  EXPECT_EQ(read.warnings, expected);
}

// The game's own section is read, any other is one warning at its line; names in any case,
// lines of any length.
TEST(SettingsReaderTest, ReadsTheGamesSectionAndNamesInAnyCase) {
  const std::string longFolder = "/" + std::string(300, 'f');
  SettingsRead read = readSettingsText(
      "Volume = 20\n"
      "[Crunchlet]\n"
      "SCALE = 3\n"
      "screenshot-folder = " +
          longFolder +
          "\n"
          "[other]\n"
          "mute = yes\n"
          "colour = green\n"
          "[crunchlet]\n"
          "Pause-When-Inactive = no\n",
      "/a/my.ini");
  // This line stands before any section header, and such lines count as the game's own.
  EXPECT_EQ(read.settings.volume, 20);
  EXPECT_EQ(read.settings.windowScale, 3);
  EXPECT_EQ(read.settings.screenshotFolder, longFolder);
  EXPECT_FALSE(read.settings.mute);
  // The game's section may be opened again after another one, so this line at the end still
  // counts.
  EXPECT_FALSE(read.settings.pauseWhenInactive);
  // The folder line of over 300 characters counts as one line, which puts [other] at 5. The
  // unknown name colour inside it draws no warning, as names there are not looked at.
  EXPECT_EQ(read.warnings,
            std::vector<std::string>{"/a/my.ini:5: [other] is not the game's section [crunchlet]; "
                                     "the lines in it are passed over"});
}

// Many bad lines are each named once, in one reading of the file.
TEST(SettingsReaderTest, EveryOneOfManyBadLinesIsNamed) {
  std::string text;
  for (int line = 0; line < 32000; ++line) text += "junk\n";
  text += "volume = 9\n";
  SettingsRead read = readSettingsText(text, "my.ini");
  // The number of warnings has no cap at this size, and the good line after the 32000 bad ones is
  // still reached.
  ASSERT_EQ(read.warnings.size(), 32000u);
  EXPECT_EQ(read.warnings.back(),
            "my.ini:32000: cannot be read as name = value; the line is passed over");
  EXPECT_EQ(read.settings.volume, 9);
}

// A folder is never the current folder by surprise: ~/ and $HOME/ are the home folder, a
// relative one is beside the settings file.
TEST(SettingsReaderTest, AFolderIsTakenFromHomeOrBesideTheSettingsFile) {
  // An empty home stands for a run where the home folder is not known.
  struct Case {
    const char* value;
    std::optional<std::filesystem::path> home;
    std::optional<std::filesystem::path> folder;  // none: a warning
  };
  // The settings file's own path gives the base for relative folders: shots becomes
  // /etc/game/shots, and ./a/../shots comes out as the same path with its dots resolved. Only a ~
  // or $HOME that stands alone or before a slash is replaced, so ~other and $PICTURES are refused
  // instead of being taken as folder names. ~/shots with no home is refused too.
  const Case cases[] = {
      {"~/shots", "/home/me", "/home/me/shots"},
      {"$HOME/shots/", "/home/me", "/home/me/shots/"},
      {"~", "/home/me", "/home/me"},
      {"$HOME", "/home/me", "/home/me"},
      {"shots", "/home/me", "/etc/game/shots"},
      {"./a/../shots", std::nullopt, "/etc/game/shots"},
      {"/srv/shots", std::nullopt, "/srv/shots"},
      {"~/shots", std::nullopt, std::nullopt},
      {"~other/shots", "/home/me", std::nullopt},
      {"$PICTURES/shots", "/home/me", std::nullopt},
  };
  for (const Case& test : cases) {
    SettingsRead read = readSettingsText(std::string("screenshot-folder = ") + test.value + "\n",
                                         "/etc/game/crunchlet.ini", test.home);
    // A refused folder leaves the setting empty, which is what an empty expected folder compares
    // equal to.
    EXPECT_EQ(read.settings.screenshotFolder, test.folder) << test.value;
    EXPECT_EQ(read.warnings.size(), test.folder ? 0u : 1u) << test.value;
  }
}

TEST(SettingsReaderTest, AMissingFileIsTheDefaults) {
  test_support::TemporaryDirectory directory;
  // Even the folder holding the file is absent. That is an ordinary first run, so unlike a link to
  // nothing it gives no warning.
  SettingsRead read = readSettings(directory.path() / "nowhere" / "crunchlet.ini");
  EXPECT_EQ(read.settings, Settings{});
  EXPECT_TRUE(read.warnings.empty());
}

// A folder, a FIFO (read without waiting on it), a device, a link to nothing or a file past the
// limit: the defaults, one warning, and the file is marked as never to be written over.
TEST(SettingsReaderTest, AFileThatCannotBeReadIsTheDefaultsWithOneWarning) {
  test_support::TemporaryDirectory directory;
  std::filesystem::create_directory(directory.path() / "folder.ini");
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test here.
  ASSERT_EQ(mkfifo(directory.file("fifo.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink(directory.path() / "unmounted" / "crunchlet.ini",
                                  directory.path() / "dangling.ini");
  // One byte over the limit, and all of it a single # comment, so nothing but the size can be the
  // cause of the warning.
  std::ofstream(directory.file("huge.ini")) << std::string(kMostSettingsBytes + 1, '#');
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {directory.path() / "folder.ini", "it is a folder"},
      {directory.path() / "fifo.ini", "it is not a plain file"},
      {"/dev/zero", "it is not a plain file"},
      {directory.path() / "dangling.ini", "it is a link to nothing"},
      {directory.path() / "huge.ini", "larger than 1 MiB"},
  };
  for (const auto& [path, reason] : cases) {
    SettingsRead read = readSettings(path);
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_FALSE(read.readable) << path;
    // The trouble is with the file as a whole, so the warning carries the path without a line
    // number.
    EXPECT_EQ(read.warnings,
              std::vector<std::string>{path.string() + ": cannot be read (" + reason +
                                       "); the settings are the defaults and the "
                                       "file is left as it is"});
  }
}

TEST(SettingsReaderTest, ReadsAFile) {
  test_support::TemporaryDirectory directory;
  // The carriage return must not become part of a value, or 7 would no longer read as a whole
  // number. The two bytes after caf are valid UTF-8 for one accented letter, so the file draws no
  // warning about its encoding.
  std::ofstream(directory.file("crunchlet.ini")) << "# caf\xC3\xA9\r\nvolume = 7\r\nmute = 1\r\n";
  SettingsRead read = readSettings(directory.file("crunchlet.ini"));
  EXPECT_EQ(read.settings.volume, 7);
  EXPECT_TRUE(read.settings.mute);
  EXPECT_TRUE(read.warnings.empty());
}

}  // namespace
}  // namespace crunchlet
