// The real program in a window on a virtual X display of its own, played from outside by the
// window test tool: the one place the window tests' display, environment and shell are made.
#pragma once

#include <filesystem>
#include <string>

namespace crunchlet::test_support {

struct WindowSession {
  std::string screen = "1024x768";  // the virtual display's size
  bool windowManager = false;       // for what only one can do: minimise, restore, maximise
  bool softwareRenderer = true;     // false: the renderer SDL picks for itself
  int timeoutSeconds = 240;         // then the whole session is stopped, and fails: a hang
};

// Whether the programs a session needs are there (the X server, the test tool, a window
// manager if asked for); the reason for a skip when not.
std::string missingForWindowSession(const WindowSession& session);

// In `folder`, which is the program's home, with silent sound: starts the display (and the
// window manager, waiting until it runs), then `program` in the background as $pid, then the
// shell commands `player`, and returns the program's exit status. The player may call
//   poke ARGS...          the test tool on the window titled Crunchlet (it waits for one)
//   pokeTitled TITLE ARGS the same on the window whose title starts with TITLE
//   await FILE TEXT       wait until a file named by the pattern holds TEXT; a recording is
//                         written beside its name, `.run.keys.*`, until the run ends
//   awaitPoke TEXT ARGS   poke ARGS again until what it prints holds TEXT (a grep pattern)
//   captureStill FILE     capture the window into FILE until two captures in a row agree
// and signal $pid, or the display's server, $xpid. Each wait ends on its condition; its limit
// (two minutes, or a hundred captures) only catches a hang.
int runWindowSession(const std::filesystem::path& folder, const WindowSession& session,
                     const std::string& program, const std::string& player);

}  // namespace crunchlet::test_support
