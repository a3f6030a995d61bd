// The WAV file of a headless run.
#pragma once

#include <filesystem>

#include "host/capture/run_capture.h"
#include "host/capture/wav_recording.h"

namespace crunchlet {

// The sound of a whole run as a WAV file, rendered as the run goes.
class WavCapture final : public RunCapture {
 public:
  // `loudness` is the share of the game's own, 0 to 1.
  WavCapture(std::filesystem::path path, float loudness);

  Nanos clockReached(const Machine& machine, Nanos now) override;
  Nanos beforeKeyboardRead(const Machine& machine, long, Nanos now) override;
  void finish(const Machine& machine, Nanos end) override;

 private:
  WavRecording recording_;
};

}  // namespace crunchlet
