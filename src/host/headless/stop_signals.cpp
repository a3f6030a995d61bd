/*
 * Turns a stop signal into a number kept in one variable for the whole process, to be polled
 * through arrived(). The handler does nothing but store it, so a later signal overwrites an
 * earlier one. The constructor installs the handler, the destructor takes it back, and endBy()
 * restores the default action before raising the signal again.
 */
#include "host/headless/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace crunchlet {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// All a signal handler may safely touch.
volatile sig_atomic_t arrivedSignal = 0;

void onStopSignal(int signal) {
  arrivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  for (int signal : kStopSignals) {
    struct sigaction was {};
    // A null new action only reads the present handling, so nothing is changed before an ignored
    // signal is skipped.
    sigaction(signal, nullptr, &was);
    if (was.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (int signal : kStopSignals) {
    struct sigaction was {};
    sigaction(signal, nullptr, &was);
    // A signal the constructor skipped, or one given another handler since, is left alone.
    if (was.sa_handler == onStopSignal) std::signal(signal, SIG_DFL);
  }
}

int StopSignals::arrived() {
  return arrivedSignal;
}

void StopSignals::endBy(int signal) {
  std::signal(signal, SIG_DFL);
  raise(signal);
  _exit(128 + signal);  // should the signal be blocked
}

}  // namespace crunchlet
