// Blocking the end signals in every thread and looking for them without a handler.
#include "host/sdl/end_signals.h"

#include <pthread.h>

#include <ctime>

namespace crunchlet {

EndSignals::EndSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGHUP);
  sigaddset(&signals_, SIGQUIT);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

bool EndSignals::arrived() {
  const timespec now{};
  return sigtimedwait(&signals_, nullptr, &now) > 0;
}

}  // namespace crunchlet
