// Ctrl+F12's animation: a numbered GIF of the pictures the window presents.
#include "host/capture/shown_animation.h"

#include "host/files/file_error.h"
#include "host/picture/numbered_file.h"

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
  // The animation replaces the empty file that holds the name, or leaves the name free again.
  try {
    animation_.emplace(*path, kWindowScale);
  } catch (const CaptureError&) {
    std::filesystem::remove(*path);
    throw;
  }
  path_ = *path;
  animation_->show(shown.pixels, shown.palette, now);
  return std::string(kPlainTitle) + " - recording " + path_.filename().string() +
         " (Ctrl+F12 stops)";
}

void ShownAnimation::shown(const Picture& picture, Nanos now) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (animation_) animation_->show(picture.pixels, picture.palette, now);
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
  try {
    animation_->finish(now);
  } catch (const CaptureError&) {
    animation_.reset();  // a failed animation is over all the same
    throw;
  }
  animation_.reset();
}

}  // namespace crunchlet
