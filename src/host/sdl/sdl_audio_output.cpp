// The SDL audio device and its callback, which renders the tone queue.
#include "host/sdl/sdl_audio_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include "host/run/program_output.h"
#include "host/sound/sample_time.h"

namespace crunchlet {

namespace {

constexpr int kSampleRate = 48000;
// Short buffers keep the sound close behind the game: the lag below is two of them.
constexpr int kBufferFrames = 240;  // 5 ms
// Sound servers often ask for two buffers back to back; the second must still lie behind the
// clock, or a short tone queued just after it (a pellet's lasts 10 ms) is never heard. A little
// more lets the game finish queuing what it started.
constexpr Nanos kLag = sampleTime(2 * kBufferFrames, kSampleRate) + 2'000'000;

// Without a sound card, the sound libraries SDL tries in turn print complaints of their own;
// the one line of ours says all a player needs.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere < 0) return;
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

std::optional<SDL_AudioDeviceID> openDevice(SDL_AudioSpec& wanted, SDL_AudioSpec& obtained) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::nullopt;
  }
  return device;
}

}  // namespace

AudioOutput::AudioOutput(SharedTones& tones, const RunClock& clock)
    : tones_(tones),
      clock_(clock),
      wave_(kSampleRate, kSpeakerVolume),
      timeline_(kSampleRate, kLag) {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioOutput::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  std::optional<SDL_AudioDeviceID> device = openDevice(wanted, obtained);
  if (!device) {
    reportProblem(std::string("no sound device (") + SDL_GetError() + "); playing on in silence");
    return;
  }
  device_ = *device;
  format_ = obtained;
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int length) {
  static_cast<AudioOutput*>(self)->render(reinterpret_cast<float*>(stream),
                                          length / static_cast<int>(sizeof(float)));
}

void AudioOutput::render(float* samples, int frames) {
  // While paused the machine's time stands still: the buffers are silence and take none of
  // it, so the tones sound on from where they were when the game goes on.
  if (clock_.paused()) {
    std::fill_n(samples, frames, 0.0f);
    return;
  }
  Nanos start = timeline_.bufferStart(clock_.now(), frames);
  Nanos end = start + sampleTime(frames, kSampleRate);
  std::vector<ScheduledTone> sounding = tones_.tonesBetween(start, end);
  std::span<float> out(samples, static_cast<std::size_t>(frames));
  wave_.render(out, start, sounding);
  float loudness = loudness_.load(std::memory_order_relaxed);
  for (float& sample : out) sample *= loudness;
}

}  // namespace crunchlet
