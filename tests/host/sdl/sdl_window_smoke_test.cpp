// The real program in a real window, on a virtual X display with silent sound: keys typed
// into the window, the window closed as its close button would, the program seen from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/gif_reader.h"
#include "support/png_reader.h"
#include "support/script_with_shots.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;

// Waits (up to half a minute) until a file named by the pattern $1 holds the text $2. A
// recording is written beside its name until the run ends: `.run.keys.*` while it plays.
constexpr const char* kAwaitFunction =
    "await() { i=0; until cat $1 2>/dev/null | grep -q -- \"$2\"; do i=$((i+1)); "
    "[ $i -gt 300 ] && return 1; sleep 0.1; done; }; ";

// Every run's home is its test's folder: nothing is read from the settings of whoever runs the
// tests, and nothing is remembered into them.
#define OWN_HOME "HOME=\"$PWD\" XDG_CONFIG_HOME=\"$PWD/config\" "

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int exitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    if (std::string(X_WINDOW_POKE).empty()) GTEST_SKIP() << "built without the X test library";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  }

  // Starts the program (by default the one built) with `arguments` in a window, its standard
  // error sent as `errors` says, lets `player` (shell commands that may call poke and await,
  // and signal $pid) act on it, and returns the program's exit status. A run that hangs is
  // stopped after a minute and fails.
  int play(const std::string& arguments, const std::string& player,
           const std::string& program = CRUNCHLET_BINARY,
           const std::string& errors = "2>crunchlet.stderr") {
    const std::string session = std::string(kAwaitFunction) +
                                "poke() { " X_WINDOW_POKE " Crunchlet \"$@\"; }; " +
                                "pokeTitled() { " X_WINDOW_POKE " \"$@\"; }; " + program + " " +
                                arguments + " " + errors + " & pid=$!; " + player + "; wait $pid";
    // The display and message-bus libraries leave a little memory behind and are unloaded
    // before the leak check could name them, so a build with the address checks skips that
    // check for the windowed program alone.
    const std::string command = "cd '" + directory.path().string() +
                                "' && " OWN_HOME
                                "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                                "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                                "timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" +
                                session + "'";
    return exitStatusOf(std::system(command.c_str()));
  }
  std::string file(const std::string& name) { return contentsOf(directory.path() / name); }

  // Writes the level-start script as run.keys and takes its shots headless, in headless/.
  void shootHeadless() {
    std::ofstream(directory.path() / "run.keys") << kLevelStart;
    ASSERT_EQ(
        std::system(("cd '" + directory.path().string() + "' && mkdir headless && cd headless && " +
                     CRUNCHLET_BINARY + " --headless --script ../run.keys")
                        .c_str()),
        0);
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

// The program started under a window manager, for what only one can do: minimise, restore.
#define UNDER_A_WINDOW_MANAGER "openbox >/dev/null 2>&1 & sleep 0.5; "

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
      "unset SDL_RENDER_DRIVER; poke windows >windows.txt & watcher=$!; "
      "await windows.txt ready; " CRUNCHLET_BINARY;
  EXPECT_EQ(play("", "poke key 1; sleep 1; poke close; wait $watcher", watchedProgram), 0)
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
  EXPECT_EQ(play("--record run.keys",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key F12; "
                 "await crunchlet.stderr crunchlet-0001.png; "
                 "pokeTitled \"Crunchlet - crunchlet-0001.png\" capture titled.ppm; poke close"),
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
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key ctrl+F12; " X_WINDOW_POKE
                 " \"Crunchlet - recording crunchlet-0001.gif (Ctrl+F12 stops)\" key ctrl+F12; "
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
      test_support::fileText(CRUNCHLET_TEST_DATA "/replays/ghost-trail.keys"),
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
                 "until [ -f a.png ]; do sleep 0.1; done; "
                 "poke key Pause; pokeTitled \"Crunchlet - paused\" capture p.ppm; "
                 "sleep 1; poke key Pause; sleep 0.5; poke unfocus; "
                 "pokeTitled \"Crunchlet - paused\" capture q.ppm; sleep 1; poke key Shift_L"),
            0)
      << file("crunchlet.stderr");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "p.ppm"));
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "q.ppm"));
  expectShotsAsHeadless();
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
      test.pauses ? "pokeTitled \"Crunchlet - paused\" name >minimised.txt; sleep 2; "
                    "ls *.png >shots.txt; poke restore"
                  : "poke name >minimised.txt";
  EXPECT_EQ(play(std::string("--script run.keys ") + test.arguments,
                 "until [ -f a.png ]; do sleep 0.1; done; poke minimise; " + whileMinimised,
                 UNDER_A_WINDOW_MANAGER CRUNCHLET_BINARY),
            0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("minimised.txt"), test.pauses ? "Crunchlet - paused\n" : "Crunchlet\n");
  // Listed only by a paused run, two seconds into its pause.
  EXPECT_EQ(file("shots.txt"), test.pauses ? "a.png\n" : "") << "the game went on while paused";
  expectShotsAsHeadless();
}

