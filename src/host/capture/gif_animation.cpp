// The animation encoded with giflib: changed rectangles, own colour tables, carried delays.
#include "host/capture/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/video/shown_component.h"

namespace crunchlet {
namespace {

constexpr Nanos kNanosPerHundredth = kNanosPerSecond / 100;
constexpr int kColourBits = 8;

struct ColourMapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapFree>;

ColourMap colourMapOf(const Palette& palette) {
  std::array<GifColorType, 256> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {shownComponent(palette[i].red), shownComponent(palette[i].green),
                  shownComponent(palette[i].blue)};
  }
  return ColourMap(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
}

struct Rectangle {
  int left = kScreenWidth;
  int top = kScreenHeight;
  int right = -1;  // inclusive; below left when nothing changed
  int bottom = -1;
  bool empty() const { return right < left; }
};

// Where a pixel shows another colour: its index changed, or the palette entry it shows did.
Rectangle changedRectangle(const Pixels& before, const Palette& beforePalette, const Pixels& after,
                           const Palette& afterPalette) {
  std::array<bool, 256> entryChanged{};
  for (std::size_t i = 0; i < afterPalette.size(); ++i) {
    entryChanged[i] = !(beforePalette[i] == afterPalette[i]);
  }
  Rectangle changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (before[i] == after[i] && !entryChanged[after[i]]) continue;
      changed.left = std::min(changed.left, x);
      changed.right = std::max(changed.right, x);
      changed.top = std::min(changed.top, y);
      changed.bottom = std::max(changed.bottom, y);
    }
  }
  return changed;
}

// Whether the rectangle shows any pixel in another colour than the global table gives it.
bool needsOwnColours(const Pixels& pixels, const Rectangle& area, const Palette& palette,
                     const Palette& global) {
  if (palette == global) return false;
  std::array<bool, 256> differs{};
  for (std::size_t i = 0; i < palette.size(); ++i) differs[i] = !(palette[i] == global[i]);
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (differs[pixels[static_cast<std::size_t>(y * kScreenWidth + x)]]) return true;
    }
  }
  return false;
}

// The loop extension: browsers and viewers play the animation over and over.
void putLooping(GifFileType* gif) {
  static constexpr char kApplication[] = "NETSCAPE2.0";
  static constexpr GifByteType kForever[] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, sizeof kApplication - 1, kApplication);
  EGifPutExtensionBlock(gif, sizeof kForever, kForever);
  EGifPutExtensionTrailer(gif);
}

}  // namespace

GifAnimation::GifAnimation(std::filesystem::path path, int scale)
    : file_(std::move(path)), scale_(scale) {}

GifAnimation::~GifAnimation() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

long GifAnimation::hundredthsAt(Nanos time) const {
  return static_cast<long>((time - *start_ + kNanosPerHundredth / 2) / kNanosPerHundredth);
}

void GifAnimation::show(const Pixels& pixels, const Palette& palette, Nanos time) {
  if (!start_) {
    start_ = time;
    open(palette);
  } else if (pending_->pixels == pixels && pending_->palette == palette) {
    return;
  }
  const long from = hundredthsAt(time);
  if (pending_ && from - pendingFrom_ >= kShortestDelay) {
    write(from - pendingFrom_);
    pendingFrom_ = from;
  }
  pending_ = Picture{pixels, palette};
}

void GifAnimation::finish(Nanos end) {
  if (!start_) file_.fail("no picture was shown");
  write(std::max(0L, hundredthsAt(end) - pendingFrom_));
  int error = 0;
  const int closed = EGifCloseFile(gif_, &error);
  gif_ = nullptr;
  if (closed != GIF_OK) fail(error);
  file_.commit();
}

void GifAnimation::open(const Palette& firstPalette) {
  stream_ = file_.stream();
  int error = 0;
  gif_ = EGifOpen(this, &GifAnimation::output, &error);
  if (gif_ == nullptr) fail(error);
  EGifSetGifVersion(gif_, true);
  global_ = firstPalette;
  const ColourMap map = colourMapOf(firstPalette);
  check(EGifPutScreenDesc(gif_, kScreenWidth * scale_, kScreenHeight * scale_, kColourBits, 0,
                          map.get()));
  putLooping(gif_);
}

// The delay field's 16 bits hold 655.35 s; a longer one is shared evenly between the picture's
// frame and frames of one unchanged pixel after it, each well over the shortest delay.
void GifAnimation::write(long delay) {
  constexpr long kLongestDelay = 0xFFFF;
  const long frames = std::max(1L, (delay + kLongestDelay - 1) / kLongestDelay);
  for (long frame = 0; frame < frames; ++frame) {
    writeFrame(static_cast<int>(delay / frames + (frame < delay % frames ? 1 : 0)));
  }
}

void GifAnimation::writeFrame(int delay) {
  const Picture& picture = *pending_;
  Rectangle changed =
      changedRectangle(written_.pixels, written_.palette, picture.pixels, picture.palette);
  // Viewers start from a see-through canvas, so the first frame is the whole picture; a
  // frame holds at least one pixel, even one that only waits.
  if (!anyWritten_) changed = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  if (changed.empty()) changed = {0, 0, 0, 0};

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));

  const ColourMap local = needsOwnColours(picture.pixels, changed, picture.palette, global_)
                              ? colourMapOf(picture.palette)
                              : ColourMap();
  // giflib 5.2 forgets, without freeing it, the colour table of the frame before when the
  // next comes without one of its own.
  if (!local && gif_->Image.ColorMap != nullptr) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  const int width = changed.right - changed.left + 1;
  const int height = changed.bottom - changed.top + 1;
  check(EGifPutImageDesc(gif_, changed.left * scale_, changed.top * scale_, width * scale_,
                         height * scale_, false, local.get()));
  std::vector<GifPixelType> line(static_cast<std::size_t>(width * scale_));
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = 0; x < width * scale_; ++x) {
      line[static_cast<std::size_t>(x)] =
          picture.pixels[static_cast<std::size_t>(y * kScreenWidth + changed.left + x / scale_)];
    }
    for (int repeat = 0; repeat < scale_; ++repeat) {
      check(EGifPutLine(gif_, line.data(), static_cast<int>(line.size())));
    }
  }
  written_ = picture;
  anyWritten_ = true;
}

void GifAnimation::check(int status) {
  if (status != GIF_OK) fail(gif_->Error);
}

void GifAnimation::fail(int gifError) const {
  file_.fail(writeFailure_.empty() ? GifErrorString(gifError) : writeFailure_);
}

// The file's own stream is flushed, synced and closed as the file is placed, each step's
// failure told with its reason.
int GifAnimation::output(GifFileType* gif, const unsigned char* bytes, int size) {
  GifAnimation& animation = *static_cast<GifAnimation*>(gif->UserData);
  const auto wanted = static_cast<std::size_t>(size);
  const std::size_t written = std::fwrite(bytes, 1, wanted, animation.stream_);
  if (written < wanted) animation.writeFailure_ = std::strerror(errno);
  return static_cast<int>(written);
}

}  // namespace crunchlet
