// An animated GIF of the pictures a run shows, on the game's own clock.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/capture/capture_file.h"
#include "machine/clock.h"
#include "machine/screen.h"

struct GifFileType;

namespace crunchlet {

// An animated GIF of the pictures a run shows, timed by the game's own clock. Each frame
// holds only the rectangle that changed in colour since the one before, and its own colour
// table only where a pixel of it shows a colour the first picture's palette does not give. Delays
// are whole hundredths of a second counted from the first picture, so their rounding never adds up;
// a picture shown less than two hundredths (the shortest delay browsers keep) is taken over by the
// next.
class GifAnimation {
 public:
  // Every pixel drawn as scale x scale pixels; the file appears at path once finished.
  GifAnimation(std::filesystem::path path, int scale);
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // The picture shown from `time` on; a picture equal to the last one adds nothing.
  void show(const Pixels& pixels, const Palette& palette, Nanos time);
  // The last picture lasts until `end`; writes the file and moves it into place.
  void finish(Nanos end);

  static constexpr int kShortestDelay = 2;  // hundredths of a second

 private:
  struct Picture {
    Pixels pixels{};
    Palette palette{};
  };

  long hundredthsAt(Nanos time) const;
  void open(const Palette& firstPalette);
  void write(long delay);
  void writeFrame(int delay);
  void check(int status);
  [[noreturn]] void fail(int gifError) const;
  static int output(GifFileType* gif, const unsigned char* bytes, int size);

  CaptureFile file_;
  int scale_;
  std::FILE* stream_ = nullptr;  // the file's, which giflib writes to through output()
  std::string writeFailure_;     // why the system refused a write, which giflib does not tell
  GifFileType* gif_ = nullptr;
  std::optional<Nanos> start_;
  Palette global_{};  // the global colour table
  Picture written_;   // the canvas as the frames so far leave it
  bool anyWritten_ = false;
  std::optional<Picture> pending_;
  long pendingFrom_ = 0;  // in hundredths since the first picture
};

}  // namespace crunchlet
