// The tone queue rendered a millisecond at a time and written as a PCM WAV file.
#include "host/capture/wav_recording.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "host/sound/sample_time.h"

namespace crunchlet {
namespace {

constexpr int kBytesPerSample = 2;
constexpr Nanos kChunkTime = 1'000'000;
constexpr std::size_t kChunkSamples = WavRecording::kSampleRate / 1000;

void putText(std::string& out, const char* text) {
  out.append(text, 4);
}

void putNumber(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The canonical 44-byte header of a PCM file.
std::string headerFor(std::size_t sampleCount) {
  const auto dataBytes = static_cast<std::uint32_t>(sampleCount * kBytesPerSample);
  std::string header;
  putText(header, "RIFF");
  putNumber(header, 36 + dataBytes, 4);
  putText(header, "WAVE");
  putText(header, "fmt ");
  putNumber(header, 16, 4);  // the format block's length
  putNumber(header, 1, 2);   // PCM
  putNumber(header, 1, 2);   // channels
  putNumber(header, WavRecording::kSampleRate, 4);
  putNumber(header, WavRecording::kSampleRate * kBytesPerSample, 4);
  putNumber(header, kBytesPerSample, 2);
  putNumber(header, 8 * kBytesPerSample, 2);
  putText(header, "data");
  putNumber(header, dataBytes, 4);
  return header;
}

std::int16_t toSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void writeAll(CaptureFile& file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(file.descriptor(), bytes, size);
    if (written < 0) file.fail(std::strerror(errno));
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

WavRecording::WavRecording(std::filesystem::path path, float volume)
    : file_(std::move(path)), wave_(kSampleRate, volume) {}

Nanos WavRecording::renderedUpTo() const {
  return sampleTime(static_cast<std::int64_t>(samples_.size()), kSampleRate);
}

void WavRecording::renderUpTo(const ToneQueue& tones, Nanos time) {
  renderSamples(tones, static_cast<std::size_t>(time / kChunkTime) * kChunkSamples);
}

// Sample n sounds at n / rate s. Rendered a whole millisecond at a time, every sample's time
// is the same whether reckoned from its chunk's start or from 0, so how often the run asks
// for sound never changes the sound.
void WavRecording::renderSamples(const ToneQueue& tones, std::size_t due) {
  if (due <= samples_.size()) return;
  const Nanos from = renderedUpTo();
  std::vector<float> rendered(due - samples_.size());
  const std::vector<ScheduledTone> sounding =
      tones.tonesBetween(from, sampleTime(static_cast<std::int64_t>(due), kSampleRate) + 1);
  wave_.render(rendered, from, sounding);
  for (const float value : rendered) samples_.push_back(toSample(value));
}

void WavRecording::finish(const ToneQueue& tones, Nanos end) {
  // Those before `end`: the file lasts as long as the run.
  renderSamples(
      tones, static_cast<std::size_t>((end * kSampleRate + kNanosPerSecond - 1) / kNanosPerSecond));
  std::string bytes = headerFor(samples_.size());
  for (const std::int16_t sample : samples_) {
    putNumber(bytes, static_cast<std::uint16_t>(sample), kBytesPerSample);
  }
  writeAll(file_, bytes.data(), bytes.size());
  file_.commit();
}

}  // namespace crunchlet