INSTANTIATE_TEST_SUITE_P(
    WindowSmoke, WindowSmokeMinimised,
    ::testing::Values(InactiveCase{"ByDefault", "", "", true},
                      InactiveCase{"OffByTheOption", "--pause-when-inactive no", "", false},
                      InactiveCase{"OffByTheSettingsFile", "", "pause-when-inactive = no\n",
                                   false}),
    [](const ::testing::TestParamInfo<InactiveCase>& info) { return info.param.name; });

// The cursor shows while the mouse moves over the window and goes once it has rested; in full
// screen it never shows.
TEST_F(WindowSmoke, TheCursorShowsOnlyWhileTheMouseMovesInTheWindow) {
  const std::string player =
      "wiggle() { for i in 1 2 3 4 5; do poke point; sleep 0.2; done; poke cursor >>cursor.txt; "
      "}; "
      "rest() { i=0; until [ \"$(poke cursor)\" = hidden ]; do i=$((i+1)); [ $i -gt 300 ] && "
      "break; sleep 0.1; done; poke cursor >>cursor.txt; }; "
      "wiggle; rest; poke key F11; sleep 1; wiggle; poke key F11; sleep 1; wiggle; poke close";
  EXPECT_EQ(play("", player, UNDER_A_WINDOW_MANAGER CRUNCHLET_BINARY), 0)
      << file("crunchlet.stderr");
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

TEST_F(WindowSmoke, ABadSettingsLineIsOneWarningAndTheWindowIsRememberedBesideIt) {
  std::filesystem::create_directories(directory.path() / "config" / "crunchlet");
  std::ofstream(directory.path() / "config" / "crunchlet" / "crunchlet.ini")
      << "volume = loud\nscaling = integer\n";
  EXPECT_EQ(play("--scale 2", "poke close"), 0) << file("crunchlet.stderr");
  const std::string warnings = file("crunchlet.stderr");
  EXPECT_EQ(warnings,
            "crunchlet: " + (directory.path() / "config/crunchlet/crunchlet.ini").string() +
                ":1: 'volume' must be a whole number from 0 to 100; the line is passed over\n");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"),
            "volume = loud\nscaling = integer\nfullscreen = no\nscale = 2\n");
}

TEST_F(WindowSmoke, WithNoSettingsFolderTheWindowIsRememberedInANewOne) {
  EXPECT_EQ(play("--scale 1", "poke close"), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "fullscreen = no\nscale = 1\n");
  EXPECT_EQ(file("crunchlet.stderr"), "");
}

TEST_F(WindowSmoke, FullScreenIsRememberedWithTheWindowsScaleFromBeforeIt) {
  EXPECT_EQ(play("--scale 2", "poke key F11; sleep 1; poke close"), 0) << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "fullscreen = yes\nscale = 2\n");
  // The next run starts in it; leaving it is remembered in turn.
  EXPECT_EQ(play("", "sleep 0.5; poke key F11; sleep 1; poke close"), 0)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("config/crunchlet/crunchlet.ini"), "fullscreen = no\nscale = 2\n");
}

TEST_F(WindowSmoke, ASettingsFileThatCannotBeWrittenIsOneWarningAndTheRunEndsWell) {
  std::ofstream(directory.path() / "blocked") << "a file, not a folder\n";
  EXPECT_EQ(play("--config blocked/crunchlet.ini", "poke close"), 0) << file("crunchlet.stderr");
  EXPECT_NE(file("crunchlet.stderr").find("crunchlet: the window's size is not remembered: "),
            std::string::npos)
      << file("crunchlet.stderr");
  EXPECT_EQ(file("blocked"), "a file, not a folder\n");
}

