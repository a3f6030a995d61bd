// The comment line of a recording's rewinds and loads, written and read back word for word.
#include "host/script/timeline_counts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/script/key_script.h"

namespace crunchlet {
namespace {

TEST(TimelineCounts, TheCommentSaysEachCountInWords) {
  EXPECT_EQ(timelineComment({3, 1}), "# rewound 3 times, loaded 1 save");
  EXPECT_EQ(timelineComment({1, 0}), "# rewound 1 time, loaded 0 saves");
  EXPECT_EQ(timelineComment({0, 12}), "# rewound 0 times, loaded 12 saves");
  for (const TimelineCounts counts :
       {TimelineCounts{3, 1}, TimelineCounts{1, 0}, TimelineCounts{0, 12}}) {
    EXPECT_EQ(timelineCountsIn(timelineComment(counts)), counts);
  }
}

// Any other comment is only a comment: only this build's own words are read as counts.
TEST(TimelineCounts, OnlyTheCommentsOwnWordsAreCounts) {
  for (const char* line :
       {"# rewound 3 times", "# rewound 3 times, loaded 1 saves",
        "# rewound 03 times, loaded 1 save", "# rewound -1 times, loaded 1 save",
        "#rewound 3 times, loaded 1 save", "# rewound 3 times, loaded 1 save ",
        "# rewound times, loaded 1 save", "# rewound 99999999999999999999 times, loaded 1 save",
        "# a comment", ""}) {
    EXPECT_EQ(timelineCountsIn(line), std::nullopt) << line;
  }
}

// A script's counts are those of the comment at its head, before its first line; a comment
// further down is only a comment.
TEST(TimelineCounts, AScriptsCountsComeFromItsHead) {
  struct Case {
    const char* text;
    std::optional<TimelineCounts> counts;
  };
  const Case cases[] = {
      {"# crunchlet key script\n# rewound 2 times, loaded 1 save\n0 fix ghost-trails\n1 key 4\n",
       TimelineCounts{2, 1}},
      {"# rewound 2 times, loaded 0 saves\r\n1 key 4\r\n", TimelineCounts{2, 0}},
      {"1 key 4\n# rewound 2 times, loaded 1 save\n2 end\n", std::nullopt},
      {"# crunchlet key script\n1 key 4\n", std::nullopt},
  };
  for (const Case& test : cases) {
    std::istringstream text(test.text);
    const KeyScriptFile file = parseKeyScriptFile(text, "run.keys");
    EXPECT_EQ(file.counts, test.counts) << test.text;
    EXPECT_FALSE(file.lines.empty()) << test.text;
  }
}

}  // namespace
}  // namespace crunchlet
