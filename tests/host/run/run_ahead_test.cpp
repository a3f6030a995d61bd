// The window's driver showing the game ahead of itself, whole games played through it on a test
// clock: the pictures at every read are the game's own that many reads on, the sound and the
// recording are the real game's, a frame that draws on without reading keys is shown as it is
// drawn, and a key is answered that many frames sooner.
#include "host/run/run_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "host/clock/pause_state.h"
#include "host/run/live_run.h"
#include "host/run/live_timeline.h"
#include "host/run/run_game_on.h"
#include "host/run/windowed_game_host.h"
#include "host/script/key_script.h"
#include "host/script/script_recorder.h"
#include "host/timeline/timeline.h"
#include "state/delay.h"
#include "support/case_name.h"
#include "support/hosts/manual_time.h"
#include "support/readers/file_contents.h"
#include "support/runs/pictures_at_reads.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;

constexpr Nanos kMs = 1'000'000;
// The test's clock stands still but for the rests, and a look due sooner than the window's
// shortest rest runs ahead of it: times read from it are the game's to within this.
constexpr Nanos kClockSlack = 4 * kMs;

// The farthest ahead a run `frames` ahead goes in the game's time (AheadHost).
Nanos furthestAhead(int frames) {
  return LookPacer::span((frames + 1) * kDelayUnitsPerTick);
}

KeyScript replayNamed(const std::string& name) {
  return loadKeyScript((fs::path(CRUNCHLET_TEST_DATA) / "replays" / (name + ".keys")).string());
}

// A keyboard read of the window's run, as it began: when, and how many pictures the game had
// waited to see shown before it.
struct ReadMark {
  long read;
  Nanos at;
  int pictureWaits;
};

// The window's host with a player who types each of a script's keys the moment before the read
// it is for, as a player's key comes before the read that takes it; the script's end closes
// the window there.
class TypingHost final : public WindowedGameHost {
 public:
  TypingHost(LiveRun& run, const KeyScript& script)
      : WindowedGameHost(run), clock_(run.clock), script_(script) {}

  bool answersAtOnce(Wait wait) override {
    if (wait == Wait::kPresentedPicture) ++pictureWaits_;
    if (wait == Wait::kKeyboardRead) typeBefore(machine().keyboardReads() + 1);
    return WindowedGameHost::answersAtOnce(wait);
  }

  Nanos now() const { return clock_.now(); }

  std::vector<ReadMark> reads;

 private:
  void typeBefore(long read) {
    reads.push_back({read, clock_.now(), pictureWaits_});
    for (; next_ < script_.size() && script_[next_].readNumber <= read; ++next_) {
      if (script_[next_].action == ScriptAction::kKey)
        machine().keyboard().push(script_[next_].key);
      if (script_[next_].action == ScriptAction::kEnd) stop();
    }
  }

  const RunClock& clock_;
  const KeyScript& script_;
  std::size_t next_ = 0;
  int pictureWaits_ = 0;
};

// The pixels of the player's square at a level's start, which its first arrow leaves.
std::size_t playerSquareHash(const Pixels& pixels) {
  constexpr int kPlayerX = 95;
  constexpr int kPlayerY = 105;
  constexpr int kReach = 8;
  std::string square;
  for (int y = kPlayerY - kReach; y <= kPlayerY + kReach; ++y) {
    for (int x = kPlayerX - kReach; x <= kPlayerX + kReach; ++x) {
      square += static_cast<char>(pixels[static_cast<std::size_t>(y * kScreenWidth + x)]);
    }
  }
  return std::hash<std::string>{}(square);
}

// A picture as the window was handed it: when, by which read, whether it answers a key, the
// player's square at the start in it, and whether the timeline was scrubbing.
struct Handed {
  Nanos at;
  std::uint64_t picture;
  long reads;
  bool answers;
  std::size_t playerSquare;
  bool scrubbing;
};

// All a window would see and hear of a run.
struct WindowedPlay {
  std::vector<ReadMark> reads;
  test_support::PicturesAtReads atRead;  // the picture made at each read's beginning
  std::vector<Handed> handed;
  std::vector<ScheduledTone> heard;
  std::string recording;
};

// The tones the audio has been given so far, each once: a tone cut short is the same tone.
void hear(const SharedTones& tones, std::vector<ScheduledTone>& heard) {
  for (const ScheduledTone& tone : tones.tonesBetween(0, std::numeric_limits<Nanos>::max())) {
    const auto same = [&tone](const ScheduledTone& known) {
      return known.start == tone.start && known.frequency == tone.frequency;
    };
    const auto known = std::find_if(heard.rbegin(), heard.rend(), same);
    if (known == heard.rend()) {
      heard.push_back(tone);
    } else {
      known->end = tone.end;
    }
  }
}

