/*
 * Feeds key scripts to the parser and compares the resulting lines, or the exact error text, with
 * what is expected. Most tests go through parse, which reads from memory under the name run.keys;
 * those about real files call loadKeyScript. A script is a list of read numbers with actions, kept
 * in file order, and fix lines at read 0 come before all others. An error stops the parse and
 * names the script, with the line number where one line is at fault.
 */
#include "host/script/key_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

KeyScript parse(const std::string& text) {
  std::istringstream stream(text);
  // The name only labels error messages here; no file of that name is opened.
  return parseKeyScript(stream, "run.keys");
}

ScriptLine keyLine(long read, Keystroke key) {
  return {read, ScriptAction::kKey, key, ""};
}
ScriptLine shotLine(long read, std::string path) {
  return {read, ScriptAction::kShot, {}, std::move(path)};
}
ScriptLine endLine(long read) {
  return {read, ScriptAction::kEnd, {}, ""};
}

TEST(KeyScript, ReadsLinesInFileOrderSkippingCommentsAndBlankLines) {
  // A # opens a comment only as the first non-blank character of a line, so "1 key #" is the #
  // key. Tabs, repeated blanks, a carriage return before the newline and a last line without a
  // newline are all accepted. Lines after an end are still kept.
  const KeyScript script = parse(
      "# a comment\n"
      "\n"
      "   \t \n"
      "  # an indented comment: 1 key A\n"
      "1 shot menu.png\n"
      "1 key 4\n"
      "1\tkey\t#\n"
      "3   key   Up  \n"
      "3 key code:200\r\n"
      "3 key ext:71\n"
      "7 key F10\n"
      "7 shot dir/late.png\n"
      "12 end\n"
      "12 key a");
  const KeyScript expected = {
      shotLine(1, "menu.png"),
      keyLine(1, Keystroke::ofCharacter('4')),
      keyLine(1, Keystroke::ofCharacter('#')),
      keyLine(3, Keystroke::ofExtended(72)),
      keyLine(3, Keystroke::ofCharacter(200)),
      keyLine(3, Keystroke::ofExtended(71)),
      keyLine(7, Keystroke::ofExtended(68)),
      shotLine(7, "dir/late.png"),
      endLine(12),
      keyLine(12, Keystroke::ofCharacter('a')),
  };
  EXPECT_EQ(script, expected);
}

TEST(KeyScript, AnEmptyScriptHasNoLines) {
  EXPECT_TRUE(parse("").empty());
  EXPECT_TRUE(parse("# only a comment\n\n").empty());
}

struct BadLine {
  const char* line;
  std::string problem;
};

// Each line as the fourth of the script, after `before` and a blank line.
void expectMalformed(const std::string& before, const std::vector<BadLine>& cases) {
  for (const BadLine& test : cases) {
    // The header, `before` and the blank line make three, which holds only while `before` is a
    // single line. The closing line is valid, so the error must come from the fourth.
    const std::string text = "# header\n" + before + "\n\n" + test.line + "\n3 end\n";
    try {
      parse(text);
      // Records the failure without leaving the function, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << test.line;
    } catch (const ScriptError& error) {
      // One side is a std::string, so the texts are compared and not two pointers.
      EXPECT_EQ(error.what(), std::string("run.keys:4: ") + test.problem) << test.line;
    }
  }
}

TEST(KeyScript, AMalformedLineIsReportedWithItsNumber) {
  // The line before sets the lowest read number still allowed to 2, so a later 0 or 1 counts as a
  // decrease. The twenty-digit number does not fit in 64 bits and is reported as no number at all.
  // Any .. in a shot's path is refused, even in a/.., which would lead back to the current folder
  // itself.
  expectMalformed(
      "2 key A",
      {
          {"-2 key A", "read number -2: reads count from 1 (0 is for fix lines)"},
          {"0 fix ghost-trails", "read number 0 after 2: the read numbers must not decrease"},
          {"1 key A", "read number 1 after 2: the read numbers must not decrease"},
          {"x key A", "expected a read number, found 'x'"},
          {"2x key A", "expected a read number, found '2x'"},
          {"99999999999999999999 end", "expected a read number, found '99999999999999999999'"},
          {"2", "an action (key, shot, end or fix) must follow the read number"},
          {"2 press A", "unknown action 'press' (key, shot, end or fix)"},
          {"2 Key A", "unknown action 'Key' (key, shot, end or fix)"},
          {"2 key Foo", "unknown key name 'Foo'"},
          {"2 key code:0", "'code:0': the number after code: must be from 1 to 255"},
          {"2 key code:256", "'code:256': the number after code: must be from 1 to 255"},
          {"2 key ext:300", "'ext:300': the number after ext: must be from 0 to 255"},
          {"2 key", "key needs a key name"},
          {"2 shot", "shot needs a file name"},
          {"2 key A B", "unexpected 'B': key takes only a key name"},
          {"2 key A # comment", "unexpected '#': key takes only a key name"},
          {"2 shot a.png b.png", "unexpected 'b.png': shot takes only a file name"},
          {"2 end now", "unexpected 'now': end takes nothing"},
          // A shared script must not write outside the folder it is run in.
          {"2 shot /tmp/x.png",
           "the file name '/tmp/x.png' is an absolute path; a shot is written "
           "relative to the current folder"},
          {"2 shot ../x.png", "the file name '../x.png' leads out of the current folder with '..'"},
          {"2 shot a/../../x.png",
           "the file name 'a/../../x.png' leads out of the current folder with '..'"},
          {"2 shot a/..", "the file name 'a/..' leads out of the current folder with '..'"},
          // What a message quotes reaches the terminal: escaped, and never more than 40 characters.
          {"2 key \x1B[2J", "unknown key name '\\x1B[2J'"},
          {"2 frob\x07", "unknown action 'frob\\x07' (key, shot, end or fix)"},
          {"2 key \xC3\xA9", "unknown key name '\\xC3\\xA9'"},
      });
}

