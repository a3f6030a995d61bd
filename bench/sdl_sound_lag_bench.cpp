// How far the window's sound lags the game's clock, through SDL's disk audio driver writing into
// a pipe: the game queues pellet tones (10.3 ms, the shortest the game plays) at known times;
// each buffer the driver writes is timed as it comes out of the pipe, and each tone's first
// sample found in what came out. lag_ms is when a card playing each buffer as it is written
// would sound the tone, after the time the game queued it (median over the tones). The driver
// keeps time with SDL_Delay and so writes fewer samples a second than it claims (driver_pace,
// written over claimed); the sound's timeline follows that slow pace some way behind, a lag a
// real card would not add, so corrected_lag_ms takes off what the timeline does with a device
// that slow. heard counts the tones found with their full length, of `tones`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/clock/run_clock.h"
#include "host/sdl/sdl_audio_output.h"
#include "host/sound/audio_timeline.h"
#include "machine/tone_queue.h"

namespace crunchlet {
namespace {

// The pellet's tone: 900 Hz for 0.2 ticks, which the driver makes 6 steps of 1.7 ms.
constexpr int kToneFrequency = 900;
constexpr int kToneSteps = 6;
constexpr int kTones = 40;
constexpr auto kToneSpacing = std::chrono::milliseconds(60);
constexpr auto kSettle = std::chrono::milliseconds(300);
constexpr float kSoundThreshold = 0.02f;
constexpr double kNanosPerMs = 1e6;

// What came out of the pipe: after `bytes` in all had come, at `at` on the clock.
struct Arrival {
  Nanos at;
  std::size_t bytes;
};

class PipeReader {
 public:
  PipeReader(const std::filesystem::path& path, const RunClock& clock)
      : thread_([this, path, &clock] { read(path, clock); }) {}
  ~PipeReader() { finish(); }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Valid once the writer has closed the pipe and the reader is joined.
  void finish() {
    if (thread_.joinable()) thread_.join();
  }
  const std::vector<float>& samples() const { return samples_; }
  const std::vector<Arrival>& arrivals() const { return arrivals_; }

 private:
  void read(const std::filesystem::path& path, const RunClock& clock) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    std::vector<char> bytes;
    char chunk[65536];
    for (;;) {
      ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      Nanos at = clock.now();
      bytes.insert(bytes.end(), chunk, chunk + got);
      arrivals_.push_back({at, bytes.size()});
    }
    close(fd);
    samples_.resize(bytes.size() / sizeof(float));
    std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(float));
  }

  std::vector<float> samples_;
  std::vector<Arrival> arrivals_;
  std::thread thread_;
};

// When each buffer left the driver, as a straight line through the buffers whose writing made
// the pipe's stream come out: start + index * period.
struct BufferTimes {
  double start;
  double period;
};

BufferTimes fitBufferTimes(const std::vector<Arrival>& arrivals, int frames) {
  std::vector<double> index, time;
  for (const Arrival& arrival : arrivals) {
    const std::size_t buffer = (arrival.bytes / sizeof(float) - 1) / frames;
    index.push_back(static_cast<double>(buffer));
    time.push_back(static_cast<double>(arrival.at));
  }
  const double n = static_cast<double>(index.size());
  double mi = 0, mt = 0;
  for (std::size_t i = 0; i < index.size(); ++i) {
    mi += index[i] / n;
    mt += time[i] / n;
  }
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < index.size(); ++i) {
    sxy += (index[i] - mi) * (time[i] - mt);
    sxx += (index[i] - mi) * (index[i] - mi);
  }
  const double period = sxy / sxx;
  return {mt - period * mi, period};
}

// The sample numbers where a sound starts after silence, and how many samples each lasts.
struct Onset {
  std::size_t sample;
  std::size_t length;
};

std::vector<Onset> onsets(const std::vector<float>& samples) {
  std::vector<Onset> found;
  std::size_t quiet = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    bool sounding = std::fabs(samples[i]) > kSoundThreshold;
    if (sounding && (found.empty() || quiet > 48)) found.push_back({i, 0});
    if (sounding) {
      found.back().length = i - found.back().sample + 1;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return found;
}

// How far behind `now - lag` the timeline places its buffers once it has settled, for a device
// that asks for a buffer every `period` ns.
double timelineOffset(int rate, int frames, double period) {
  const Nanos lag = 0;
  AudioTimeline timeline(rate, lag);
  double offset = 0;
  for (int i = 0; i < 4000; ++i) {
    Nanos now = static_cast<Nanos>(period * i);
    offset = static_cast<double>(now - timeline.bufferStart(now, frames));
  }
  return offset;
}

void windowedSoundLag(benchmark::State& state) {
  const std::filesystem::path pipe =
      std::filesystem::temp_directory_path() / ("crunchlet-sound-" + std::to_string(getpid()));
  mkfifo(pipe.c_str(), 0600);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);

  std::vector<double> lags;
  double pace = 0, corrected = 0;
  int heard = 0, queued = 0;
  for (auto _ : state) {
    RunClock clock;
    ToneQueue tones;
    SharedTones shared;
    PipeReader reader(pipe, clock);
    std::vector<Nanos> queuedAt;
    int rate = 0, frames = 0;
    {
      AudioOutput audio(shared, clock);
      if (!audio.format()) {
        state.SkipWithError("no disk audio device");
        reader.finish();
        return;
      }
      rate = audio.format()->freq;
      frames = audio.format()->samples;
      std::this_thread::sleep_for(kSettle);
      for (int i = 0; i < kTones; ++i) {
        Nanos now = clock.now();
        tones.append(kToneFrequency, kToneSteps, now);
        shared.update(tones);
        queuedAt.push_back(now);
        std::this_thread::sleep_for(kToneSpacing + std::chrono::microseconds(i * 731 % 5000));
      }
      std::this_thread::sleep_for(kSettle);
    }
    reader.finish();

    const BufferTimes buffers = fitBufferTimes(reader.arrivals(), frames);
    const double claimedPeriod = 1e9 * frames / rate;
    pace = claimedPeriod / buffers.period;
    corrected =
        timelineOffset(rate, frames, buffers.period) - timelineOffset(rate, frames, claimedPeriod);
    const std::vector<Onset> found = onsets(reader.samples());
    const std::size_t fullLength =
        static_cast<std::size_t>(0.9 * kToneSteps * 2048.0 / 1193180.0 * rate);
    // Tone i is the i-th sound after the settling silence.
    for (std::size_t i = 0; i < found.size() && i < queuedAt.size(); ++i) {
      const std::size_t sample = found[i].sample;
      const std::size_t buffer = sample / frames;
      const double bufferLeft = buffers.start + buffers.period * static_cast<double>(buffer);
      const double sounds = bufferLeft + 1e9 * static_cast<double>(sample % frames) / rate;
      lags.push_back((sounds - static_cast<double>(queuedAt[i])) / kNanosPerMs);
      if (found[i].length >= fullLength) ++heard;
    }
    queued += kTones;
    state.SetIterationTime(1.0);
  }
  std::filesystem::remove(pipe);
  std::sort(lags.begin(), lags.end());
  const double median = lags.empty() ? 0 : lags[lags.size() / 2];
  state.counters["lag_ms"] = median;
  state.counters["lag_max_ms"] = lags.empty() ? 0 : lags.back();
  state.counters["driver_pace"] = pace;
  state.counters["corrected_lag_ms"] = median - corrected / kNanosPerMs;
  state.counters["heard"] = heard;
  state.counters["tones"] = queued;
}

BENCHMARK(windowedSoundLag)->UseManualTime()->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace crunchlet
