// Key script files read and checked line by line.
#include "host/script/key_script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "host/files/is_same_file.h"
#include "host/files/read_plain_file.h"
#include "host/files/script_shot_place.h"
#include "host/script/key_names.h"
#include "host/text/byte_order_mark.h"
#include "host/text/integer_field.h"
#include "host/text/quoted_field.h"

namespace crunchlet {
namespace {

constexpr std::string_view kBlanks = " \t";

// Splits at runs of blanks, so " 12  key Up" gives "12", "key" and "Up". The fields are views into
// `line` and hold only while its text stays unchanged.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    // The last field has no blank after it and the search gives npos; cut to the line's size, it
    // ends the field there, and the next search then ends the loop.
    const std::size_t stop = std::min(line.find_first_of(kBlanks, start), line.size());
    fields.push_back(line.substr(start, stop - start));
    start = line.find_first_not_of(kBlanks, stop);
  }
  return fields;
}

// What makes a shot's file name unfit; a script shared by someone else must not be able to
// write anywhere but in and below the folder it is run in.
std::optional<std::string> shotPathFault(std::string_view path) {
  for (const char c : path) {
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed and be taken
    // for control characters.
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') {
      return "the file name " + quotedField(path) + " holds a control character";
    }
  }
  if (path.starts_with('/')) {
    return "the file name " + quotedField(path) +
           " is an absolute path; a shot is written relative to the current folder";
  }
  // Judged part by part, so "a..b.png" passes while "a/../b.png" does not.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") {
      return "the file name " + quotedField(path) + " leads out of the current folder with '..'";
    }
    // A hidden file is rarely a picture and often a tool's (.git, .ssh): a shot names none.
    if (part != "." && part.string().starts_with('.')) {
      return "the file name " + quotedField(path) + " names a hidden file or folder";
    }
  }
  return std::nullopt;
}

class LineParser {
 public:
  LineParser(const std::string& fileName, long lineNumber, long previousReadNumber,
             Fixes fixesSoFar)
      : fileName_(fileName),
        lineNumber_(lineNumber),
        previousReadNumber_(previousReadNumber),
        fixesSoFar_(fixesSoFar) {}

