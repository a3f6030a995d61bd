// The window's animation of what it shows, started and stopped by a key.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "host/capture/gif_animation.h"
#include "host/hand_over/picture_exchange.h"
#include "host/video/window_title.h"

namespace crunchlet {

// The window's animation of what it shows, started and stopped by a key: each start writes
// a new crunchlet-NNNN.gif in the folder, timed by the run's clock. An animation that cannot
// be written is over, and leaves neither its file nor its name. The window's thread keeps
// it; another thread that ends the process (the display lost) may stop it at any time.
class ShownAnimation {
 public:
  static constexpr const char* kPlainTitle = kWindowTitle;

  explicit ShownAnimation(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Starts an animation at the picture shown now, or finishes the one going on; returns what
  // the window's title should say. Throws CaptureError.
  std::string toggle(const Picture& shown, Nanos now);
  // The window showed this picture at `now`. Throws CaptureError.
  void shown(const Picture& picture, Nanos now);
  // Finishes the animation going on, if any. Throws CaptureError.
  void stop(Nanos now);
  bool recording() const;
  // The file of the animation going on, or of the last one.
  std::filesystem::path path() const;

 private:
  void stopLocked(Nanos now);
  // Does `write` to the animation (made or going on); should it fail, the animation is given
  // up.
  template <typename Write>
  void writeLocked(Write write);
  // Leaves the animation's name free again.
  void forgetName() const;

  mutable std::mutex mutex_;  // over all that follows
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::optional<GifAnimation> animation_;
};

}  // namespace crunchlet
