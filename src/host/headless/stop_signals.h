// The end signals of a headless run, taken at its next look so that it unwinds.
#pragma once

namespace crunchlet {

// SIGINT, SIGTERM and SIGHUP end a headless run at its next look at the clock rather than at
// once, so that the run unwinds and its files beside their names are removed; then the
// process ends by the same signal, as a shell expects of it (status 130, 143, 129). A signal
// ignored when the program started (SIGINT of a job started with &) stays ignored.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();  // the usual handling again
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, or 0.
  static int arrived();
  // Ends the process by `signal`, as if it had not been caught.
  [[noreturn]] static void endBy(int signal);
};

}  // namespace crunchlet
