#include "host/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "host/cli/exit_status.h"

namespace crunchlet {
namespace {

// Xlib's handler takes no argument of ours, so the run's work is found here; one display, one
// run at a time.
std::atomic<std::mutex*> armedLock{nullptr};
std::atomic<std::function<void()>*> armedWork{nullptr};
std::atomic<bool> handling{false};

[[noreturn]] void endTheRun(const std::string& why) {
  if (handling.exchange(true)) {
    for (;;) pause();  // the first thread to meet the loss ends the process
  }
  std::fprintf(stderr, "crunchlet: %s; the game ends here\n", why.c_str());
  if (std::mutex* lock = armedLock.load()) {
    lock->lock();
    if (std::function<void()>* work = armedWork.load(); work != nullptr && *work) (*work)();
  }
  _exit(exit_status::kFailure);
}

[[noreturn]] int onDisplayLost(Display*) {
  endTheRun("the connection to the display was lost");
}

// Xlib's own handler of a failed request ends the process with exit() as well; SDL passes on
// to it whatever it does not expect itself (the window destroyed by another client, say).
[[noreturn]] int onRequestFailed(Display* display, XErrorEvent* error) {
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  endTheRun(std::string("the display failed a request (") + text + ")");
}

}  // namespace

DisplayLoss::~DisplayLoss() {
  disarm();
  armedWork = nullptr;
  armedLock = nullptr;
}

DisplayLoss::Armed DisplayLoss::arm(std::function<void()> work) {
  {
    const std::lock_guard<std::mutex> hold(slot_.lock);
    slot_.work = std::move(work);
  }
  armedLock = &slot_.lock;
  armedWork = &slot_.work;
  // Set at each run, after the display library has made its own settings.
  XSetIOErrorHandler(onDisplayLost);
  XSetErrorHandler(onRequestFailed);
  return Armed(*this);
}

void DisplayLoss::disarm() {
  const std::lock_guard<std::mutex> hold(slot_.lock);
  slot_.work = nullptr;
}

}  // namespace crunchlet