// A game played in the window and closed there replays headless to the screen it was closed
// on: the recording's end stands at the read the window left.
TEST_F(WindowSmoke, ARecordingReplaysToTheScreenItWasClosedOn) {
  EXPECT_EQ(play("--record run.keys --screenshot-folder .",
                 "poke key Up; await \".run.keys.*\" \"key Up\"; poke key F12; "
                 "await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  std::string recording = file("run.keys");
  const std::size_t endLine = recording.rfind('\n', recording.size() - 2) + 1;
  const std::string endRead = recording.substr(endLine, recording.find(' ', endLine) - endLine);
  recording.insert(endLine, endRead + " shot replayed.png\n");
  std::ofstream(directory.path() / "replay.keys") << recording;
  const std::string command = "cd '" + directory.path().string() + "' && " + CRUNCHLET_BINARY +
                              " --headless --script replay.keys";
  ASSERT_EQ(exitStatusOf(std::system(command.c_str())), 0) << recording;
  const test_support::PngContents shown =
      test_support::readPng((directory.path() / "crunchlet-0001.png").string());
  const test_support::PngContents replayed =
      test_support::readPng((directory.path() / "replayed.png").string());
  EXPECT_TRUE(replayed.pixels == shown.pixels);
  EXPECT_EQ(replayed.palette, shown.palette);
}

// The X server dying, or the window destroyed by another client, ends the program inside the
// display library, which exits at once; the recording still gets its end and is put in place.
TEST_F(WindowSmoke, ARecordingOutlivesTheXServerAndTheWindow) {
  for (const char* loss : {"kill $xpid", "poke destroy"}) {
    std::filesystem::remove(directory.path() / "run.keys");
    const std::string session =
        std::string(kAwaitFunction) +
        "Xvfb -displayfd 1 -screen 0 1024x768x24 >display.txt 2>/dev/null & xpid=$!; "
        "await display.txt \"[0-9]\"; export DISPLAY=:$(cat display.txt); " +
        "poke() { " X_WINDOW_POKE " Crunchlet \"$@\"; }; " + CRUNCHLET_BINARY +
        " --record run.keys 2>crunchlet.stderr & pid=$!; poke key 1; await \".run.keys.*\" "
        "\"key 1\"; " +
        loss + "; wait $pid; status=$?; kill $xpid 2>/dev/null; exit $status";
    const std::string command = "cd '" + directory.path().string() +
                                "' && " OWN_HOME
                                "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                                "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                                "timeout 60 sh -c '" +
                                session + "'";
    EXPECT_EQ(exitStatusOf(std::system(command.c_str())), 1)
        << loss << ": " << file("crunchlet.stderr");
    const std::string recording = file("run.keys");
    EXPECT_NE(recording.find("\n1 key 1\n"), std::string::npos) << loss << ": " << recording;
    EXPECT_TRUE(recording.ends_with(" end\n")) << loss << ": " << recording;
  }
}

// Made huge from outside, the window comes back to a size its renderer survives, and the game
// plays on in it. The renderer SDL picks by itself is the one that fell over, so none is named
// here. The window is made huge on the still speed menu: one present in flight while the
// display takes the vast size would make the software GL driver overrun its own buffer, which
// no program can see coming.
TEST_F(WindowSmoke, AHugeWindowSizeIsSurvived) {
  const std::string session = std::string("poke() { ") + X_WINDOW_POKE + " Crunchlet \"$@\"; }; " +
                              CRUNCHLET_BINARY +
                              " 2>crunchlet.stderr & pid=$!; poke resize 32767 32767; sleep 1; "
                              "poke key 1; sleep 1; poke key Return; poke close; "
                              "wait $pid";
  const std::string command = "cd '" + directory.path().string() +
                              "' && " OWN_HOME
                              "SDL_AUDIODRIVER=dummy "
                              "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                              // Drawing the largest window by software takes long in a
                              // sanitized build on a busy machine.
                              "timeout 180 xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" +
                              session + "'";
  EXPECT_EQ(exitStatusOf(std::system(command.c_str())), 0) << file("crunchlet.stderr");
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
                 CRUNCHLET_BINARY, "2>&-"),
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
                 CRUNCHLET_BINARY, "2>errors.fifo"),
            0);
  EXPECT_TRUE(file("run.keys").ends_with(" end\n")) << file("run.keys");
}

TEST_F(WindowSmoke, TheWindowsClassIsTheDesktopEntrysWhateverTheProgramIsCalled) {
  const std::filesystem::path renamed = directory.path() / "renamed-game";
  std::filesystem::copy_file(CRUNCHLET_BINARY, renamed);
  EXPECT_EQ(play("", "poke class >class.txt; poke close", renamed.string()), 0)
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
