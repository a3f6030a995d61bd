// The window's title: its name, with a passing notice, the pause or a recording after it.
#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

namespace crunchlet {

// The window's own name, which every title it shows starts with.
inline constexpr const char* kWindowTitle = "Crunchlet";
// How long the title shows a notice (a screenshot's name).
inline constexpr Nanos kNoticeTime = 2 * kNanosPerSecond;

// What the title says from moment to moment: a notice first, then the pause, then what the
// animation says (kWindowTitle while none is recorded).
class WindowTitle {
 public:
  void setAnimationTitle(std::string title) { animationTitle_ = std::move(title); }
  // Shows `notice` for kNoticeTime from `now`.
  void notify(std::string notice, Nanos now);
  // The title at `now`, when it is not what this last returned.
  std::optional<std::string> changed(Nanos now, bool paused);
  // The next moment the title changes by itself, after `now`, if any.
  std::optional<Nanos> nextChange(Nanos now) const;

 private:
  std::string animationTitle_ = kWindowTitle;
  std::string notice_;
  Nanos noticeUntil_ = 0;
  std::string said_;  // the title last returned
};

}  // namespace crunchlet
