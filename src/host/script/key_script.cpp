#include "host/script/key_script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "host/script/integer_field.h"
#include "host/script/key_names.h"

namespace crunchlet {
namespace {

constexpr std::string_view kBlanks = " \t";

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t stop = std::min(line.find_first_of(kBlanks, start), line.size());
    fields.push_back(line.substr(start, stop - start));
    start = line.find_first_not_of(kBlanks, stop);
  }
  return fields;
}

std::string quoted(std::string_view field) {
  return "'" + std::string(field) + "'";
}

class LineParser {
 public:
  LineParser(const std::string& fileName, long lineNumber, long previousReadNumber)
      : fileName_(fileName), lineNumber_(lineNumber), previousReadNumber_(previousReadNumber) {}

  ScriptLine parse(const std::vector<std::string_view>& fields) const {
    ScriptLine line;
    line.readNumber = readNumber(fields[0]);
    if (fields.size() < 2) fail("an action (key, shot or end) must follow the read number");
    const std::string_view action = fields[1];
    if (action == "key") {
      line.action = ScriptAction::kKey;
      line.key = keystroke(argumentOf(fields, "a key name"));
    } else if (action == "shot") {
      line.action = ScriptAction::kShot;
      line.shotPath = std::string(argumentOf(fields, "a file name"));
    } else if (action == "end") {
      line.action = ScriptAction::kEnd;
      if (fields.size() > 2) fail("unexpected " + quoted(fields[2]) + ": end takes nothing");
    } else {
      fail("unknown action " + quoted(action) + " (key, shot or end)");
    }
    return line;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(fileName_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  long readNumber(std::string_view field) const {
    const std::optional<long> number = integerField(field);
    if (!number) fail("expected a read number, found " + quoted(field));
    if (*number < 1) fail("read number " + std::string(field) + ": reads count from 1");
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
      fail("unexpected " + quoted(fields[3]) + ": " + action + " takes only " + std::string(what));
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

  const std::string& fileName_;
  long lineNumber_;
  long previousReadNumber_;
};

bool isIgnored(const std::vector<std::string_view>& fields) {
  return fields.empty() || fields[0].starts_with('#');
}

std::string_view withoutCarriageReturn(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

KeyScript parseKeyScript(std::istream& text, const std::string& fileName) {
  KeyScript script;
  std::string line;
  for (long lineNumber = 1; std::getline(text, line); ++lineNumber) {
    const std::vector<std::string_view> fields = fieldsOf(withoutCarriageReturn(line));
    if (isIgnored(fields)) continue;
    const long previousReadNumber = script.empty() ? 1 : script.back().readNumber;
    script.push_back(LineParser(fileName, lineNumber, previousReadNumber).parse(fields));
  }
  if (text.bad()) throw ScriptError(fileName + ": cannot read the key script");
  return script;
}

KeyScript loadKeyScript(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw ScriptError(path + ": cannot read the key script: it is a directory");
  }
  std::ifstream file(path);
  if (!file) {
    throw ScriptError(path + ": cannot read the key script: " + std::strerror(errno));
  }
  return parseKeyScript(file, path);
}

}  // namespace crunchlet
