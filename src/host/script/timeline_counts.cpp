// The comment line of a recording's rewinds and loads, written and read back.
#include "host/script/timeline_counts.h"

#include "host/text/integer_field.h"

namespace crunchlet {
namespace {

constexpr std::string_view kRewound = "# rewound ";
constexpr std::string_view kLoaded = ", loaded ";

std::string counted(long count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The number that opens `text`, and what follows it.
std::optional<std::pair<long, std::string_view>> leadingNumber(std::string_view text) {
  const std::size_t digits = text.find_first_not_of("0123456789");
  const std::optional<long> number = integerField(text.substr(0, digits));
  if (!number || digits == 0 || digits == std::string_view::npos) return std::nullopt;
  return std::pair{*number, text.substr(digits)};
}

}  // namespace

std::string timelineComment(TimelineCounts counts) {
  return std::string(kRewound) + counted(counts.rewinds, "time") + std::string(kLoaded) +
         counted(counts.loads, "save");
}

// Read by the numbers, then held to the very words this build writes for them.
std::optional<TimelineCounts> timelineCountsIn(std::string_view line) {
  if (!line.starts_with(kRewound)) return std::nullopt;
  const auto rewinds = leadingNumber(line.substr(kRewound.size()));
  if (!rewinds) return std::nullopt;
  const std::size_t loaded = rewinds->second.find(kLoaded);
  if (loaded == std::string_view::npos) return std::nullopt;
  const auto loads = leadingNumber(rewinds->second.substr(loaded + kLoaded.size()));
  if (!loads) return std::nullopt;
  const TimelineCounts counts{rewinds->first, loads->first};
  if (timelineComment(counts) != line) return std::nullopt;
  return counts;
}

}  // namespace crunchlet
