// Choosing what the window's title says.
#include "host/video/window_title.h"

namespace crunchlet {

// Works out the window's title and the text laid over the picture from stored strings and the time
// each call passes in. A notice comes before the pause in both, and a new notice replaces the one
// before it at once. Each text is returned just when it differs from the one returned last.
void WindowTitle::notify(std::string notice, Nanos now, Nanos lasting) {
  notice_ = std::move(notice);
  noticeUntil_ = now + lasting;
}

std::string WindowTitle::pausedNotice() const {
  return place_.empty() ? kPausedNotice : std::string(kPausedNotice) + ", " + place_;
}

std::optional<std::string> WindowTitle::changed(Nanos now, bool paused) {
  std::string title = animationTitle_;
  if (!notice_.empty() && now < noticeUntil_) {
    title = std::string(kWindowTitle) + " - " + notice_;
  } else if (paused) {
    title = std::string(kWindowTitle) + " - " + pausedNotice();
  } else if (title == kWindowTitle && !place_.empty()) {
    title = std::string(kWindowTitle) + " - " + place_;
  }
  // said_ starts empty, so the first call returns even the bare name.
  if (title == said_) return std::nullopt;
  said_ = title;
  return title;
}

std::optional<std::string> WindowTitle::overlayChanged(Nanos now, bool paused) {
  std::string overlay;
  if (!notice_.empty() && now < noticeUntil_) {
    overlay = notice_;
  } else if (paused) {
    overlay = pausedNotice();
  }
  // When a notice runs out unpaused, this returns an empty text once, to clear it.
  if (overlay == overlaid_) return std::nullopt;
  overlaid_ = overlay;
  return overlay;
}

std::optional<Nanos> WindowTitle::nextChange(Nanos now) const {
  if (!notice_.empty() && noticeUntil_ > now) return noticeUntil_;
  return std::nullopt;
}

}  // namespace crunchlet
