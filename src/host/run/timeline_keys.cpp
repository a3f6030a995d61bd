// The timeline's window keys turned into moves along it, saves and loads, and the words for them.
#include "host/run/timeline_keys.h"

#include "host/files/file_error.h"
#include "host/files/make_folder.h"
#include "host/script/key_script.h"
#include "host/script/quick_saves.h"

namespace crunchlet {
namespace {

// Added to or taken from the game's place by the two seek keys, so a press moves ten seconds
// either way.
constexpr Nanos kSeek = 10 * kNanosPerSecond;
constexpr const char* kForAReplay = "only a replay goes on ahead";

std::string paced(int pace) {
  return "fast-forward " + std::to_string(pace) + "x";
}

}  // namespace

TimelineKeys::Before TimelineKeys::before(WindowAction action, bool paused) const {
  // A step asks for a pause only in a replay not yet paused; elsewhere the loop's pause stays as
  // it is.
  return {.letKeysGo = action == WindowAction::kRewind || action == WindowAction::kFastForward,
          .pause = action == WindowAction::kStep && !paused && timeline_.replaying()};
}

// No value means the action is none of the timeline's and there is nothing to tell.
std::optional<TimelineKeys::Told> TimelineKeys::press(WindowAction action, Nanos now) {
  switch (action) {
    case WindowAction::kRewind:
      timeline_.scrub(LiveTimeline::kBack, now);
      return Told{scrubNotice(), ""};
    case WindowAction::kQuickSave:
      // The scrub ends before the save is taken, so the game is not still being moved as it is
      // written out.
      timeline_.stopScrub();
      return saveGame();
    case WindowAction::kQuickLoad:
      timeline_.stopScrub();
      return loadNewestSave();
    case WindowAction::kStep:
      return moved(timeline_.step(), kForAReplay);
    case WindowAction::kSeekBack:
      return moved(timeline_.seekBy(-kSeek), "nothing kept to go back to");
    case WindowAction::kSeekOn:
      return moved(timeline_.seekBy(kSeek), kForAReplay);
    case WindowAction::kFastForward:
      return fastForward(now);
    default:
      return std::nullopt;
  }
}

std::optional<TimelineKeys::Told> TimelineKeys::letGo(WindowAction action) {
  // Only a negative pace is a rewind under way. Letting the key go after the scrub has ended, or
  // during a fast-forward, changes nothing and says nothing.
  if (action != WindowAction::kRewind || timeline_.scrubPace() >= 0) return std::nullopt;
  timeline_.stopScrub();
  return moved(true, "");
}

TimelineKeys::Told TimelineKeys::scrubOn(Nanos now) {
  timeline_.scrubOn(now);
  // The pace is read after the move because a scrub can end by itself in it; the notice then says
  // where the game landed.
  if (timeline_.scrubPace() == 0) return moved(true, "");
  return {scrubNotice(), ""};
}

std::string TimelineKeys::place() const {
  if (!timeline_.replaying()) return "";
  return "read " + std::to_string(timeline_.read()) + " of " + std::to_string(timeline_.lastRead());
}

std::string TimelineKeys::scrubNotice() const {
  const int pace = timeline_.scrubPace();
  std::string doing = pace > 0                           ? paced(pace)
                      : timeline_.rewoundAsFarAsItGoes() ? "rewound as far as it goes"
                                                         : "rewinding";
  const std::string at = place();
  return at.empty() ? doing : doing + ", " + at;
}

TimelineKeys::Told TimelineKeys::saveGame() {
  try {
    makeFolder(saveFolder_);
    const std::filesystem::path path = writeQuickSave(saveFolder_, timeline_.savedGame());
    return {"saved " + path.filename().string(), "save " + path.string()};
  } catch (const FileError& error) {
    return {std::string("no save: ") + error.what(), "", true};
  }
}

TimelineKeys::Told TimelineKeys::loadNewestSave() {
  const std::optional<std::filesystem::path> path = newestQuickSave(saveFolder_);
  if (!path) return {"no save to load in " + saveFolder_.string(), "", true};
  try {
    timeline_.load(loadKeyScriptFile(path->string()));
  } catch (const ScriptError& error) {
    return {std::string("no load: ") + error.what(), "", true};
  }
  return {"loaded " + path->filename().string(), "load " + path->string()};
}

// Off, four times, sixteen times, and off again.
TimelineKeys::Told TimelineKeys::fastForward(Nanos now) {
  if (!timeline_.replaying()) return {kForAReplay, ""};
  switch (timeline_.scrubPace()) {
    case LiveTimeline::kFaster:
      timeline_.scrub(LiveTimeline::kFastest, now);
      return {scrubNotice(), ""};
    case LiveTimeline::kFastest:
      timeline_.stopScrub();
      return moved(true, "");
    // Reached from a standstill and from a rewind alike, so the key turns a rewind straight into
    // the slower fast-forward.
    default:
      timeline_.scrub(LiveTimeline::kFaster, now);
      return {scrubNotice(), ""};
  }
}

TimelineKeys::Told TimelineKeys::moved(bool landed, const char* otherwise) const {
  // A move that did not land gives the caller's words for why; the replay's place is told only
  // after one that did.
  if (!landed) return {otherwise, ""};
  if (timeline_.replaying()) return {place(), ""};
  return {"plays on from here", ""};
}

}  // namespace crunchlet
