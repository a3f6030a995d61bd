// The headless run's pictures sampled at 60 a second of game time, within a range of reads.
#include "host/capture/gif_capture.h"

namespace crunchlet {
namespace {

// Picture k is presented at k / 60 s, to the nanosecond below.
Nanos pictureTime(std::int64_t k) {
  return k * kNanosPerSecond / GifCapture::kPicturesPerSecond;
}

Nanos firstPictureAfter(Nanos now) {
  std::int64_t k = now * GifCapture::kPicturesPerSecond / kNanosPerSecond;
  while (pictureTime(k) <= now) ++k;
  return pictureTime(k);
}

}  // namespace

GifCapture::GifCapture(std::filesystem::path path, int scale, ReadRange reads)
    : animation_(std::move(path), scale), reads_(reads) {}

void GifCapture::show(const Machine& machine, Nanos time) {
  animation_.show(machine.screen().pixels(), machine.screen().palette(), time);
}

// The first look at or after a picture's time sees what that picture shows; a look that
// jumped over several sees the screen as every one of them would have.
Nanos GifCapture::clockReached(const Machine& machine, Nanos now) {
  if (!recording_) return kNever;
  if (now >= nextPicture_) {
    show(machine, nextPicture_);
    nextPicture_ = firstPictureAfter(now);
  }
  return nextPicture_;
}

Nanos GifCapture::beforeKeyboardRead(const Machine& machine, long readNumber, Nanos now) {
  if (readNumber == reads_.first) {
    recording_ = true;
    show(machine, now);
    nextPicture_ = firstPictureAfter(now);
  }
  if (recording_ && readNumber == reads_.last) {
    finish(machine, now);
  }
  return recording_ ? nextPicture_ : kNever;
}

void GifCapture::finish(const Machine& machine, Nanos end) {
  if (finished_) return;
  if (!recording_) {
    throw CaptureError("the run ended before read " + std::to_string(reads_.first) +
                       ", where the animation was to start");
  }
  show(machine, end);
  animation_.finish(end);
  recording_ = false;
  finished_ = true;
}

}  // namespace crunchlet
