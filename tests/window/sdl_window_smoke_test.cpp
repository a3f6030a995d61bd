// The real program in a real window, on a virtual X display with silent sound: keys typed
// into the window, the window closed as its close button would, the program seen from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/readers/file_contents.h"
#include "support/readers/gif_reader.h"
#include "support/readers/names_in.h"
#include "support/readers/png_reader.h"
#include "support/runs/script_with_shots.h"
#include "support/runs/window_session.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

using test_support::TemporaryDirectory;

// Every run's home is its test's folder: nothing is read from the settings of whoever runs the
// tests, and nothing is remembered into them.
#define OWN_HOME "HOME=\"$PWD\" XDG_CONFIG_HOME=\"$PWD/config\" "

int exitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program with the files it writes limited to less than any picture or animation of the
// window (ulimit -f, in the shell's blocks), as a full disk would stop them.
const std::string kSmallFilesProgram =
    "sh -c 'ulimit -f 2 && exec \"$0\" \"$@\"' " CRUNCHLET_BINARY;

// The first reads of a level at speed 4 as the level bot played it, the screen taken at
// several of them.
constexpr const char* kLevelStart =
    "1 key 4\n2 key Space\n3 key Space\n13 key Left\n23 key Up\n30 shot a.png\n83 key Left\n"
    "93 key Up\n113 key Left\n140 shot b.png\n173 key Down\n203 key Up\n233 key Right\n"
    "243 key Left\n250 shot c.png\n253 key Down\n293 key Right\n303 key Down\n333 key Left\n"
    "340 shot d.png\n343 key Down\n383 key Right\n403 key Up\n443 key Down\n450 shot e.png\n"
    "450 end\n";

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = test_support::missingForWindowSession({.windowManager = true});
    if (!missing.empty()) GTEST_SKIP() << missing;
  }

  // Starts the program (by default the one built) with `arguments` in a window, its standard
  // error sent as `errors` says, lets `player` act on it (see runWindowSession) and returns
  // the program's exit status. A run that hangs is stopped after a minute and fails.
  int play(const std::string& arguments, const std::string& player,
           const test_support::WindowSession& session = {},
           const std::string& program = CRUNCHLET_BINARY,
           const std::string& errors = "2>crunchlet.stderr") {
    return test_support::runWindowSession(directory.path(), session,
                                          program + " " + arguments + " " + errors, player);
  }
  std::string file(const std::string& name) { return contentsOf(directory.path() / name); }
  // The hidden names in the folder but the session's own script and display number: what the
  // program left beside the names of its files.
  std::vector<std::string> leftBeside() {
    std::vector<std::string> hidden;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      const std::string name = entry.path().filename().string();
      if (name[0] == '.' && name != ".window-session.sh" && name != ".display") {
        hidden.push_back(name);
      }
    }
    return hidden;
  }

  // Writes the level-start script as run.keys and takes its shots headless, in headless/.
  void shootHeadless() {
    std::ofstream(directory.path() / "run.keys") << kLevelStart;
    ASSERT_EQ(
        std::system(("cd '" + directory.path().string() + "' && mkdir headless && cd headless && " +
                     CRUNCHLET_BINARY + " --headless --script ../run.keys")
                        .c_str()),
        0);
  }
  // A recording with a shot replayed.png at the read of its end line, its last.
  static std::string shotAtItsEnd(std::string recording) {
    const std::size_t endLine = recording.rfind('\n', recording.size() - 2) + 1;
    const std::string endRead = recording.substr(endLine, recording.find(' ', endLine) - endLine);
    recording.insert(endLine, endRead + " shot replayed.png\n");
    return recording;
  }
  // Replays `script` headless in the test's folder, where its shot replayed.png must be the
  // picture F12 saved as crunchlet-0001.png, every pixel and palette entry.
  void expectReplayedAsShown(const std::string& script) {
    std::ofstream(directory.path() / "replay.keys") << script;
    const std::string command = "cd '" + directory.path().string() + "' && " + CRUNCHLET_BINARY +
                                " --headless --script replay.keys";
    ASSERT_EQ(exitStatusOf(std::system(command.c_str())), 0) << script;
    const test_support::PngContents shown =
        test_support::readPng((directory.path() / "crunchlet-0001.png").string());
    const test_support::PngContents replayed =
        test_support::readPng((directory.path() / "replayed.png").string());
    EXPECT_TRUE(replayed.pixels == shown.pixels);
    EXPECT_EQ(replayed.palette, shown.palette);
  }
  // The window's run of the level-start script took the headless run's shots, pixel for pixel.
  void expectShotsAsHeadless() {
    for (const char* shot : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
      EXPECT_TRUE(file(shot) == file(std::string("headless/") + shot)) << shot;
      EXPECT_FALSE(file(shot).empty()) << shot;
    }
  }

  TemporaryDirectory directory;
};

const test_support::WindowSession kUnderAWindowManager{.windowManager = true};

TEST_F(WindowSmoke, TypedKeysReachTheGamesReads) {
  // The menu ignores the arrow and takes the digit; the recording shows what the reads got.
  EXPECT_EQ(play("--record run.keys",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key 1; await \".run.keys.*\" "
                 "\"key 1\"; "
                 "poke close 2>/dev/null"),
            0)
      << file("crunchlet.stderr");
  EXPECT_NE(file("run.keys").find("1 key Up\n2 key 1\n"), std::string::npos) << file("run.keys");
  EXPECT_EQ(file("crunchlet.stderr"), "");
}

