// The --report lines and the --timedemo line of a headless run.
#include "host/headless/run_summary.h"

#include <algorithm>
#include <cstdio>

namespace crunchlet {
namespace {

// The cast comes before the division, so part seconds survive: a whole-number division would turn
// 1.5 s into 1.
double seconds(Nanos time) {
  return static_cast<double>(time) / static_cast<double>(kNanosPerSecond);
}

// The values reach snprintf as they are, so each must have the type its conversion names: a long
// for %ld, a double for %.0f. The line holds 255 characters and its end mark; longer text is cut
// there.
template <typename... Values>
std::string formatted(const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string runReport(const GameState& state, Fixes fixes, const RunCounts& counts) {
  // The scores are cast to double to suit %.0f, which prints them without a fraction. The rewinds
  // and loads come as a pair or not at all, while the fixes line is there in each report.
  return formatted(
             "final score %.0f\nhigh score %.0f\nlevels %d\nspare lives %d\nkeyboard reads "
             "%ld\nplay frames %ld\ngame time %.6f s\n",
             static_cast<double>(state.score), static_cast<double>(state.hiScore), state.levelCount,
             std::max(state.livesShown, 0), counts.keyboardReads, counts.playFrames,
             seconds(counts.gameTime)) +
         (counts.timeline ? "rewinds " + std::to_string(counts.timeline->rewinds) + "\nloads " +
                                std::to_string(counts.timeline->loads) + "\n"
                          : "") +
         "fixes " + fixNames(fixes) + "\n";
}

std::string fixNames(Fixes fixes) {
  std::string names;
  for (const Fix fix : kAllFixes) {
    // A blank goes before each name but the first, which is the one that finds the text still
    // empty.
    if (fixes.has(fix)) names += (names.empty() ? "" : " ") + std::string(nameOf(fix));
  }
  return names.empty() ? "none" : names;
}

std::string timedemoLine(const std::string& scriptName, const RunCounts& counts) {
  // A run too short for the clock to see still gives a finite figure.
  const double wall = std::max(counts.wallSeconds, 1e-9);
  // The time printed is the measured one; only the rates divide by the raised one. With 600 play
  // frames and 10 s of game time in 0.5 s, the line says 1200 play frames/s and 20 times real
  // time.
  return formatted(
      "%s: %ld play frames, %ld keyboard reads, %.4f s, %.0f play frames/s, %.0f times real "
      "time\n",
      scriptName.c_str(), counts.playFrames, counts.keyboardReads, counts.wallSeconds,
      static_cast<double>(counts.playFrames) / wall, seconds(counts.gameTime) / wall);
}

}  // namespace crunchlet
