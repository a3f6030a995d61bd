// Writing the remembered window into the settings file.
#include "host/settings/settings_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <set>
#include <sstream>
#include <thread>

#include "host/settings/settings_reader.h"
#include "support/readers/file_contents.h"
#include "support/readers/names_in.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

// Why the file is not written when the window is remembered in it; nothing when it is written.
std::optional<std::string> refusalOf(const std::filesystem::path& file) {
  try {
    rememberSettings(file, {true, 3});
    return std::nullopt;
  } catch (const SettingsError& error) {
    return error.what();
  }
}

class SettingsWriterTest : public ::testing::Test {
 protected:
  test_support::TemporaryDirectory directory;
  std::filesystem::path file = directory.path() / "crunchlet" / "crunchlet.ini";
};

TEST_F(SettingsWriterTest, CreatesTheFileAndItsFolder) {
  rememberSettings(file, {true, 3});
  EXPECT_EQ(contentsOf(file), "fullscreen = yes\nscale = 3\n");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  SettingsRead read = readSettings(file);
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.windowScale, 3);
}

TEST_F(SettingsWriterTest, KeepsThePlayersOwnLinesAndSetsTheRememberedOnesInPlace) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "# mine\n"
                         "Scale=2   ; remembered\n"
                         "volume = 40   ; quiet\n"
                         "scale = 5\n"
                         "not a setting line\n";
  rememberSettings(file, {false, 4});
  EXPECT_EQ(contentsOf(file),
            "# mine\n"
            "Scale= 4   ; remembered\n"
            "volume = 40   ; quiet\n"
            "not a setting line\n"
            "fullscreen = no\n");
  // Nothing is left beside it but the lock that runs writing it take turns on.
  EXPECT_EQ(test_support::namesIn(file.parent_path()),
            (std::set<std::string>{"crunchlet.ini", ".crunchlet.ini.lock"}));
}

// What was not changed is not written.
TEST_F(SettingsWriterTest, WritesOnlyTheValuesGiven) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "scale = 2\nfullscreen = no";
  rememberSettings(file, {true, std::nullopt});
  EXPECT_EQ(contentsOf(file), "scale = 2\nfullscreen = yes");
  rememberSettings(file, {std::nullopt, 3});
  EXPECT_EQ(contentsOf(file), "scale = 3\nfullscreen = yes");
}

// The player's file is kept as they keep it: its mode, its line ends, the last line without
// one, and every line the values are not on.
TEST_F(SettingsWriterTest, KeepsTheFilesModeAndLineEnds) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "volume = 5\r\nscale = 2\r\nmute = no";
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  rememberSettings(file, {false, 4});
  EXPECT_EQ(contentsOf(file), "volume = 5\r\nscale = 4\r\nmute = no\r\nfullscreen = no\r\n");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Whatever line ends a file has, and after a byte order mark, the values are set on their own
// lines and read back from them at the next run, and nothing else in the file changes.
TEST_F(SettingsWriterTest, TheFilesOwnFormIsKeptAndReadBack) {
  std::filesystem::create_directories(file.parent_path());
  struct Case {
    std::string before;
    std::string after;
    int volume;                         // read back: 5 from the game's lines, else the default
    std::vector<std::string> warnings;  // each after the file's name and a colon
  };
  const Case cases[] = {
      {"volume = 5\rscale = 2\rmute = no",
       "volume = 5\rscale = 3\rmute = no\rfullscreen = yes\r",
       5,
       {}},
      {"scale = 2 ; mine\r\r[other]\rvolume = 5\r",
       "scale = 3 ; mine\r\rfullscreen = yes\r[other]\rvolume = 5\r",
       kLoudest,
       {"4: [other] is not the game's section [crunchlet]; the lines in it are passed over"}},
      {"volume = 5\r\nmute = no\rscale = 2\n",
       "volume = 5\r\nmute = no\rscale = 3\nfullscreen = yes\r\n",
       5,
       {}},
      {"\xEF\xBB\xBF[other-tool]\nvolume = 5\n",
       "\xEF\xBB\xBF"
       "fullscreen = yes\nscale = 3\n[other-tool]\nvolume = 5\n",
       kLoudest,
       {"3: [other-tool] is not the game's section [crunchlet]; the lines in it are passed over"}},
      {"\xEF\xBB\xBF",
       "\xEF\xBB\xBF"
       "fullscreen = yes\nscale = 3\n",
       kLoudest,
       {}},
  };
  for (const Case& test : cases) {
    std::ofstream(file, std::ios::binary) << test.before;
    rememberSettings(file, {true, 3});
    EXPECT_EQ(contentsOf(file), test.after) << test.before;
    const SettingsRead read = readSettings(file);
    EXPECT_TRUE(read.settings.fullscreen) << test.before;
    EXPECT_EQ(read.settings.windowScale, 3) << test.before;
    EXPECT_EQ(read.settings.volume, test.volume) << test.before;
    std::vector<std::string> warnings;
    for (const std::string& warning : test.warnings)
      warnings.push_back(file.string() + ":" + warning);
    EXPECT_EQ(read.warnings, warnings) << test.before;
  }
}

