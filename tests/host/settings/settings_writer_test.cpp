// Writing the remembered window into the settings file.
#include "host/settings/settings_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/settings/settings_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SettingsWriterTest : public ::testing::Test {
 protected:
  test_support::TemporaryDirectory directory;
  std::filesystem::path file = directory.path() / "crunchlet" / "crunchlet.ini";
};

TEST_F(SettingsWriterTest, CreatesTheFileAndItsFolder) {
  rememberSettings(file, {true, 3});
  EXPECT_EQ(contentsOf(file), "fullscreen = yes\nscale = 3\n");
  SettingsRead read = readSettings(file);
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.windowScale, 3);
}

TEST_F(SettingsWriterTest, KeepsThePlayersOwnLinesAndSetsTheRememberedOnesInPlace) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "# mine\n"
                         "scale = 2\n"
                         "volume = 40   ; quiet\n"
                         "scale = 5\n"
                         "not a setting line\n";
  rememberSettings(file, {false, 4});
  EXPECT_EQ(contentsOf(file),
            "# mine\n"
            "scale = 4\n"
            "volume = 40   ; quiet\n"
            "not a setting line\n"
            "fullscreen = no\n");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SettingsWriterTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothingBehind) {
  // A file where the settings folder should be: not even the superuser can write inside it.
  std::ofstream(directory.path() / "crunchlet") << "in the way\n";
  EXPECT_THROW(rememberSettings(file, {true, 2}), SettingsError);
  std::filesystem::create_directories(directory.path() / "folder" / "crunchlet.ini");
  EXPECT_THROW(rememberSettings(directory.path() / "folder" / "crunchlet.ini", {true, 2}),
               SettingsError);
  EXPECT_EQ(contentsOf(directory.path() / "crunchlet"), "in the way\n");
}

}  // namespace
}  // namespace crunchlet