// Made with the flags its renderer needs, the window is never made again, and it appears once.
TEST_F(WindowSmoke, OneWindowIsShownOnce) {
  // With the renderer SDL picks for itself, not the software one the other tests use.
  const std::string watchedProgram =
      "poke windows >windows.txt & watcher=$!; await windows.txt ready; " CRUNCHLET_BINARY;
  EXPECT_EQ(play("", "poke key 1; sleep 1; poke close; wait $watcher", {.softwareRenderer = false},
                 watchedProgram),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("windows.txt"), "ready\nshown 1 titled 1\n");
}

TEST_F(WindowSmoke, ClosingTheWindowWhileTheGameWaitsEndsTheRun) {
  EXPECT_EQ(play("--record run.keys", "poke close"), 0) << file("crunchlet.stderr");
  // A replay of the recording stops where the player left.
  const std::string recording = file("run.keys");
  EXPECT_TRUE(recording.ends_with("\n1 end\n")) << recording;
}

TEST_F(WindowSmoke, F12SavesTheShownPicture) {
  EXPECT_EQ(
      play("--record run.keys",
           "poke key Up; await \".run.keys.*\" \"key Up\"; poke key F12; "
           "await crunchlet.stderr crunchlet-0001.png; "
           "pokeTitled \"Crunchlet - saved crunchlet-0001.png\" capture titled.ppm; poke close"),
      0)
      << file("crunchlet.stderr");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "titled.ppm")) << "the title named it";
  // Into the pictures folder's crunchlet folder, made for it.
  test_support::PngContents shot = test_support::readPng(
      (directory.path() / "Pictures" / "crunchlet" / "crunchlet-0001.png").string());
  EXPECT_EQ(shot.width, 320u);
  EXPECT_EQ(shot.height, 200u);
  // The menu's lettering.
  EXPECT_NE(std::count(shot.pixels.begin(), shot.pixels.end(), 255), 0);
}

TEST_F(WindowSmoke, CtrlF12RecordsAnAnimationWhileTheTitleSaysSo) {
  // The second press finds the window by the title the first one gave it.
  EXPECT_EQ(
      play("--record run.keys --screenshot-folder .",
           "poke key Up; await \".run.keys.*\" \"key Up\"; poke key ctrl+F12; "
           "pokeTitled \"Crunchlet - recording crunchlet-0001.gif (Ctrl+F12 stops)\" key ctrl+F12; "
           "await crunchlet.stderr \"animation crunchlet-0001.gif\"; poke close"),
      0)
      << file("crunchlet.stderr");
  const test_support::GifContents gif =
      test_support::readGif((directory.path() / "crunchlet-0001.gif").string());
  ASSERT_FALSE(gif.frames.empty());
  EXPECT_EQ(gif.width, 320);
  // The menu's lettering, and no key but the arrow reached the game.
  EXPECT_NE(std::count(gif.frames[0].canvas.begin(), gif.frames[0].canvas.end(), 255), 0);
  EXPECT_TRUE(file("run.keys").ends_with("\n1 key Up\n2 end\n")) << file("run.keys");
}

// Past the file-size limit, as on a full disk, F12 says why it saved nothing, and leaves
// neither the picture's name taken nor a part of it beside.
TEST_F(WindowSmoke, F12PastTheFileSizeLimitSavesNothingAndSaysWhy) {
  EXPECT_EQ(play("--screenshot-folder .",
                 "poke key F12; await crunchlet.stderr \"File too large\"; poke close", {},
                 kSmallFilesProgram),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("crunchlet.stderr"),
            "crunchlet: cannot write the picture ./crunchlet-0001.png: File too large\n");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "crunchlet-0001.png"));
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// An animation that meets the file-size limit, as on a full disk, is over, as it is written
// while a script plays or as it is finished on the still menu: the player is told why,
// neither it nor its name is left, and the game plays on until the window is closed, where
// the recording is put in place with its end.
TEST_F(WindowSmoke, AnAnimationPastTheFileSizeLimitEndsAndTheGamePlaysOn) {
  const std::string failure =
      "no room for the animation: cannot write ./crunchlet-0001.gif: File too large";
  struct Started {
    const char* where;
    const char* arguments;
    const char* player;  // up to where the animation fails
  };
  const Started cases[] = {
      {"in play", "--script level.keys", "poke key ctrl+F12"},
      {"on the menu", "", "poke key ctrl+F12; pokeTitled \"Crunchlet - recording\" key ctrl+F12"},
  };
  for (const Started& started : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      std::filesystem::remove_all(entry.path());
    }
    std::ofstream(directory.path() / "level.keys") << "1 key 4\n2 key Space\n3 key Space\n";
    EXPECT_EQ(play(std::string(started.arguments) + " --record played.keys --screenshot-folder .",
                   std::string(started.player) + "; await crunchlet.stderr \"" + failure +
                       "\"; poke close",
                   {}, kSmallFilesProgram),
              0)
        << started.where << ": " << file("crunchlet.stderr");
    EXPECT_EQ(file("crunchlet.stderr"), "crunchlet: " + failure + "\n") << started.where;
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "crunchlet-0001.gif")) << started.where;
    EXPECT_EQ(leftBeside(), std::vector<std::string>{}) << started.where;
    EXPECT_TRUE(file("played.keys").ends_with(" end\n"))
        << started.where << ": " << file("played.keys");
  }
}

