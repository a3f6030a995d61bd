// What of a message's bytes reaches the terminal.
#include "host/text/escaped_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace crunchlet {
namespace {

using namespace std::string_literals;

// Letters of any script stay; controls, and bytes that are not well-formed UTF-8 (a UTF-16
// file's among them), are escaped byte by byte.
TEST(EscapedControls, ShowsControlsAndStrayBytesEscapedAndEverythingElseAsItIs) {
  const std::pair<std::string, std::string> cases[] = {
      {"crunchlet.ini:3: 'scale' must be a whole number",
       "crunchlet.ini:3: 'scale' must be a whole number"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE \\x41",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE \\x41"},
      {"\x1B]0;owned\x07\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"a\tb\rc\nd\x7F", "a\\x09b\\x0Dc\\x0Ad\\x7F"},
      {"\xC2\x9B"
       "31m \x9B"
       "31m",
       "\\xC2\\x9B31m \\x9B31m"},
      {"\xFF\xFEs\0c\0"s, "\\xFF\\xFEs\\x00c\\x00"},
      {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "\\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},
      {"cut \xE2\x82", "cut \\xE2\\x82"},
      {"\xE2\x82"
       "A",
       "\\xE2\\x82A"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(escapedControls(text), shown) << shown;
}

}  // namespace
}  // namespace crunchlet
