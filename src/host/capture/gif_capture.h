// The animated GIF of a headless run, as the window would have presented it.
#pragma once

#include <filesystem>

#include "host/capture/gif_animation.h"
#include "host/capture/run_capture.h"

namespace crunchlet {

// Keyboard reads to capture, counted from 1; `last` 0 means up to the end of the run.
struct ReadRange {
  long first = 1;
  long last = 0;
};

// The pictures of a run as an animated GIF: the screen and palette as they would have been
// presented at 60 pictures a second of the game's own time, from the first read of the range
// to its last (the screen at each of the two included) or the end of the run.
class GifCapture final : public RunCapture {
 public:
  static constexpr int kPicturesPerSecond = 60;

  GifCapture(std::filesystem::path path, int scale, ReadRange reads);

  Nanos clockReached(const Machine& machine, Nanos now) override;
  Nanos beforeKeyboardRead(const Machine& machine, long readNumber, Nanos now) override;
  void finish(const Machine& machine, Nanos end) override;

 private:
  void show(const Machine& machine, Nanos time);

  GifAnimation animation_;
  ReadRange reads_;
  bool recording_ = false;
  bool finished_ = false;
  Nanos nextPicture_ = kNever;
};

}  // namespace crunchlet
