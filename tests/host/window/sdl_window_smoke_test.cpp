// The real program in a real window, on a virtual X display with silent sound: keys typed
// into the window, the window closed as its close button would, the program seen from outside.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/png_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;

// Waits (up to half a minute) until file $1 holds the text $2.
constexpr const char* kAwaitFunction =
    "await() { i=0; until grep -q -- \"$2\" \"$1\" 2>/dev/null; do i=$((i+1)); "
    "[ $i -gt 300 ] && return 1; sleep 0.1; done; }; ";

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int exitStatusOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(X_WINDOW_POKE).empty()) GTEST_SKIP() << "built without the X test library";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  }

  // Starts the program with `arguments` in a window, lets `player` (shell commands that may
  // call poke and await) act on it, and returns the program's exit status. A run that hangs is
  // stopped after a minute and fails. `before` runs first; the window draws with SDL's software
  // renderer unless `anyRenderer`.
  int play(const std::string& arguments, const std::string& player,
           const std::string& before = "true", bool anyRenderer = false) {
    const std::string session =
        std::string(kAwaitFunction) + "poke() { " X_WINDOW_POKE " Crunchlet \"$@\"; }; " + before +
        "; " + (anyRenderer ? "unset SDL_RENDER_DRIVER; " : "") + CRUNCHLET_BINARY " " + arguments +
        " 2>crunchlet.stderr & pid=$!; " + player + "; wait $pid";
    // The display and message-bus libraries leave a little memory behind and are unloaded
    // before the leak check could name them, so a build with the address checks skips that
    // check for the windowed program alone.
    const std::string command = "cd '" + directory.path().string() +
                                "' && SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                                "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                                "timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" +
                                session + "'";
    return exitStatusOf(std::system(command.c_str()));
  }
  std::string file(const std::string& name) { return contentsOf(directory.path() / name); }

  TemporaryDirectory directory;
};

TEST_F(WindowSmoke, TypedKeysReachTheGamesReads) {
  // The menu ignores the arrow and takes the digit; the recording shows what the reads got.
  EXPECT_EQ(play("--record run.keys",
                 "poke key Up; await run.keys \"key Up\"; poke key 1; await run.keys \"key 1\"; "
                 "poke close 2>/dev/null"),
            0)
      << file("crunchlet.stderr");
  EXPECT_NE(file("run.keys").find("1 key Up\n2 key 1\n"), std::string::npos) << file("run.keys");
  EXPECT_EQ(file("crunchlet.stderr"), "");
}

// Made with the flags its renderer needs, the window is never made again, and it appears once.
TEST_F(WindowSmoke, OneWindowIsShownOnce) {
  EXPECT_EQ(play("", "poke key 1; sleep 1; poke close; wait $watcher",
                 "poke windows >windows.txt & watcher=$!; await windows.txt ready", true),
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
  EXPECT_EQ(play("--record run.keys",
                 "poke key Up; await run.keys \"key Up\"; poke key F12; "
                 "await crunchlet.stderr crunchlet-0001.png; poke close"),
            0)
      << file("crunchlet.stderr");
  test_support::PngContents shot =
      test_support::readPng((directory.path() / "crunchlet-0001.png").string());
  EXPECT_EQ(shot.width, 320u);
  EXPECT_EQ(shot.height, 200u);
  // The menu's lettering.
  EXPECT_NE(std::count(shot.pixels.begin(), shot.pixels.end(), 255), 0);
}

TEST_F(WindowSmoke, AKeyScriptPlaysTheGameInTheWindow) {
  std::ofstream(directory.path() / "run.keys") << "1 shot menu.png\n1 key 1\n2 end\n";
  EXPECT_EQ(play("--script run.keys", "true"), 0) << file("crunchlet.stderr");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "menu.png"));
}

TEST(WindowlessRun, WithoutADisplayTheProgramPointsToHeadless) {
  TemporaryDirectory directory;
  const std::string command = "cd '" + directory.path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              CRUNCHLET_BINARY + " 2>crunchlet.stderr";
  EXPECT_EQ(exitStatusOf(std::system(command.c_str())), 1);
  const std::string message = contentsOf(directory.path() / "crunchlet.stderr");
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
}  // namespace crunchlet
