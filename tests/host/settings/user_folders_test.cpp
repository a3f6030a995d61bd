// The settings and pictures folders.
#include "host/settings/user_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/case_name.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

struct UserDirsCase {
  std::string name;
  std::string text;
  // Empty when the text names no folder that can be used.
  std::optional<std::filesystem::path> folder;
};

class PicturesFolderTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(PicturesFolderTest, ReadsOnlyThePlainForms) {
  // The text and the home folder are passed in directly, so no case depends on the files or the
  // environment of the machine.
  EXPECT_EQ(picturesFolderIn(GetParam().text, "/home/ann"), GetParam().folder);
}

// $HOME is replaced only at the start of a quoted value, and a later line wins over an earlier
// one. A value is refused as a whole: "$HOME/$OTHER" gives nothing, not the part before the second
// variable.
INSTANTIATE_TEST_SUITE_P(
    Lines, PicturesFolderTest,
    ::testing::Values(
        UserDirsCase{"AmongOtherFolders",
                     "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                     "/home/ann/Bilder"},
        UserDirsCase{"IndentedAfterAComment", "# comment\n  XDG_PICTURES_DIR=\"/srv/pictures\"\n",
                     "/srv/pictures"},
        UserDirsCase{"TheHomeItself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann"},
        UserDirsCase{"TheLastOfTwo", "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
                     "/home/ann/b"},
        // What only a shell could make sense of names nothing.
        UserDirsCase{"ACommand", "XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", std::nullopt},
        UserDirsCase{"ABackquotedCommand", "XDG_PICTURES_DIR=\"`id`\"\n", std::nullopt},
        UserDirsCase{"AnotherVariable", "XDG_PICTURES_DIR=\"$HOME/$OTHER\"\n", std::nullopt},
        UserDirsCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        UserDirsCase{"ARelativePath", "XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt},
        UserDirsCase{"AnEmptyFile", "", std::nullopt}),
    test_support::byName);

TEST(UserFoldersTest, SettingsFollowTheConfigHomeWhenItIsAFullPath) {
  EXPECT_EQ(settingsFile({"/home/ann", "/cfg"}),
            std::filesystem::path("/cfg/crunchlet/crunchlet.ini"));
  // A relative config home is treated like an unset one: both fall back to .config under the home
  // folder.
  EXPECT_EQ(settingsFile({"/home/ann", "relative"}),
            std::filesystem::path("/home/ann/.config/crunchlet/crunchlet.ini"));
  EXPECT_EQ(settingsFile({"/home/ann", std::nullopt}),
            std::filesystem::path("/home/ann/.config/crunchlet/crunchlet.ini"));
  // With neither folder known there is nowhere to put the file, and the answer is empty rather
  // than a relative path.
  EXPECT_EQ(settingsFile({std::nullopt, std::nullopt}), std::nullopt);
}

TEST(UserFoldersTest, ScreenshotsGoToACrunchletFolderInThePicturesFolder) {
  test_support::TemporaryDirectory home;
  // The temporary folder acts as the home, so the account's real user-dirs.dirs cannot affect the
  // result.
  UserEnvironment environment{home.path(), std::nullopt};
  // This has to come before user-dirs.dirs is written below, as it checks the fallback for when
  // that file is missing. Pictures itself is never created here, so the answer does not depend on
  // it existing.
  EXPECT_EQ(defaultScreenshotFolder(environment), home.path() / "Pictures" / "crunchlet");
  std::filesystem::create_directories(home.path() / ".config");
  // $HOME in the file must come out as the home given in environment, not the one of the running
  // process.
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(defaultScreenshotFolder(environment), home.path() / "Fotos" / "crunchlet");
}

}  // namespace
}  // namespace crunchlet
