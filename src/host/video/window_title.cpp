// Choosing what the window's title says.
#include "host/video/window_title.h"

namespace crunchlet {

// The title is composed afresh on each ask and returned only when it differs from the one last
// returned. A new notice replaces the current one and restarts its time.
void WindowTitle::notify(std::string notice, Nanos now) {
  notice_ = std::move(notice);
  noticeUntil_ = now + kNoticeTime;
}

std::optional<std::string> WindowTitle::changed(Nanos now, bool paused) {
  std::string title = animationTitle_;
  if (!notice_.empty() && now < noticeUntil_) {
    title = std::string(kWindowTitle) + " - " + notice_;
  } else if (paused) {
    title = std::string(kWindowTitle) + " - paused";
  }
  if (title == said_) return std::nullopt;
  said_ = title;
  return title;
}

std::optional<Nanos> WindowTitle::nextChange(Nanos now) const {
  // Strictly later, matching changed, which drops the notice at noticeUntil_ itself.
  if (!notice_.empty() && noticeUntil_ > now) return noticeUntil_;
  return std::nullopt;
}

}  // namespace crunchlet
