// Reading the settings file, its errors included.
#include "host/settings/settings_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

// The text mixes both comment marks, a blank line and several spellings of a switch (yes, true,
// off), so the empty warning list at the end shows that each of them is accepted.
TEST(SettingsReaderTest, ReadsEverySetting) {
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
  expected.screenshotFolder = "/tmp/shots";
  expected.fixes.add(Fix::kGhostTrails);
  // The settings are compared as one value, so expected has to be given whatever the text sets.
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
      "fullscreen = yes\n" +
          std::string(300, 'x') + "\n" +
          "[sound]\n"
          "volume = 50\n",
      "my.ini");
  EXPECT_EQ(read.settings.scaling, ScalingMode::kNearest);
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.volume, kLoudest);
  // A scale of 0 is refused, not raised to the lowest allowed value of 1, so the optional stays
  // empty.
  EXPECT_EQ(read.settings.windowScale, std::nullopt);
  // Comparing whole vectors fixes the order and the number of warnings too: one for each bad line,
  // in the order of the file.
  const std::vector<std::string> expected{
      "my.ini:1: 'volume' must be a whole number from 0 to 100; the line is passed over",
      "my.ini:2: cannot be read as name = value; the line is passed over",
      "my.ini:4: cannot be read as name = value; the line is passed over",
      "my.ini:5: 'colour' is not a setting; the line is passed over",
      "my.ini:6: 'scale' must be a whole number from 1 to 16; the line is passed over",
      "my.ini:7: 'mute' must be yes or no; the line is passed over",
      "my.ini:8: 'fix-ghost-trails' must be yes or no; the line is passed over",
      "my.ini:9: 'aspect' must be 4:3 or square; the line is passed over",
      "my.ini:11: cannot be read as name = value; the line is passed over",
      "my.ini:13: 'volume' is not a setting; the line is passed over",
  };
  EXPECT_EQ(read.warnings, expected);
}

TEST(SettingsReaderTest, AMissingFileIsTheDefaults) {
  test_support::TemporaryDirectory directory;
  // The folder is missing as well as the file. Having no settings yet is a normal state, so it
  // gives no warning.
  SettingsRead read = readSettings(directory.path() / "nowhere" / "crunchlet.ini");
  EXPECT_EQ(read.settings, Settings{});
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SettingsReaderTest, AFileThatCannotBeReadIsTheDefaultsWithOneWarning) {
  test_support::TemporaryDirectory directory;
  // A folder with the file's name exists but cannot be read as text. Unlike taking away read
  // permission, this also holds when the tests run as the superuser.
  std::filesystem::create_directory(directory.path() / "crunchlet.ini");
  SettingsRead read = readSettings(directory.path() / "crunchlet.ini");
  EXPECT_EQ(read.settings, Settings{});
  // This has to be an ASSERT, since the next line indexes the first warning.
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_NE(read.warnings[0].find("cannot be read"), std::string::npos);
}

TEST(SettingsReaderTest, ReadsAFile) {
  test_support::TemporaryDirectory directory;
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read. With \r\n line ends, the \r must not become part of the value 7 or 1.
  std::ofstream(directory.file("crunchlet.ini")) << "volume = 7\r\nmute = 1\r\n";
  SettingsRead read = readSettings(directory.file("crunchlet.ini"));
  EXPECT_EQ(read.settings.volume, 7);
  EXPECT_TRUE(read.settings.mute);
  EXPECT_TRUE(read.warnings.empty());
}

}  // namespace
}  // namespace crunchlet
