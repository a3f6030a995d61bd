// A key script: what it holds and how it is read.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/script/timeline_counts.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// kFix lines come first, all at read 0: they choose how the run plays before it starts.
enum class ScriptAction { kKey, kShot, kEnd, kFix };

// One line of a key script, carried out just before keyboard read `readNumber`.
struct ScriptLine {
  long readNumber = 1;
  ScriptAction action = ScriptAction::kEnd;
  Keystroke key;         // kKey
  std::string shotPath;  // kShot
  Fix fix{};             // kFix
  friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

using KeyScript = std::vector<ScriptLine>;

// Far more than an hour of recorded play needs; a file that never ends (a device, a
// runaway writer) is refused before it can fill the memory.
inline constexpr std::size_t kMostScriptBytes = std::size_t{4} << 20;

// A script, which may come from someone else, holds at most this many shot lines (and its
// shots write at most kMostShotBytes, see picture/script_shot_writer.h). A whole game with a shot
// at every keyboard read fits in runs of 5,000 shots, under 20 MB each.
inline constexpr std::size_t kMostShots = 10'000;

// The script cannot be used: "FILE:LINE: what is wrong", or the file could not be read.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script as read, and what the comment lines at its head say of how the game in it was
// played, if they say it (timeline_counts.h).
struct KeyScriptFile {
  KeyScript lines;
  std::optional<TimelineCounts> counts;
};

// The whole script at once, so that a fault on any line stops the run before it starts.
KeyScriptFile parseKeyScriptFile(std::istream& text, const std::string& fileName);
KeyScriptFile loadKeyScriptFile(const std::string& path);
// The same, its lines alone.
KeyScript parseKeyScript(std::istream& text, const std::string& fileName);
KeyScript loadKeyScript(const std::string& path);
// The fixes the script's fix lines turn on; a replay takes them from here alone.
Fixes fixesOf(const KeyScript& script);

}  // namespace crunchlet