// The window's refresh, at which a scrub of the timeline moves the game on.
constexpr Nanos kRefresh = kNanosPerSecond / 60;

// What a player does at a pass of the window's loop: with the host, the game's timeline and the
// loop's own time, which runs on while the timeline scrubs.
using PlayerAction = std::function<void(TypingHost&, LiveTimeline&, Nanos loopTime)>;

// Plays `script` through the window's driver and RunAhead `frames` ahead, with the game's live
// timeline, as the window's loop drives them, with a window that shows each picture at once and
// asks for the next at every pass; `meanwhile` acts at each pass, as a player would.
WindowedPlay playInWindow(const KeyScript& script, int frames, const fs::path& folder,
                          const PlayerAction& meanwhile = {}) {
  LiveRun run([] {}, std::make_shared<test_support::ManualTime>());
  TypingHost host(run, script);
  ScriptRecorder recorder((folder / ("played-" + std::to_string(frames) + ".keys")).string(), false,
                          fixesOf(script));
  const std::unique_ptr<Game> state = newGame(fixesOf(script));
  RunAhead ahead(host, frames);
  host.handBackBeforeNextRead();
  GameRun game(host.machine(), *state);
  Timeline timeline(game, host.machine(), fixesOf(script));
  timeline.keepIn(recorder);
  host.keepKeysIn(timeline);
  PauseState pause(run.clock);
  LiveTimeline live(timeline, host, pause, run.clock);
  WindowedPlay played;
  Picture picture;
  std::uint64_t shownPicture = 0;
  Nanos loopTime = 0;
  for (;;) {
    const bool answers = run.exchange.answerWaits();
    if (std::optional<std::uint64_t> serial = run.exchange.takeNewer(picture)) {
      run.exchange.shown(*serial);
      shownPicture = test_support::pictureOf(picture.pixels, picture.palette);
      played.handed.push_back({run.clock.now(), shownPicture, host.machine().keyboardReads(),
                               answers, playerSquareHash(picture.pixels), live.scrubPace() != 0});
    }
    run.exchange.ask(run.clock.now());
    hear(run.tones, played.heard);
    if (frames > 0 && !host.reads.empty() && !played.atRead.contains(host.reads.back().read)) {
      played.atRead[host.reads.back().read] = shownPicture;
    }
    if (game.ended()) break;
    if (meanwhile) meanwhile(host, live, loopTime);
    if (live.scrubPace() != 0) {
      loopTime += kRefresh;
      live.scrubOn(loopTime);
      continue;
    }
    if (!host.mayGoOn()) {
      const Nanos rest = host.restLeft();
      run.clock.restUntil(run.clock.now() + rest);
      loopTime += rest;
    }
    if (host.mayGoOn()) {
      game.resume();
      live.afterResume();
    }
    if (!game.ended()) ahead.update(game);
  }
  EXPECT_EQ(exitStatusOf(game), 0);
  played.reads = host.reads;
  played.recording = test_support::contentsOf(recorder.finish());
  return played;
}

struct AheadCase {
  std::string name;
  std::string replay;
  int frames;
  bool playsTones;
  bool drawsOn;  // holds frames that draw on without reading keys (a dissolve, the flashes)
};

std::vector<AheadCase> aheadCases() {
  struct Replay {
    std::string name;
    bool playsTones;
    bool drawsOn;
  };
  const Replay replays[] = {{"menu-title-credits", false, false},
                            {"cleared-maze", true, true},
                            {"caught-ghost", true, false},
                            {"lost-life", true, true},
                            {"ghost-trail", true, true}};
  std::vector<AheadCase> cases;
  for (const Replay& replay : replays) {
    for (const int frames : {1, 2}) {
      cases.push_back({replay.name + " " + std::to_string(frames) + " ahead", replay.name, frames,
                       replay.playsTones, replay.drawsOn});
    }
  }
  return cases;
}

class RunAheadReplay : public ::testing::TestWithParam<AheadCase> {
 protected:
  test_support::TemporaryDirectory directory;
};

