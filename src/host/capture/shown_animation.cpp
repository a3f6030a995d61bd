// Ctrl+F12's animation: a numbered GIF of the pictures the window presents.
#include "host/capture/shown_animation.h"

#include <system_error>

#include "host/files/file_error.h"
#include "host/files/numbered_file.h"

namespace crunchlet {
namespace {

constexpr int kWindowScale = 1;

}  // namespace

std::string ShownAnimation::toggle(const Picture& shown, Nanos now) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (animation_) {
    stopLocked(now);
    return kPlainTitle;
  }
  std::optional<std::filesystem::path> path;
  try {
    path = takeFreeNumberedFile(folder_, ".gif");
  } catch (const FileError& error) {
    throw CaptureError("no animation in " + folder_.string() + ": " + error.what());
  }
  if (!path) throw CaptureError("no animation: crunchlet-0001.gif to crunchlet-9999.gif all exist");
  path_ = *path;
  writeLocked([&] {
    animation_.emplace(path_, kWindowScale);
    animation_->show(shown.pixels, shown.palette, now);
  });
  return std::string(kPlainTitle) + " - recording " + path_.filename().string() +
         " (Ctrl+F12 stops)";
}

void ShownAnimation::shown(const Picture& picture, Nanos now) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (animation_) writeLocked([&] { animation_->show(picture.pixels, picture.palette, now); });
}

void ShownAnimation::stop(Nanos now) {
  const std::lock_guard<std::mutex> lock(mutex_);
  stopLocked(now);
}

bool ShownAnimation::recording() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return animation_.has_value();
}

std::filesystem::path ShownAnimation::path() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

void ShownAnimation::stopLocked(Nanos now) {
  if (!animation_) return;
  writeLocked([&] { animation_->finish(now); });
  animation_.reset();
}

// The animation replaces the empty file that holds its name once finished; a failed one is
// over, its file beside removed with it, and leaves the name free again.
template <typename Write>
void ShownAnimation::writeLocked(Write write) {
  try {
    write();
  } catch (const CaptureError&) {
    animation_.reset();
    forgetName();
    throw;
  }
}

void ShownAnimation::forgetName() const {
  std::error_code ignored;  // a name someone else removed is free all the same
  std::filesystem::remove(path_, ignored);
}

}  // namespace crunchlet
