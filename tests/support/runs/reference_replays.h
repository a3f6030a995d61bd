// The key scripts committed in tests/data/replays with the pictures they drew.
#pragma once

#include <string>
#include <vector>

namespace crunchlet::test_support {

// Each names NAME.keys and the folder NAME of its reference pictures.
inline std::vector<std::string> referenceReplays() {
  return {"menu-title-credits", "cleared-maze", "caught-ghost", "lost-life", "ghost-trail"};
}

}  // namespace crunchlet::test_support
