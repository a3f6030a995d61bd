// A game a bot played, replayed by the real program from the keys it gave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crunchlet::test_support {

// The pixels of the shot named `shotFile` that the real program takes, headless, replaying the
// key script `script` in a directory of its own; empty, with the failure told to the test,
// when the run fails.
std::vector<std::uint8_t> replayedShot(const std::string& script, const std::string& shotFile);

}  // namespace crunchlet::test_support
