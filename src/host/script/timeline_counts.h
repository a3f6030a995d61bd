// How the timeline a recording holds was made, said in a comment line at the recording's head.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crunchlet {

// The times the game a recording holds was rewound and the saves it was loaded from, those of
// the save or the replay it began from included. The keys replay the game as finally played
// either way; the counts only tell how it came to be.
struct TimelineCounts {
  long rewinds = 0;
  long loads = 0;
  bool any() const { return rewinds != 0 || loads != 0; }
  friend bool operator==(const TimelineCounts&, const TimelineCounts&) = default;
};

// The comment line that says them: "# rewound 3 times, loaded 1 save".
std::string timelineComment(TimelineCounts counts);
// The counts a line says, when it is such a comment line word for word.
std::optional<TimelineCounts> timelineCountsIn(std::string_view line);

}  // namespace crunchlet
