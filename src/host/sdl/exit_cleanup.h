// Work to do should a library end the process from inside a run.
#pragma once

#include <functional>

namespace crunchlet {

// Work to do should the process end by exit() from inside a library while a run is on: Xlib
// does so when the X server goes away, from deep inside the window's loop, with every frame
// of the run still alive. Armed for the span of the run and disarmed before it unwinds.
class ExitCleanup {
 public:
  ExitCleanup();
  ~ExitCleanup();  // disarms
  ExitCleanup(const ExitCleanup&) = delete;
  ExitCleanup& operator=(const ExitCleanup&) = delete;

  void arm(std::function<void()> work);
  void disarm();

 private:
  struct Slot {
    std::function<void()> work;
  };
  static void runAtExit(int status, void* slot);

  // Handed to on_exit, which keeps it to the process's end: never freed.
  Slot* slot_;
};

}  // namespace crunchlet