TEST(KeyScript, FixLinesComeFirstAtReadZeroEachFixOnce) {
  const char* const onlyFixLines = ": fix lines, and only they, come first with read number 0";
  // The fix line before is valid, so repeating it is the fault in the first case. Fix names must
  // match whole: ghost-trail without its s is unknown.
  expectMalformed("0 fix ghost-trails",
                  {
                      {"0 fix ghost-trails", "the fix 'ghost-trails' is given twice"},
                      {"0 fix ghost-trail", "unknown fix 'ghost-trail' (ghost-trails)"},
                      {"0 fix", "fix needs a fix name"},
                      {"0 fix ghost-trails now", "unexpected 'now': fix takes only a fix name"},
                      {"0 key A", std::string("read number 0 for 'key'") + onlyFixLines},
                      {"0 end", std::string("read number 0 for 'end'") + onlyFixLines},
                      {"1 fix ghost-trails", std::string("read number 1 for 'fix'") + onlyFixLines},
                  });
}

TEST(KeyScript, ItsFixesAreThoseOfItsFixLines) {
  const KeyScript mended = parse("# mended\n0 fix ghost-trails\n1 key 6\n");
  EXPECT_TRUE(fixesOf(mended).has(Fix::kGhostTrails));
  // The key line is last because the fix line stands before it in the script.
  EXPECT_EQ(mended.back(), keyLine(1, Keystroke::ofCharacter('6')));
  EXPECT_TRUE(fixesOf(parse("1 key 6\n")).none());
  EXPECT_TRUE(fixesOf(parse("")).none());
}

TEST(KeyScript, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
  // The literal is split because a hex escape takes every hex digit that follows, so the 1 would
  // become part of \xBF.
  EXPECT_EQ(parse("\xEF\xBB\xBF"
                  "1 key 4\n2 end\n"),
            (KeyScript{keyLine(1, Keystroke::ofCharacter('4')), endLine(2)}));
  EXPECT_EQ(parse("\xEF\xBB\xBF# a comment\n1 end\n"), KeyScript{endLine(1)});
  // On a later line the same three bytes belong to the read number, which is then not a number.
  EXPECT_THROW(parse("1 end\n\xEF\xBB\xBF"
                     "2 end\n"),
               ScriptError);
}

TEST(KeyScript, AShotNameWithAControlCharacterIsMalformed) {
  try {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // It counts 8 characters before the zero, the zero, 5 of b.png and the newline: 15.
    parse(std::string("1 shot a\0b.png\n", 15));
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.what(),
              std::string("run.keys:1: the file name 'a\\x00b.png' holds a control character"));
  }
}

TEST(KeyScript, AHugeFieldIsQuotedShort) {
  // Well below the 4 MiB limit, so the key name is what gets refused. The message quotes 40
  // characters and then states the full length.
  const std::string field(1'000'000, 'x');
  try {
    parse("1 key " + field + "\n");
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.what(),
              "run.keys:1: unknown key name '" + field.substr(0, 40) + "' (1000000 characters)");
  }
}

// A file with no end (a device, a runaway writer) is refused at a stated size, not read
// until the memory runs out.
TEST(KeyScript, AScriptLargerThanFourMebibytesIsRefused) {
  // Each line is valid and 9 bytes long, so only the size can be at fault. The loop ends at 466034
  // lines, 4194306 bytes, just 2 over the limit. The message carries no line number, as no single
  // line is wrong.
  std::string big;
  while (big.size() <= (std::size_t{4} << 20)) big += "1 key Up\n";
  try {
    parse(big);
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.what(),
              std::string("run.keys: larger than 4 MiB, more than a key script can be"));
  }
  // This device never reports an end, so the limit has to apply while reading; otherwise the call
  // would not return.
  EXPECT_THROW(loadKeyScript("/dev/zero"), ScriptError);
}

TEST(KeyScript, AShotOverTheScriptItselfIsMalformed) {
  test_support::TemporaryDirectory directory;
  // The stream is a temporary, so the file is flushed and closed before the script is loaded.
  std::ofstream(directory.file("run.keys")) << "1 key 4\n2 shot ./run.keys\n";
  // Shots are relative to the current folder, so the script must lie there for its shot to hit it.
  // The two spellings differ, run.keys and ./run.keys, so comparing the texts would miss that they
  // are one file.
  std::filesystem::current_path(directory.path());
  try {
    loadKeyScript("run.keys");
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.what(),
              std::string("run.keys:2: the shot './run.keys' would write over the script itself"));
  }
  // The current folder belongs to the whole process, so it is moved off the temporary one before
  // that goes out of scope.
  std::filesystem::current_path("/");
}

TEST(KeyScript, AMissingFileIsAnError) {
  try {
    loadKeyScript("/nonexistent/run.keys");
    FAIL() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.what(), std::string("/nonexistent/run.keys: cannot read the key script: "
                                        "No such file or directory"));
  }
  // A folder may open for reading on some systems and fail only at the first read; that must be an
  // error too, not an empty script.
  EXPECT_THROW(loadKeyScript("/"), ScriptError);
}

}  // namespace
}  // namespace crunchlet