// A recording that meets the file-size limit, as on a full disk, ends the run with the reason,
// and is put in place up to its last whole line: nothing is left hidden.
TEST_F(WindowSmoke, ARecordingPastTheFileSizeLimitIsPlacedUpToItsLastWholeLine) {
  std::string script;
  for (int read = 1; read <= 300; ++read) script += std::to_string(read) + " key Up\n";
  std::ofstream(directory.path() / "menu.keys") << script;
  EXPECT_EQ(play("--script menu.keys --record run.keys", "true", {}, kSmallFilesProgram), 1);
  EXPECT_EQ(file("crunchlet.stderr"),
            "crunchlet: cannot write the key script run.keys: File too large\n");
  const std::string recording = file("run.keys");
  EXPECT_TRUE(recording.starts_with("# crunchlet key script") && recording.ends_with(" key Up\n") &&
              script.starts_with(recording.substr(recording.find('\n') + 1)))
      << recording;
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// A recording with room for its keys but none for the end the closed window gives it is
// placed with its keys all the same.
TEST_F(WindowSmoke, ARecordingWithNoRoomForItsEndIsPlacedWithItsKeys) {
  const std::string keys = "1 key Up\n2 key Up\n3 key Up\n";
  std::ofstream(directory.path() / "menu.keys") << keys;
  const std::string recorded =
      "# crunchlet key script (format 1), recorded by crunchlet " CRUNCHLET_VERSION "\n" + keys;
  // In bytes, where the shell's limit counts blocks.
  const std::string limited =
      "prlimit --fsize=" + std::to_string(recorded.size()) + " " CRUNCHLET_BINARY;
  EXPECT_EQ(play("--script menu.keys --record run.keys",
                 "pokeTitled \"Crunchlet - script ran out\" close", {}, limited),
            1);
  EXPECT_EQ(file("crunchlet.stderr"),
            "crunchlet: cannot write the key script run.keys: File too large\n");
  EXPECT_EQ(file("run.keys"), recorded);
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// Both keys say what could not be made and why, each as itself, in the title and on standard
// error alike.
TEST_F(WindowSmoke, AScreenshotFolderThatCannotBeMadeIsToldInTheGamesOwnWords) {
  std::ofstream(directory.path() / "blocked") << "a file, not a folder\n";
  const std::string why = "cannot make the folder blocked/shots: Not a directory";
  EXPECT_EQ(play("--screenshot-folder blocked/shots",
                 "poke key F12; await crunchlet.stderr \"no screenshot\"; poke key ctrl+F12; "
                 "pokeTitled \"Crunchlet - no animation: " +
                     why + "\" name >title.txt; poke close"),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("crunchlet.stderr"),
            "crunchlet: no screenshot: " + why + "\ncrunchlet: no animation: " + why + "\n");
  EXPECT_EQ(file("title.txt"), "Crunchlet - no animation: " + why + "\n");
}

// A replay watched up to where its script runs out is played on from there: the title says
// so, and a recording made meanwhile holds the script's keys, then the player's.
TEST_F(WindowSmoke, AScriptThatRunsOutHandsTheGameToThePlayersKeys) {
  std::ofstream(directory.path() / "run.keys") << "1 key 4\n";
  EXPECT_EQ(play("--script run.keys --record played.keys",
                 "pokeTitled \"Crunchlet - script ran out: your keys play on\" name "
                 ">title.txt; poke key space; await \".played.keys.*\" \"key Space\"; poke close"),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("title.txt"), "Crunchlet - script ran out: your keys play on\n");
  const std::string recording = file("played.keys");
  EXPECT_TRUE(recording.find("\n1 key 4\n") != std::string::npos &&
              recording.find(" key Space\n") > recording.find("\n1 key 4\n") &&
              recording.ends_with(" end\n"))
      << recording;
}

TEST_F(WindowSmoke, AKeyScriptPlaysTheGameInTheWindow) {
  std::ofstream(directory.path() / "run.keys") << "1 shot menu.png\n1 key 1\n2 end\n";
  EXPECT_EQ(play("--script run.keys", "true"), 0) << file("crunchlet.stderr");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "menu.png"));
}

// A replay plays as it was recorded whatever the settings say: the game whose ghost leaves a
// bar, with the ghost-trail mend from its script's fix line and the settings saying no, draws
// in the window the pictures it draws headless, and a recording made on the way keeps the fix
// line; without the line, and the settings saying yes, the bar is there. A game from the
// keyboard takes the mend from the settings, and its recording says so.
TEST_F(WindowSmoke, AGameWithTheGhostTrailMendReplaysInTheWindowAsHeadless) {
  const std::string asPlayed = test_support::scriptWithShots(
      test_support::contentsOf(CRUNCHLET_TEST_DATA "/replays/ghost-trail.keys"),
      {{40, "a.png"}, {90, "b.png"}, {117, "c.png"}, {118, "d.png"}});
  std::ofstream(directory.path() / "mended.keys") << "0 fix ghost-trails\n" << asPlayed;
  std::ofstream(directory.path() / "as-played.keys") << asPlayed;
  std::ofstream(directory.path() / "yes.ini") << "fix-ghost-trails = yes\n";
  std::ofstream(directory.path() / "no.ini") << "fix-ghost-trails = no\n";
  ASSERT_EQ(
      std::system(("cd '" + directory.path().string() + "' && mkdir headless && cd headless && " +
                   CRUNCHLET_BINARY + " --headless --script ../mended.keys")
                      .c_str()),
      0);

  EXPECT_EQ(play("--config no.ini --script mended.keys --record again.keys", "true"), 0)
      << file("crunchlet.stderr");
  for (const char* shot : {"a.png", "b.png", "c.png", "d.png"}) {
    EXPECT_FALSE(file(shot).empty()) << shot;
    EXPECT_TRUE(file(shot) == file(std::string("headless/") + shot)) << shot;
  }
  EXPECT_NE(file("again.keys").find("\n0 fix ghost-trails\n1 key 6\n"), std::string::npos)
      << file("again.keys");

  EXPECT_EQ(play("--config yes.ini --script as-played.keys", "true"), 0)
      << file("crunchlet.stderr");
  const test_support::PngContents bar =
      test_support::readPng(CRUNCHLET_TEST_DATA "/replays/ghost-trail/bar.png");
  EXPECT_TRUE(test_support::readPng((directory.path() / "d.png").string()).pixels == bar.pixels);

  EXPECT_EQ(play("--config yes.ini --record keyboard.keys",
                 "poke key 1; await \".keyboard.keys.*\" \"key 1\"; poke close"),
            0)
      << file("crunchlet.stderr");
  EXPECT_NE(file("keyboard.keys").find("\n0 fix ghost-trails\n1 key 1\n"), std::string::npos)
      << file("keyboard.keys");
}

