// The window tests' display, environment and shell, in one place.
#include "support/runs/window_session.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace crunchlet::test_support {
namespace {

bool found(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::string missingForWindowSession(const WindowSession& session) {
  if (std::string(X_WINDOW_POKE).empty()) return "built without the X test library";
  if (!found("Xvfb")) return "no Xvfb";
  if (session.windowManager && !found("openbox")) return "no openbox";
  return "";
}

int runWindowSession(const std::filesystem::path& folder, const WindowSession& session,
                     const std::string& program, const std::string& player) {
  // The server writes its display number down the pipe once it takes connections, and closes
  // it then or when it fails: the read waits for exactly that. A file there would be read
  // before the server had even emptied it, and give a folder's earlier session's number, or
  // none. The server goes with the session, whichever way the session ends.
  std::ofstream(folder / ".window-session.sh")
      << "await() { i=0; until cat $1 2>/dev/null | grep -q -- \"$2\"; do i=$((i+1)); "
         "[ $i -gt 1200 ] && return 1; sleep 0.1; done; }\n"
         "poke() { '" X_WINDOW_POKE
         "' Crunchlet \"$@\"; }\n"
         "pokeTitled() { '" X_WINDOW_POKE
         "' \"$@\"; }\n"
         "awaitPoke() { p=$1; shift; i=0; until poke \"$@\" | grep -q -- \"$p\"; do i=$((i+1)); "
         "[ $i -gt 1200 ] && return 1; sleep 0.1; done; }\n"
         "captureStill() { poke capture \"$1\"; i=0; until poke capture .still.ppm && "
         "cmp -s .still.ppm \"$1\"; do mv .still.ppm \"$1\"; i=$((i+1)); [ $i -gt 100 ] && "
         "return 1; done; rm -f .still.ppm; }\n"
         "rm -f .display && mkfifo .display || exit 125\n"
         "Xvfb -displayfd 1 -screen 0 "
      << session.screen
      << "x24 >.display 2>/dev/null & xpid=$!\n"
         "trap 'kill $xpid 2>/dev/null' EXIT\ntrap 'exit 124' TERM\n"
         "read display <.display && [ -n \"$display\" ] || exit 125\nexport DISPLAY=:$display\n"
      << (session.windowManager ? "openbox >/dev/null 2>&1 &\npokeTitled - manager || exit 125\n"
                                : "")
      << program << " & pid=$!\n"
      << player << "\nwait $pid\n";
  // The display and message-bus libraries leave a little memory behind and are unloaded
  // before the leak check could name them, so a build with the address checks skips that
  // check for the windowed program alone.
  const std::string command =
      "cd '" + folder.string() +
      "' && HOME=\"$PWD\" XDG_CONFIG_HOME=\"$PWD/config\" SDL_AUDIODRIVER=dummy " +
      (session.softwareRenderer ? "SDL_RENDER_DRIVER=software " : "") +
      "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 timeout " +
      std::to_string(session.timeoutSeconds) + " sh .window-session.sh";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace crunchlet::test_support