// Two games left at the same moment, one gone full screen and the other resized: each reads
// the file, sets its value and puts the file back, and neither undoes the other's. Many
// rounds, for the two must meet inside the writing to show it.
TEST_F(SettingsWriterTest, TwoRunsLeavingAtOnceBothKeepTheirChange) {
  std::filesystem::create_directories(file.parent_path());
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    std::ofstream(file) << "fullscreen = no\nscale = 2\n";
    std::latch start(2);
    const auto leave = [&](const RememberedWindow& changed) {
      start.arrive_and_wait();
      try {
        rememberSettings(file, changed);
      } catch (const SettingsError& error) {
        ADD_FAILURE() << error.what();
      }
    };
    std::thread fullScreen(leave, RememberedWindow{true, std::nullopt});
    std::thread resized(leave, RememberedWindow{std::nullopt, 3});
    fullScreen.join();
    resized.join();
    ASSERT_EQ(contentsOf(file), "fullscreen = yes\nscale = 3\n") << "round " << round;
  }
}

// A settings file kept elsewhere and linked to (a dotfile manager's) is written through the
// link: the link stays, the file it names gets the values, written beside it.
TEST_F(SettingsWriterTest, WritesThroughALinkToTheFileItNames) {
  std::filesystem::create_directories(directory.path() / "dotfiles");
  std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path target = directory.path() / "dotfiles" / "crunchlet.ini";
  std::ofstream(target) << "volume = 5\n";
  std::filesystem::create_symlink("../dotfiles/crunchlet.ini", file);
  rememberSettings(file, {true, 2});
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(contentsOf(target), "volume = 5\nfullscreen = yes\nscale = 2\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Lines under a section not the game's are not read back: the values go where they are read,
// and the file does not grow from one run to the next.
TEST_F(SettingsWriterTest, PutsTheValuesWhereTheyAreReadBack) {
  std::filesystem::create_directories(file.parent_path());
  const std::pair<std::string, std::string> cases[] = {
      {"volume = 5\n[other]\nx = 1\n", "volume = 5\nfullscreen = yes\nscale = 2\n[other]\nx = 1\n"},
      {"[Crunchlet]\nvolume = 5\n", "[Crunchlet]\nvolume = 5\nfullscreen = yes\nscale = 2\n"},
      {"[crunchlet]\nFullscreen = no\n[other]\nscale = 9\n",
       "[crunchlet]\nFullscreen = yes\nscale = 2\n[other]\nscale = 9\n"},
  };
  for (const auto& [before, after] : cases) {
    std::ofstream(file) << before;
    for (int run = 0; run < 3; ++run) rememberSettings(file, {true, 2});
    EXPECT_EQ(contentsOf(file), after) << before;
    SettingsRead read = readSettings(file);
    EXPECT_TRUE(read.settings.fullscreen) << before;
    EXPECT_EQ(read.settings.windowScale, 2) << before;
  }
}

TEST_F(SettingsWriterTest, AReadOnlyFileIsLeftAlone) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "scale = 2\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_EQ(refusalOf(file),
            "cannot write " + file.string() + ": it is read-only, and is left as it is");
  EXPECT_EQ(contentsOf(file), "scale = 2\n");
}

// A file in UTF-16 (with its byte order mark or without), or in an 8-bit code page, is not
// the game's to read line by line, nor to add UTF-8 lines to.
TEST_F(SettingsWriterTest, AFileNotInUtf8IsNeverWrittenAndOnlyACodePageIsRead) {
  std::filesystem::create_directories(file.parent_path());
  using namespace std::string_literals;
  const std::string refused =
      ": cannot be read (it is not UTF-8 text); the settings are the "
      "defaults and the file is left as it is";
  Settings scaled;
  scaled.windowScale = 2;
  const struct {
    std::string contents;
    Settings settings;
    std::string warning;
  } cases[] = {
      {"\xFF\xFEs\0c\0a\0l\0e\0 \0=\0 \0\x32\0\r\0\n\0"s, {}, refused},
      {"\0s\0c\0a\0l\0e\0=\0\x32\0\n"s, {}, refused},
      {"# caf\xE9\nscale = 2\n"s, scaled,
       ": it is not UTF-8 text; its settings count, and the file is left as it is"},
  };
  for (const auto& [contents, settings, warning] : cases) {
    std::ofstream(file, std::ios::binary) << contents;
    const SettingsRead read = readSettings(file);
    EXPECT_EQ(read.settings, settings);
    EXPECT_FALSE(read.readable);
    EXPECT_EQ(read.warnings, std::vector<std::string>{file.string() + warning});
    EXPECT_EQ(refusalOf(file),
              "cannot write " + file.string() + ": it is not UTF-8 text, and is left as it is");
    EXPECT_EQ(contentsOf(file), contents);
  }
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
