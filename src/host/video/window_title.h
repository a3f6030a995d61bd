// The window's title: its name, with a passing notice, the pause or a recording after it; and
// the same notice and pause laid over the picture, for a full screen that shows no title.
#pragma once

#include <optional>
#include <string>

#include "machine/clock.h"

namespace crunchlet {

// The window's own name, which every title it shows starts with.
inline constexpr const char* kWindowTitle = "Crunchlet";
// How long the title shows a notice (a screenshot's name).
inline constexpr Nanos kNoticeTime = 2 * kNanosPerSecond;
// What a replay that ran out of lines says as the player's keys take over; it stays a little
// longer than other notices.
inline constexpr const char* kHandOverNotice = "script ran out: your keys play on";
inline constexpr Nanos kHandOverNoticeTime = 4 * kNanosPerSecond;
// What the picture is overlaid with while paused and no notice is shown.
inline constexpr const char* kPausedNotice = "paused";

// What the title says from moment to moment: a notice first, then the pause (with where a
// replay stands), then what the animation says, then where a replay stands (kWindowTitle while
// none of them is).
class WindowTitle {
 public:
  void setAnimationTitle(std::string title) { animationTitle_ = std::move(title); }
  // Where a replay stands ("read 120 of 8433"); empty in a game played.
  void setPlace(std::string place) { place_ = std::move(place); }
  // Shows `notice` for `lasting` from `now`.
  void notify(std::string notice, Nanos now, Nanos lasting = kNoticeTime);
  // The title at `now`, when it is not what this last returned.
  std::optional<std::string> changed(Nanos now, bool paused);
  // What lies over the picture at `now`, the notice or else the pause (empty: nothing), when
  // it is not what this last returned. A recording is left out: it would hide the picture for
  // as long as it goes on.
  std::optional<std::string> overlayChanged(Nanos now, bool paused);
  // The next moment the title changes by itself, after `now`, if any.
  std::optional<Nanos> nextChange(Nanos now) const;

 private:
  // What stands over the picture while paused: the pause, and where a replay stands.
  std::string pausedNotice() const;

  std::string animationTitle_ = kWindowTitle;
  std::string place_;
  std::string notice_;
  Nanos noticeUntil_ = 0;
  std::string said_;      // the title last returned
  std::string overlaid_;  // the overlay last returned
};

}  // namespace crunchlet