  // Needs at least one field, which isIgnored makes sure of by dropping blank lines first. Any
  // fault leaves through fail, so a line returned has passed every check.
  ScriptLine parse(const std::vector<std::string_view>& fields) const {
    ScriptLine line;
    line.readNumber = readNumber(fields[0]);
    if (fields.size() < 2) fail("an action (key, shot, end or fix) must follow the read number");
    const std::string_view action = fields[1];
    // Fails when just one side holds: "0 key Up" and "3 fix NAME" are both refused. As read
    // numbers may not decrease, a fix after any other action is refused too.
    if ((action == "fix") != (line.readNumber == 0)) {
      fail("read number " + std::string(fields[0]) + " for " + quotedField(action) +
           ": fix lines, and only they, come first with read number 0");
    }
    if (action == "fix") {
      line.action = ScriptAction::kFix;
      line.fix = fix(argumentOf(fields, "a fix name"));
    } else if (action == "key") {
      line.action = ScriptAction::kKey;
      line.key = keystroke(argumentOf(fields, "a key name"));
    } else if (action == "shot") {
      line.action = ScriptAction::kShot;
      line.shotPath = std::string(argumentOf(fields, "a file name"));
      // The name itself is judged first; the two checks after it see only relative paths without
      // "..".
      if (std::optional<std::string> fault = shotPathFault(line.shotPath)) fail(*fault);
      if (isSameFile(line.shotPath, fileName_)) {
        fail("the shot " + quotedField(line.shotPath) + " would write over the script itself");
      }
      if (std::optional<std::string> fault = scriptShotPlaceFault(line.shotPath)) fail(*fault);
    } else if (action == "end") {
      line.action = ScriptAction::kEnd;
      if (fields.size() > 2) fail("unexpected " + quotedField(fields[2]) + ": end takes nothing");
    } else {
      fail("unknown action " + quotedField(action) + " (key, shot, end or fix)");
    }
    return line;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(fileName_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  long readNumber(std::string_view field) const {
    const std::optional<long> number = integerField(field);
    if (!number) fail("expected a read number, found " + quotedField(field));
    if (*number < 0) {
      fail("read number " + std::string(field) + ": reads count from 1 (0 is for fix lines)");
    }
    // Equal numbers are allowed, so a shot and a key can both stand at read 12; 11 after 12 is
    // refused.
    if (*number < previousReadNumber_) {
      fail("read number " + std::string(field) + " after " + std::to_string(previousReadNumber_) +
           ": the read numbers must not decrease");
    }
    return *number;
  }

  std::string_view argumentOf(const std::vector<std::string_view>& fields,
                              std::string_view what) const {
    const std::string action(fields[1]);
    if (fields.size() < 3) fail(action + " needs " + std::string(what));
    if (fields.size() > 3) {
      fail("unexpected " + quotedField(fields[3]) + ": " + action + " takes only " +
           std::string(what));
    }
    return fields[2];
  }

  Keystroke keystroke(std::string_view name) const {
    try {
      return keystrokeNamed(name);
    } catch (const KeyNameError& error) {
      fail(error.what());
    }
  }

  Fix fix(std::string_view name) const {
    const std::optional<Fix> fix = fixNamed(name);
    if (!fix) fail("unknown fix " + quotedField(name) + " (" + fixNames() + ")");
    // Compared with the fixes of the lines before this one, which the parser was given when made.
    if (fixesSoFar_.has(*fix)) fail("the fix " + quotedField(name) + " is given twice");
    return *fix;
  }

  static std::string fixNames() {
    std::string names;
    for (const Fix fix : kAllFixes) names += (names.empty() ? "" : ", ") + std::string(nameOf(fix));
    return names;
  }

  // A reference, so the parser must not outlive the name; it is made anew for each line and
  // dropped after it.
  const std::string& fileName_;
  long lineNumber_;
  long previousReadNumber_;
  Fixes fixesSoFar_;
};

bool isIgnored(const std::vector<std::string_view>& fields) {
  // Only a '#' opening the first field makes a comment. In "12 end # done" it is a field like any
  // other, and the line is refused.
  return fields.empty() || fields[0].starts_with('#');
}

std::string_view withoutCarriageReturn(std::string_view line) {
  // Takes off the carriage return that a CRLF line end leaves, which would otherwise stick to the
  // last field.
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The script's lines one by one, refusing a script larger than kMostScriptBytes.
class LineReader {
 public:
  LineReader(std::istream& text, const std::string& fileName) : text_(text), fileName_(fileName) {}

  // False only once nothing is left. An empty line still counts, which keeps the line numbers
  // right, and a last line without a line end is still given: "a\n\nb" yields "a", "", "b", then
  // false.
  bool next(std::string& line) {
    line.clear();
    std::streambuf& bytes = *text_.rdbuf();
    for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof(); c = bytes.sbumpc()) {
      // Counted byte by byte, line ends included, before the byte is stored, so even a single
      // endless line stops at the limit. Exactly kMostScriptBytes passes; one more throws.
      if (++read_ > kMostScriptBytes) {
        throw ScriptError(fileName_ + ": larger than " + std::to_string(kMostScriptBytes >> 20) +
                          " MiB, more than a key script can be");
      }
      if (c == '\n') return true;
      line += static_cast<char>(c);
    }
    return !line.empty();
  }

 private:
  std::istream& text_;
  const std::string& fileName_;
  std::size_t read_ = 0;
};

}  // namespace

// The counts are taken from the comments before the first line of the script itself.
KeyScriptFile parseKeyScriptFile(std::istream& text, const std::string& fileName) {
  KeyScriptFile file;
  KeyScript& script = file.lines;
  std::string line;
  LineReader lines(text, fileName);
  std::size_t shots = 0;
  for (long lineNumber = 1; lines.next(line); ++lineNumber) {
    std::string_view content = withoutCarriageReturn(line);
    // Taken off before the line is split, or it would become part of the first field and spoil a
    // read number or hide a '#'.
    if (lineNumber == 1 && content.starts_with(kByteOrderMark)) {
      content.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<std::string_view> fields = fieldsOf(content);
    if (isIgnored(fields)) {
      // The first comment that yields counts settles them; later ones, and any after the first
      // script line, are not looked at.
      if (script.empty() && !file.counts) file.counts = timelineCountsIn(content);
      continue;
    }
    // Each line is checked against those already accepted: the last one's read number, or 0 at the
    // start, and the fixes gathered so far.
    const long previousReadNumber = script.empty() ? 0 : script.back().readNumber;
    script.push_back(
        LineParser(fileName, lineNumber, previousReadNumber, fixesOf(script)).parse(fields));
    // The count goes up only on shot lines, as && stops before it on others. Shot number
    // kMostShots is accepted and the next one throws.
    if (script.back().action == ScriptAction::kShot && ++shots > kMostShots) {
      throw ScriptError(fileName + ":" + std::to_string(lineNumber) + ": more than " +
                        std::to_string(kMostShots) + " shots, more than a key script may take");
    }
  }
  return file;
}

KeyScript parseKeyScript(std::istream& text, const std::string& fileName) {
  return parseKeyScriptFile(text, fileName).lines;
}

KeyScriptFile loadKeyScriptFile(const std::string& path) {
  std::string text;
  try {
    text = readPlainFile(path, kMostScriptBytes);
  } catch (const FileTooLargeError& error) {
    throw ScriptError(path + ": " + error.what() + ", more than a key script can be");
  } catch (const FileError& error) {
    throw ScriptError(path + ": cannot read the key script: " + error.what());
  }
  std::istringstream lines(text);
  return parseKeyScriptFile(lines, path);
}

KeyScript loadKeyScript(const std::string& path) {
  return loadKeyScriptFile(path).lines;
}

Fixes fixesOf(const KeyScript& script) {
  Fixes fixes;
  for (const ScriptLine& line : script) {
    // Stopping at the first other action relies on the order the parser enforces; in a script put
    // together otherwise, a later fix would be missed.
    if (line.action != ScriptAction::kFix) break;  // they all come first
    fixes.add(line.fix);
  }
  return fixes;
}

}  // namespace crunchlet
