// Names for the cases of parameterised tests, so that a test's name says what it tries and stays
// the same from run to run (left to itself, the test runner names a case by its bytes).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace crunchlet::test_support {

// `text` as a test name may spell it: letters and digits kept, every run of anything else one
// underscore, none at either end.
inline std::string caseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

// Names each case by the `name` it carries.
inline constexpr auto byName = [](const auto& testCase) { return caseName(testCase.param.name); };

}  // namespace crunchlet::test_support
