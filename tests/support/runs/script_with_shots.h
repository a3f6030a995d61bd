// Key scripts with shots added at chosen reads.
#pragma once

#include <map>
#include <string>

namespace crunchlet::test_support {

// The key script text with a `shot FILE` line at each given read, placed among its lines so
// that the reads still never go down; comments and blank lines are left out.
std::string scriptWithShots(const std::string& script, const std::map<long, std::string>& shots);

}  // namespace crunchlet::test_support