// At the beginning of each read the window is handed the game's own picture at the read that
// many on, where those frames all end at reads and take less than the furthest a run goes
// ahead; only a picture that must be seen (a fade's pass) or time cuts a run shorter.
TEST_P(RunAheadReplay, AtEveryReadTheWindowIsHandedThePictureThatManyReadsOn) {
  const int frames = GetParam().frames;
  const KeyScript script = replayNamed(GetParam().replay);
  const test_support::PicturesAtReads headless = test_support::headlessPicturesAtReads(script);
  const WindowedPlay played = playInWindow(script, frames, directory.path());
  std::size_t compared = 0;
  for (auto mark = played.reads.begin(); std::distance(mark, played.reads.end()) > frames; ++mark) {
    const ReadMark& later = *(mark + frames);
    ASSERT_EQ(later.read, mark->read + frames);
    if (later.pictureWaits != mark->pictureWaits) continue;
    if (later.at - mark->at >= furthestAhead(frames) - kClockSlack) continue;
    ASSERT_TRUE(played.atRead.contains(mark->read)) << mark->read;
    ASSERT_EQ(played.atRead.at(mark->read), headless.at(later.read)) << "read " << mark->read;
    ++compared;
  }
  EXPECT_GT(compared, played.reads.size() * 3 / 4) << "most reads are frames of their own";
}

// The ahead frames play no tone and record no key: what the window hears and the recording it
// writes are the same as without them.
TEST_P(RunAheadReplay, TheSoundAndTheRecordingAreTheRealGamesAlone) {
  const KeyScript script = replayNamed(GetParam().replay);
  const WindowedPlay asItStands = playInWindow(script, 0, directory.path());
  const WindowedPlay ahead = playInWindow(script, GetParam().frames, directory.path());
  EXPECT_EQ(!asItStands.heard.empty(), GetParam().playsTones);
  EXPECT_TRUE(ahead.heard == asItStands.heard)
      << "heard " << ahead.heard.size() << " tones, not " << asItStands.heard.size();
  EXPECT_EQ(ahead.recording, asItStands.recording);
}

// Where the game draws on for longer than the furthest a run goes ahead without reading the
// keys (a lost life's dissolve, the sweep of a ghost caught, a cleared maze's flashes), each
// picture the window is handed is one the game without run-ahead stands at from then to that
// far ahead: the frame is shown as it is drawn, a little early, never skipped.
TEST_P(RunAheadReplay, AFrameThatDrawsOnIsShownAsItIsDrawn) {
  const int frames = GetParam().frames;
  const KeyScript script = replayNamed(GetParam().replay);
  const WindowedPlay asItStands = playInWindow(script, 0, directory.path());
  const WindowedPlay ahead = playInWindow(script, frames, directory.path());
  // Whether the picture handed over as it stands at `at` up to `until`, or after, is `picture`.
  const auto standsAt = [&asItStands](std::uint64_t picture, Nanos from, Nanos until) {
    bool before = false;
    for (const Handed& handed : asItStands.handed) {
      if (handed.at > until) break;
      if (handed.at <= from) {
        before = handed.picture == picture;
      } else if (handed.picture == picture) {
        return true;
      }
    }
    return before;
  };
  std::size_t shownAsDrawn = 0;
  auto frameEnd = ahead.reads.begin();
  for (const Handed& handed : ahead.handed) {
    while (frameEnd != ahead.reads.end() && frameEnd->at <= handed.at) ++frameEnd;
    if (frameEnd == ahead.reads.begin() || frameEnd == ahead.reads.end()) continue;
    const ReadMark& frameStart = *(frameEnd - 1);
    // Only inside a long frame, and no later in it than the run ahead can reach its end.
    if (frameEnd->pictureWaits != frameStart.pictureWaits ||
        handed.at + furthestAhead(frames) + kClockSlack >= frameEnd->at) {
      continue;
    }
    EXPECT_TRUE(standsAt(handed.picture, handed.at - kClockSlack,
                         handed.at + furthestAhead(frames) + kClockSlack))
        << "handed at " << handed.at / kMs << " ms, in the frame of read " << frameStart.read;
    ++shownAsDrawn;
  }
  if (GetParam().drawsOn) {
    EXPECT_GT(shownAsDrawn, 10u) << "its long frames are shown picture by picture";
  }
}

INSTANTIATE_TEST_SUITE_P(ReferenceReplays, RunAheadReplay, ::testing::ValuesIn(aheadCases()),
                         test_support::byName);

// The first reads of a level at speed 4; the player stands at the start.
KeyScript levelStart() {
  return {{1, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""},
          {2, ScriptAction::kKey, Keystroke::ofCharacter(' '), ""},
          {3, ScriptAction::kKey, Keystroke::ofCharacter(' '), ""},
          {40, ScriptAction::kEnd, {}, ""}};
}