TEST_F(WindowSmoke, APausedRunShowsAtEveryReadWhatAnUnpausedOneShows) {
  ASSERT_NO_FATAL_FAILURE(shootHeadless());
  // Paused by the Pause key and again by losing the keyboard; the title says so both times.
  EXPECT_EQ(play("--script run.keys",
                 "await a.png \"\"; "
                 "poke key Pause; pokeTitled \"Crunchlet - paused\" capture p.ppm; "
                 "sleep 1; poke key Pause; sleep 0.5; poke unfocus; "
                 "pokeTitled \"Crunchlet - paused\" capture q.ppm; sleep 1; poke key Shift_L"),
            0)
      << file("crunchlet.stderr");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "p.ppm"));
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "q.ppm"));
  expectShotsAsHeadless();
}

// The key lines of a script, in order.
std::string keyLines(const std::string& script) {
  std::istringstream lines(script);
  std::string keys;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("#") && line.find(" key ") != std::string::npos) keys += line + "\n";
  }
  return keys;
}

// Shown a frame or two ahead of itself, the game in the window takes its shots of the game as
// it stands at their reads, as headless, and records the keys it read there, as without.
TEST_F(WindowSmoke, AReplayShownAheadShootsAndRecordsTheGameAsItStands) {
  ASSERT_NO_FATAL_FAILURE(shootHeadless());
  for (const std::string frames : {"1", "2"}) {
    const std::string recording = "ahead-" + frames + ".keys";
    EXPECT_EQ(play("--script run.keys --run-ahead " + frames + " --record " + recording, "true"), 0)
        << file("crunchlet.stderr");
    expectShotsAsHeadless();
    EXPECT_EQ(keyLines(file(recording)), keyLines(kLevelStart)) << file(recording);
    EXPECT_EQ(file("crunchlet.stderr"), "");
  }
}

struct InactiveCase {
  const char* name;
  const char* arguments;
  const char* settings;  // the settings file's text, if any
  bool pauses;
};

void PrintTo(const InactiveCase& test, std::ostream* out) {
  *out << test.name;
}

class WindowSmokeMinimised : public WindowSmoke,
                             public ::testing::WithParamInterface<InactiveCase> {};

// Minimised after its first shot, a run that pauses stands still with the title saying so
// until it is restored; one that does not pause plays to its end while minimised. Either way
// it shows at every read what a headless run shows.
TEST_P(WindowSmokeMinimised, PausesUnlessToldNotTo) {
  const InactiveCase& test = GetParam();
  ASSERT_NO_FATAL_FAILURE(shootHeadless());
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  std::ofstream(directory.path() / "config" / "crunchlet" / "crunchlet.ini") << test.settings;
  const std::string whileMinimised =
      test.pauses ? "pokeTitled \"Crunchlet - paused\" name >minimised.txt; ls *.png >paused.txt; "
                    "sleep 2; ls *.png >shots.txt; poke restore"
                  : "poke name >minimised.txt";
  EXPECT_EQ(play(std::string("--script run.keys ") + test.arguments,
                 "await a.png \"\"; poke minimise; " + whileMinimised, kUnderAWindowManager),
            0)
      << file("crunchlet.stderr");
  // The title says where the replay stands, and whether it is paused.
  EXPECT_TRUE(file("minimised.txt")
                  .starts_with(test.pauses ? "Crunchlet - paused, read " : "Crunchlet - read "))
      << file("minimised.txt");
  EXPECT_TRUE(file("minimised.txt").ends_with(" of 450\n")) << file("minimised.txt");
  // Listed only by a paused run, once it was paused and two seconds into its pause: the game
  // may have taken a shot or two between the first and the pause, but none while paused.
  EXPECT_EQ(file("shots.txt"), file("paused.txt")) << "the game went on while paused";
  EXPECT_EQ(file("shots.txt").starts_with("a.png\n"), test.pauses) << file("shots.txt");
  expectShotsAsHeadless();
}

INSTANTIATE_TEST_SUITE_P(WindowSmoke, WindowSmokeMinimised,
                         ::testing::Values(InactiveCase{"ByDefault", "", "", true},
                                           InactiveCase{"OffByTheOption",
                                                        "--pause-when-inactive no", "", false},
                                           InactiveCase{"OffByTheSettingsFile", "",
                                                        "pause-when-inactive = no\n", false}),
                         test_support::byName);

// The cursor shows while the mouse moves over the window and goes once it has rested; in full
// screen it never shows.
TEST_F(WindowSmoke, TheCursorShowsOnlyWhileTheMouseMovesInTheWindow) {
  const std::string player =
      // Moves until the cursor shows, and notes what it last was.
      "wiggle() { i=0; until poke point; c=$(poke cursor); [ \"$c\" = shown ]; do i=$((i+1)); "
      "[ $i -gt 1200 ] && break; done; echo \"$c\" >>cursor.txt; }; "
      "still() { for i in 1 2 3 4 5; do poke point; done; poke cursor >>cursor.txt; }; "
      "rest() { awaitPoke hidden cursor; poke cursor >>cursor.txt; }; "
      "wiggle; rest; poke key F11; awaitPoke '^0 0 1024 768 ' geometry; still; poke key F11; "
      "wiggle; poke close";
  EXPECT_EQ(play("", player, kUnderAWindowManager), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("cursor.txt"), "shown\nhidden\nhidden\nshown\n");
}

