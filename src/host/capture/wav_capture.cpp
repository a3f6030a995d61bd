// The sound of a headless run, rendered every few milliseconds of game time.
#include "host/capture/wav_capture.h"

#include "host/sound/square_wave.h"

namespace crunchlet {
namespace {

// Far more often than the tone queue forgets what it played.
constexpr Nanos kRenderEvery = 10'000'000;

}  // namespace

WavCapture::WavCapture(std::filesystem::path path, float loudness)
    : recording_(std::move(path), kSpeakerVolume * loudness) {}

Nanos WavCapture::clockReached(const Machine& machine, Nanos now) {
  recording_.renderUpTo(machine.tones(), now);
  return now + kRenderEvery;
}

Nanos WavCapture::beforeKeyboardRead(const Machine& machine, long, Nanos now) {
  return clockReached(machine, now);
}

void WavCapture::finish(const Machine& machine, Nanos end) {
  recording_.finish(machine.tones(), end);
}

}  // namespace crunchlet