// An arrow typed in the middle of a frame is read at the next read and answered by the frame
// after it (PacedGameHost): as it stands, the window is handed the answer two reads on; one
// frame ahead it is handed it one read sooner, and two ahead at once, as the arrow comes.
TEST(RunAhead, AKeyIsAnsweredThatManyFramesSooner) {
  constexpr long kTypedInFrame = 12;
  const Keystroke left = Keystroke::ofExtended(scan::kLeft);
  KeyScript withLeft = levelStart();
  withLeft.insert(withLeft.end() - 1, {kTypedInFrame + 1, ScriptAction::kKey, left, ""});
  const test_support::PicturesAtReads headless = test_support::headlessPicturesAtReads(withLeft);
  test_support::TemporaryDirectory directory;
  for (const int frames : {0, 1, 2}) {
    std::optional<Nanos> typedAt;
    const WindowedPlay played = playInWindow(
        levelStart(), frames, directory.path(), [&](TypingHost& host, LiveTimeline&, Nanos) {
          if (!typedAt && host.machine().keyboardReads() == kTypedInFrame &&
              host.machine().keyboard().push(left)) {
            typedAt = host.now();
          }
        });
    ASSERT_TRUE(typedAt);
    const auto answer =
        std::find_if(played.handed.begin(), played.handed.end(),
                     [&](const Handed& handed) { return handed.at >= *typedAt && handed.answers; });
    ASSERT_NE(answer, played.handed.end()) << frames << " ahead";
    ASSERT_NE(answer, played.handed.begin());
    EXPECT_EQ(answer->reads, kTypedInFrame + 2 - frames) << frames << " ahead";
    EXPECT_NE(answer->playerSquare, (answer - 1)->playerSquare) << frames << " ahead: it moved";
    if (frames > 0) {
      EXPECT_EQ(answer->picture, headless.at(kTypedInFrame + 3)) << frames << " ahead";
    }
    EXPECT_NE(played.recording.find("\n13 key Left\n"), std::string::npos) << played.recording;
  }
}

// Held, the rewind shows the game's past as it stands at each read it goes back to, not a
// picture ahead of it; let go, the game is shown a frame ahead of itself again from there.
TEST(RunAhead, ARewindShowsThePastAndTheGameIsShownAheadAgainFromWhereItStops) {
  constexpr long kRewoundFrom = 35;
  constexpr int kRewindPasses = 20;
  const KeyScript script = levelStart();
  const test_support::PicturesAtReads headless = test_support::headlessPicturesAtReads(script);
  test_support::TemporaryDirectory directory;
  int passes = 0;
  long stoppedBefore = 0;
  const WindowedPlay played = playInWindow(
      script, 1, directory.path(), [&](TypingHost& host, LiveTimeline& live, Nanos loopTime) {
        if (passes == 0 && host.machine().keyboardReads() == kRewoundFrom) {
          live.scrub(LiveTimeline::kBack, loopTime);
        } else if (passes == kRewindPasses) {
          live.stopScrub();
          stoppedBefore = host.machine().keyboardReads() + 1;
        }
        if (passes > 0 || live.scrubPace() != 0) ++passes;
      });
  ASSERT_GT(stoppedBefore, 1);
  ASSERT_LT(stoppedBefore, kRewoundFrom);
  const auto rewinding = std::find_if(played.handed.begin(), played.handed.end(),
                                      [](const Handed& handed) { return handed.scrubbing; });
  const auto after = std::find_if(rewinding, played.handed.end(),
                                  [](const Handed& handed) { return !handed.scrubbing; });
  ASSERT_NE(rewinding, played.handed.end());
  ASSERT_NE(after, played.handed.end());
  EXPECT_GT(after - rewinding, 5) << "a picture at each read it went back to";
  for (auto handed = rewinding; handed != after; ++handed) {
    EXPECT_EQ(handed->picture, headless.at(handed->reads + 1))
        << "before read " << handed->reads + 1;
    if (handed != rewinding) {
      EXPECT_LE(handed->reads, (handed - 1)->reads) << "back, never on";
    }
  }
  EXPECT_EQ((after - 1)->reads + 1, stoppedBefore);
  EXPECT_EQ(after->picture, headless.at(stoppedBefore + 1)) << "a frame ahead of where it stopped";
}

}  // namespace
}  // namespace crunchlet