TEST_F(WindowSmoke, KeysPressedWhilePausedNeverReachTheGame) {
  EXPECT_EQ(play("--record run.keys",
                 "poke key Pause; poke key 1; poke key Up; poke key Pause; poke key 2; "
                 "await \".run.keys.*\" \"key 2\"; poke close"),
            0)
      << file("crunchlet.stderr");
  const std::string recording = file("run.keys");
  EXPECT_NE(recording.find("\n1 key 2\n"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("key 1"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("key Up"), std::string::npos) << recording;
}

// A key held into a pause stops repeating there and does not start again once the pause ends,
// even with no key pressed during it.
TEST_F(WindowSmoke, AKeyHeldThroughAPauseNeverRepeatsAfterIt) {
  EXPECT_EQ(play("--record run.keys",
                 "lefts() { cat .run.keys.* 2>/dev/null | grep -c 'key Left'; }; "
                 "poke hold Left; i=0; until [ \"$(lefts)\" -ge 3 ]; do i=$((i+1)); "
                 "[ $i -gt 1200 ] && exit 1; sleep 0.1; done; "
                 "poke key Pause; pokeTitled \"Crunchlet - paused\" name >/dev/null; "
                 "lefts >held.txt; poke key Pause; awaitPoke '^Crunchlet$' name; "
                 // Long past the keyboard's repeat delay: the old rule repeated ten times a
                 // second from here. A slow machine only makes the check easier to pass.
                 "sleep 2; poke letgo Left; poke key 2; await \".run.keys.*\" \"key 2\"; "
                 "poke close"),
            0)
      << file("crunchlet.stderr");
  const std::string recording = file("run.keys");
  long lefts = 0;
  for (std::size_t at = recording.find("key Left"); at != std::string::npos;
       at = recording.find("key Left", at + 1))
    ++lefts;
  // One may have waited in the game's queue as the pause began.
  EXPECT_LE(lefts, std::stol(file("held.txt")) + 1) << recording;
}

struct FirstWindowCase {
  const char* arguments;
  const char* settings;  // the settings file's text, if any
  int width;
  int height;
  const char* warning;  // on standard error, if any
};

// On the 1024 x 768 display the window opens whole, title bar and all, whatever scale the
// options or the settings ask for; square pixels open it 16:10.
TEST_F(WindowSmoke, TheFirstWindowFitsTheDisplayInItsShape) {
  const FirstWindowCase cases[] = {
      {"--scale 5", "", 960, 720,
       "crunchlet: a window of scale 5 (1600 x 1200) is larger than the display's 1024 x 768; "
       "it opens at scale 3 (960 x 720)\n"},
      {"", "scale = 7\n", 960, 720,
       "crunchlet: a window of scale 7 (2240 x 1680) is larger than the display's 1024 x 768; "
       "it opens at scale 3 (960 x 720)\n"},
      {"--scale 2", "", 640, 480, ""},
      {"--aspect square", "", 640, 400, ""},
      {"--aspect square --scale 3", "", 960, 600, ""},
  };
  for (const FirstWindowCase& test : cases) {
    std::filesystem::remove_all(directory.path() / "config");
    std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
    std::ofstream(directory.path() / "config" / "crunchlet" / "crunchlet.ini") << test.settings;
    EXPECT_EQ(play(test.arguments, "poke geometry >geometry.txt; poke close", kUnderAWindowManager),
              0)
        << test.arguments << ": " << file("crunchlet.stderr");
    EXPECT_EQ(file("crunchlet.stderr"), test.warning) << test.arguments;
    std::istringstream geometry(file("geometry.txt"));
    int x = -1, y = -1, width = 0, height = 0, screenWidth = 0, screenHeight = 0;
    std::string in;
    geometry >> x >> y >> width >> height >> in >> screenWidth >> screenHeight;
    EXPECT_EQ(width, test.width) << test.arguments;
    EXPECT_EQ(height, test.height) << test.arguments;
    EXPECT_TRUE(x >= 0 && y > 0 && x + width <= screenWidth && y + height <= screenHeight)
        << test.arguments << ": " << file("geometry.txt");
  }
}

TEST_F(WindowSmoke, ABadSettingsLineIsOneWarningAndTheWindowIsRememberedBesideIt) {
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  std::ofstream(directory.path() / "config" / "crunchlet" / "crunchlet.ini")
      << "volume = loud\nscaling = integer\n";
  EXPECT_EQ(play("", "poke key F11; poke close"), 0) << file("crunchlet.stderr");
  const std::string warnings = file("crunchlet.stderr");
  EXPECT_EQ(warnings,
            "crunchlet: " + (directory.path() / "config/crunchlet/crunchlet.ini").string() +
                ":1: 'volume' must be a whole number from 0 to 100; the line is passed over\n");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"),
            "volume = loud\nscaling = integer\nfullscreen = yes\n");
}

// An option given for one run lasts for that run: with nothing changed in the window, the
// settings file is left as it is, or not made.
TEST_F(WindowSmoke, AnOptionIsNeverRemembered) {
  EXPECT_EQ(play("--scale 1 --fullscreen", "sleep 0.5; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "config"));
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  std::ofstream(directory.path() / "config" / "crunchlet" / "crunchlet.ini") << "scale = 2\n";
  EXPECT_EQ(play("--scale 1 --fullscreen", "sleep 0.5; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "scale = 2\n");
  EXPECT_EQ(file("crunchlet.stderr"), "");
}

TEST_F(WindowSmoke, FullScreenIsRememberedWhenThePlayerChangesIt) {
  EXPECT_EQ(play("--scale 2", "poke key F11; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "fullscreen = yes\n");
  // The next run starts in it; leaving it is remembered in turn.
  EXPECT_EQ(play("", "poke key F11; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "fullscreen = no\n");
}

TEST_F(WindowSmoke, ASettingsFileThatCannotBeWrittenIsOneWarningAndTheRunEndsWell) {
  std::ofstream(directory.path() / "blocked") << "a file, not a folder\n";
  EXPECT_EQ(play("--config blocked/crunchlet.ini", "poke key F11; poke close"), 0)
      << file("crunchlet.stderr");
  EXPECT_NE(file("crunchlet.stderr").find("crunchlet: the window is not remembered: "),
            std::string::npos)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("blocked"), "a file, not a folder\n");
}

// The file is the player's: a link to it stays a link, its mode, line ends, section and other
// lines stay, and its values are written where they are read back, once.
TEST_F(WindowSmoke, TheSettingsFileIsWrittenBackAsThePlayerKeepsIt) {
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  std::filesystem::create_directories(directory.path() / "dotfiles");
  std::ofstream(directory.path() / "dotfiles" / "crunchlet.ini")
      << "[Crunchlet]\r\nVolume = 5\r\n[other]\r\nscale = 9\r\n";
  std::filesystem::permissions(
      directory.path() / "dotfiles" / "crunchlet.ini",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("../../dotfiles/crunchlet.ini",
                                  directory.path() / "config" / "crunchlet" / "crunchlet.ini");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(play("", "poke key F11; poke close"), 0) << file("crunchlet.stderr");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "config/crunchlet/crunchlet.ini"));
  EXPECT_EQ(file("dotfiles/crunchlet.ini"),
            "[Crunchlet]\r\nVolume = 5\r\nfullscreen = no\r\n[other]\r\nscale = 9\r\n");
  EXPECT_EQ(std::filesystem::status(directory.path() / "dotfiles" / "crunchlet.ini").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Nothing is left beside it but the lock that runs writing it take turns on.
  EXPECT_EQ(test_support::namesIn(directory.path() / "dotfiles"),
            (std::set<std::string>{"crunchlet.ini", ".crunchlet.ini.lock"}));

  std::filesystem::permissions(directory.path() / "dotfiles" / "crunchlet.ini",
                               std::filesystem::perms::owner_read);
  EXPECT_EQ(play("", "poke key F11; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_NE(file("crunchlet.stderr").find("it is read-only, and is left as it is"),
            std::string::npos)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("dotfiles/crunchlet.ini"),
            "[Crunchlet]\r\nVolume = 5\r\nfullscreen = no\r\n[other]\r\nscale = 9\r\n");
}

// Controller mappings that are a FIFO (or a device) are passed over with a warning instead of
// stalling the game before its window opens, whichever names them.
TEST_F(WindowSmoke, MappingsThatAreNoPlainFileNeverStallTheGame) {
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  ASSERT_EQ(mkfifo((directory.path() / "pads.fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((directory.path() / "config/crunchlet/gamecontrollerdb.txt").c_str(), 0600), 0);
  EXPECT_EQ(play("", "poke close", {},
                 std::string("SDL_GAMECONTROLLERCONFIG_FILE=pads.fifo ") + CRUNCHLET_BINARY),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("crunchlet.stderr"),
            "crunchlet: pads.fifo: no controller mappings read: it is not a plain file\n"
            "crunchlet: " +
                (directory.path() / "config/crunchlet/gamecontrollerdb.txt").string() +
                ": no controller mappings read: it is not a plain file\n");
}

// A settings file that could not be read (a link to a drive not mounted, one past the limit)
// is the player's: warned of, and never replaced by the window's values.
TEST_F(WindowSmoke, ASettingsFileThatCouldNotBeReadIsNeverWrittenOver) {
  std::filesystem::create_symlink(directory.path() / "unmounted" / "crunchlet.ini",
                                  directory.path() / "dangling.ini");
  std::ofstream(directory.path() / "huge.ini") << std::string((1 << 20) + 1, '#');
  for (const char* settings : {"dangling.ini", "huge.ini"}) {
    EXPECT_EQ(play(std::string("--config ") + settings, "poke key F11; poke close"), 0)
        << file("crunchlet.stderr");
    EXPECT_NE(file("crunchlet.stderr").find("cannot be read"), std::string::npos)
        << file("crunchlet.stderr");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "dangling.ini"));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "unmounted"));
  EXPECT_EQ(file("huge.ini"), std::string((1 << 20) + 1, '#'));
}

// A game played in the window and closed there replays headless to the screen it was closed
// on: the recording's end stands at the read the window left.
TEST_F(WindowSmoke, ARecordingReplaysToTheScreenItWasClosedOn) {
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key F12; "
                 "await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  expectReplayedAsShown(shotAtItsEnd(file("run.keys")));
}

// Shown a frame ahead of itself, the game's screenshot is of the game as it stands, the
// picture its recording replays to where it stands, not the one the window shows ahead of it:
// paused on the title page, where the banner moves a step a read, and closed.
TEST_F(WindowSmoke, AScreenshotShownAheadIsOfTheGameAsItStands) {
  std::ofstream(directory.path() / "title.keys") << "1 key 4\n30 shot bouncing.png\n";
  EXPECT_EQ(play("--script title.keys --run-ahead 1 --record run.keys --screenshot-folder .",
                 "pokeTitled \"Crunchlet - script ran out\" name >/dev/null; poke key Pause; "
                 "poke key F12; await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  expectReplayedAsShown(shotAtItsEnd(file("run.keys")));
}

// Held during a replay, the rewind takes the window back with the title saying so; let go, the
// replay plays on from there and takes its shots again as headless takes them. A recording made
// meanwhile holds the same game, replays to the same pictures and says it was rewound.
TEST_F(WindowSmoke, AReplayRewoundInTheWindowShowsWhatHeadlessShows) {
  ASSERT_NO_FATAL_FAILURE(shootHeadless());
  EXPECT_EQ(play("--script run.keys --record played.keys",
                 "await c.png \"\"; poke hold ctrl+r; "
                 "pokeTitled \"Crunchlet - rewinding\" name >rewinding.txt; sleep 1; "
                 "poke letgo ctrl+r"),
            0)
      << file("crunchlet.stderr");
  EXPECT_TRUE(file("rewinding.txt").starts_with("Crunchlet - rewinding, read "))
      << file("rewinding.txt");
  expectShotsAsHeadless();
  const std::string recording = file("played.keys");
  EXPECT_NE(recording.find("\n# rewound 1 time, loaded 0 saves\n"), std::string::npos) << recording;
  std::filesystem::create_directory(directory.path() / "again");
  std::ofstream(directory.path() / "again" / "played.keys") << test_support::scriptWithShots(
      recording + "450 end\n", {{250, "c.png"}, {340, "d.png"}, {450, "e.png"}});
  ASSERT_EQ(std::system(("cd '" + (directory.path() / "again").string() + "' && " +
                         CRUNCHLET_BINARY + " --headless --script played.keys")
                            .c_str()),
            0);
  for (const char* shot : {"c.png", "d.png", "e.png"}) {
    EXPECT_TRUE(file(std::string("again/") + shot) == file(std::string("headless/") + shot))
        << shot;
  }
}

// Saved at the speed menu, played on and loaded back: the save is a key script in the
// screenshot folder ended where it was saved, the window stands where it was saved, and the
// recording holds the game as finally played, says a save was loaded and replays to the screen
// the window showed. Started from the same save, the window stands there again.
TEST_F(WindowSmoke, ASaveLoadedInTheWindowStandsWhereItWasSaved) {
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key ctrl+s; "
                 "await crunchlet.stderr \"save \"; poke key 4; await \".run.keys.*\" \"key 4\"; "
                 "poke key ctrl+l; await crunchlet.stderr \"load \"; poke key F12; "
                 "await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  const std::string save = file("crunchlet-0001.keys");
  EXPECT_TRUE(save.starts_with("# crunchlet key script")) << save;
  EXPECT_TRUE(save.ends_with("\n1 key Up\n2 end\n")) << save;
  const std::string recording = file("run.keys");
  EXPECT_TRUE(recording.ends_with("\n# rewound 0 times, loaded 1 save\n1 key Up\n2 end\n"))
      << recording;
  ASSERT_NO_FATAL_FAILURE(expectReplayedAsShown("1 key Up\n2 shot replayed.png\n2 end\n"));
  const test_support::PngContents replayed =
      test_support::readPng((directory.path() / "replayed.png").string());

  EXPECT_EQ(play("--load crunchlet-0001.keys --record again.keys --screenshot-folder later",
                 "poke key F12; await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  EXPECT_TRUE(
      test_support::readPng((directory.path() / "later" / "crunchlet-0001.png").string()).pixels ==
      replayed.pixels);
  EXPECT_TRUE(file("again.keys").ends_with("\n# rewound 0 times, loaded 1 save\n1 key Up\n2 end\n"))
      << file("again.keys");
}

// The X server dying, or the window destroyed by another client, ends the program inside the
// display library; the recording still gets its end, the animation going on is finished, both
// are put in place, and the program ends with its one message and status 1: no crash, no
// sanitizer's report, nothing left beside.
TEST_F(WindowSmoke, ARecordingAndAnAnimationOutliveTheXServerAndTheWindow) {
  for (const char* loss : {"kill $xpid", "poke destroy"}) {
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      std::filesystem::remove_all(entry.path());
    }
    const int status =
        play("--record run.keys --screenshot-folder .",
             std::string("poke key 1; await \".run.keys.*\" \"key 1\"; poke key ctrl+F12; i=0; "
                         "until [ -s .crunchlet-0001.gif.* ] 2>/dev/null; do i=$((i+1)); "
                         "[ $i -gt 1200 ] && break; sleep 0.1; done; ") +
                 loss);
    EXPECT_EQ(status, 1) << loss << ": " << file("crunchlet.stderr");
    const std::string message = file("crunchlet.stderr");
    EXPECT_TRUE(message.starts_with("crunchlet: the ") &&
                message.ends_with("; the game ends here\n") &&
                std::count(message.begin(), message.end(), '\n') == 1)
        << loss << ": " << message;
    const std::string recording = file("run.keys");
    EXPECT_NE(recording.find("\n1 key 1\n"), std::string::npos) << loss << ": " << recording;
    EXPECT_TRUE(recording.ends_with(" end\n")) << loss << ": " << recording;
    EXPECT_FALSE(
        test_support::readGif((directory.path() / "crunchlet-0001.gif").string()).frames.empty())
        << loss;
    EXPECT_EQ(leftBeside(), std::vector<std::string>{}) << loss;
  }
}

// Made huge from outside, the window comes back to a size its renderer survives, and the game
// plays on in it. The renderer SDL picks by itself is the one that fell over, so none is named
// here. The window is made huge on the still speed menu: one present in flight while the
// display takes the vast size would make the software GL driver overrun its own buffer, which
// no program can see coming.
TEST_F(WindowSmoke, AHugeWindowSizeIsSurvived) {
  // Drawing the largest window by software takes long in a sanitized build on a busy machine:
  // the session may take nearly all the time the test has.
  EXPECT_EQ(
      play("",
           "poke resize 32767 32767; awaitPoke '^[-0-9]* [-0-9]* [0-9]\\{1,4\\} [0-9]\\{1,4\\} ' "
           "geometry; poke key 1; sleep 1; poke key Return; poke close",
           {.softwareRenderer = false, .timeoutSeconds = 290}),
      0)
      << file("crunchlet.stderr");
}

// A recording whose run ends by a signal still gets its end, so that its replay stops there.
TEST_F(WindowSmoke, HangUpAndQuitEndTheRunAsClosingDoes) {
  for (const char* signal : {"HUP", "QUIT"}) {
    std::filesystem::remove(directory.path() / "run.keys");
    EXPECT_EQ(play("--record run.keys", std::string("poke key 1; await \".run.keys.*\" \"key 1\"; "
                                                    "kill -") +
                                            signal + " $pid"),
              0)
        << signal << ": " << file("crunchlet.stderr");
    const std::string recording = file("run.keys");
    EXPECT_NE(recording.find("\n1 key 1\n"), std::string::npos) << signal << ": " << recording;
    EXPECT_TRUE(recording.ends_with(" end\n")) << signal << ": " << recording;
  }
}

// With standard error closed, no file the program opens may take its place and get its
// messages: the recording stays a key script.
TEST_F(WindowSmoke, AClosedStandardErrorNeverLandsInTheRecording) {
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "poke key 1; await \".run.keys.*\" \"key 1\"; poke key F12; "
                 "await crunchlet-0001.png \"\"; poke close",
                 {}, CRUNCHLET_BINARY, "2>&-"),
            0);
  const std::string recording = file("run.keys");
  EXPECT_EQ(recording.find("screenshot"), std::string::npos) << recording;
  EXPECT_TRUE(recording.ends_with(" end\n")) << recording;
}

// A reader of the messages that goes away (head -n1) never ends the game.
TEST_F(WindowSmoke, AMessageNoOneReadsNeverEndsTheGame) {
  ASSERT_EQ(mkfifo((directory.path() / "errors.fifo").c_str(), 0600), 0);
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "head -n1 <errors.fifo >first.txt & poke key 1; await \".run.keys.*\" \"key 1\"; "
                 "poke key F12; "
                 "await first.txt screenshot; poke key F12; await crunchlet-0002.png \"\"; "
                 "poke key F12; await crunchlet-0003.png \"\"; poke close",
                 {}, CRUNCHLET_BINARY, "2>errors.fifo"),
            0);
  EXPECT_TRUE(file("run.keys").ends_with(" end\n")) << file("run.keys");
}

TEST_F(WindowSmoke, TheWindowsClassIsTheDesktopEntrysWhateverTheProgramIsCalled) {
  const std::filesystem::path renamed = directory.path() / "renamed-game";
  std::filesystem::copy_file(CRUNCHLET_BINARY, renamed);
  EXPECT_EQ(play("", "poke class >class.txt; poke close", {}, renamed.string()), 0)
      << file("crunchlet.stderr");
  // StartupWMClass=crunchlet in crunchlet.desktop.
  EXPECT_EQ(file("class.txt"), "crunchlet crunchlet\n");
}

TEST(WindowlessRun, WithoutADisplayTheProgramPointsToHeadless) {
  TemporaryDirectory directory;
  const std::string command = "cd '" + directory.path().string() +
                              "' && " OWN_HOME
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              CRUNCHLET_BINARY + " 2>crunchlet.stderr";
  EXPECT_EQ(exitStatusOf(std::system(command.c_str())), 1);
  const std::string message = contentsOf(directory.path() / "crunchlet.stderr");
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// Before a window exists nothing is opened, and --record never touches a file that is there
// unless told to, nor the script it plays.
TEST(WindowlessRun, ARecordingNeverTouchesAFileThatIsThere) {
  struct Case {
    const char* arguments;
    const char* environment;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"--record k.keys --force", "DISPLAY=:9999", 1, "no display"},
      {"--record k.keys", "DISPLAY=:9999", 2,
       "crunchlet: k.keys exists; --record replaces a file only with --force\n"},
      {"--script k.keys --record k.keys --force", "DISPLAY=:9999", 2,
       "crunchlet: --record k.keys is the script given with --script\n"},
      {"--script k.keys --record ./k.keys --force", "DISPLAY=:9999", 2,
       "crunchlet: --record ./k.keys is the script given with --script\n"},
  };
  for (const Case& test : cases) {
    TemporaryDirectory directory;
    const std::string script = "1 key 4\n2 end\n";
    std::ofstream(directory.path() / "k.keys") << script;
    const std::string command = "cd '" + directory.path().string() + "' && " OWN_HOME "env " +
                                test.environment + " " + CRUNCHLET_BINARY + " " + test.arguments +
                                " 2>crunchlet.stderr";
    EXPECT_EQ(exitStatusOf(std::system(command.c_str())), test.status) << test.arguments;
    const std::string message = contentsOf(directory.path() / "crunchlet.stderr");
    EXPECT_NE(message.find(test.message), std::string::npos) << test.arguments << ": " << message;
    EXPECT_EQ(contentsOf(directory.path() / "k.keys"), script) << test.arguments;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2)
        << test.arguments << ": a file was left beside";
  }
}

}  // namespace
}  // namespace crunchlet
