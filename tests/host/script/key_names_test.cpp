/*
 * Checks the two directions between key names and keystrokes: keystrokeNamed reads a name and
 * nameOfKeystroke writes one. A keystroke is either a character or an extended scan code, and the
 * same number means different keys in the two kinds. The tests fix the accepted names, the refused
 * ones, the round trip through both functions, and which spelling is written when several would
 * read back.
 */
#include "host/script/key_names.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

struct NameCase {
  const char* name;
  Keystroke key;
};

TEST(KeyNames, EachNameMeansItsKeystroke) {
  // A single printable character stands for itself, so "1" is character 49 while "code:1" is
  // character 1, and "F" alone is a letter. F1 to F10 are the extended codes 59 to 68. The
  // numbered forms are tried at both ends of their ranges.
  const NameCase cases[] = {
      {"Up", Keystroke::ofExtended(72)},        {"Down", Keystroke::ofExtended(80)},
      {"Left", Keystroke::ofExtended(75)},      {"Right", Keystroke::ofExtended(77)},
      {"Enter", Keystroke::ofCharacter(13)},    {"Esc", Keystroke::ofCharacter(27)},
      {"Space", Keystroke::ofCharacter(32)},    {"Tab", Keystroke::ofCharacter(9)},
      {"Backspace", Keystroke::ofCharacter(8)}, {"F1", Keystroke::ofExtended(59)},
      {"F2", Keystroke::ofExtended(60)},        {"F9", Keystroke::ofExtended(67)},
      {"F10", Keystroke::ofExtended(68)},       {"code:1", Keystroke::ofCharacter(1)},
      {"code:13", Keystroke::ofCharacter(13)},  {"code:255", Keystroke::ofCharacter(255)},
      {"ext:0", Keystroke::ofExtended(0)},      {"ext:71", Keystroke::ofExtended(71)},
      {"ext:255", Keystroke::ofExtended(255)},  {"!", Keystroke::ofCharacter('!')},
      {"#", Keystroke::ofCharacter('#')},       {"a", Keystroke::ofCharacter('a')},
      {"A", Keystroke::ofCharacter('A')},       {"F", Keystroke::ofCharacter('F')},
      {"1", Keystroke::ofCharacter('1')},       {"~", Keystroke::ofCharacter('~')},
  };
  for (const NameCase& test : cases) {
    EXPECT_EQ(keystrokeNamed(test.name), test.key) << test.name;
  }
}

TEST(KeyNames, NamesOutsideTheListAreRefused) {
  // Names are matched exactly, including case. The function keys stop at F10 and take no leading
  // zero, numbers take no sign or trailing letters, and a lone byte outside printable ASCII needs
  // its code: form.
  const char* const names[] = {"",       "up",      "ENTER",  "F0",       "F11",
                               "F01",    "ab",      "code:0", "code:256", "code:-1",
                               "code:",  "code:x",  "ext:",   "ext:256",  "ext:-1",
                               "ext:7a", "code:+5", "\x7f",   "\x01",     "\xe9"};
  for (const char* name : names) {
    EXPECT_THROW(keystrokeNamed(name), KeyNameError) << name;
  }
}

TEST(KeyNames, EveryKeystrokeIsNamedSoThatItReadsBack) {
  // Starts at 1 because code:0 is refused, while scan codes below start at 0. The counters are
  // int, as a std::uint8_t would wrap at 255 and never end the loop.
  for (int code = 1; code <= 255; ++code) {
    const Keystroke key = Keystroke::ofCharacter(static_cast<std::uint8_t>(code));
    EXPECT_EQ(keystrokeNamed(nameOfKeystroke(key)), key) << code;
  }
  for (int scanCode = 0; scanCode <= 255; ++scanCode) {
    const Keystroke key = Keystroke::ofExtended(static_cast<std::uint8_t>(scanCode));
    EXPECT_EQ(keystrokeNamed(nameOfKeystroke(key)), key) << scanCode;
  }
}

TEST(KeyNames, RecordedNamesAreTheReadableOnes) {
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofExtended(72)), "Up");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofExtended(68)), "F10");
  // Without a name of its own, a key falls back to its number: ext: for a scan code, code: for a
  // character outside printable ASCII.
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofExtended(71)), "ext:71");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofCharacter(13)), "Enter");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofCharacter(32)), "Space");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofCharacter('a')), "a");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofCharacter(127)), "code:127");
  EXPECT_EQ(nameOfKeystroke(Keystroke::ofCharacter(200)), "code:200");
}

}  // namespace
}  // namespace crunchlet
