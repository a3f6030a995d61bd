// The cleanup handed to on_exit, armed and disarmed around a run.
#include "host/sdl/exit_cleanup.h"

#include <stdlib.h>

namespace crunchlet {

ExitCleanup::ExitCleanup() : slot_(new Slot) {
  on_exit(&ExitCleanup::runAtExit, slot_);
}

ExitCleanup::~ExitCleanup() {
  disarm();
}

void ExitCleanup::arm(std::function<void()> work) {
  slot_->work = std::move(work);
}

void ExitCleanup::disarm() {
  slot_->work = nullptr;
}

void ExitCleanup::runAtExit(int, void* slot) {
  std::function<void()> work = std::move(static_cast<Slot*>(slot)->work);
  if (work) work();
}

}  // namespace crunchlet
