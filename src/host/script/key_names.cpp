// The key names of key scripts, both ways.
#include "host/script/key_names.h"

#include <array>
#include <optional>

#include "host/text/integer_field.h"
#include "host/text/quoted_field.h"

namespace crunchlet {
namespace {

struct NamedKey {
  std::string_view name;
  Keystroke key;
};

// Searched by name when a script is read and by keystroke when one is written, so a row added here
// works both ways.
constexpr std::array<NamedKey, 9> kNamedKeys = {{
    {"Up", {0, scan::kUp}},
    {"Down", {0, scan::kDown}},
    {"Left", {0, scan::kLeft}},
    {"Right", {0, scan::kRight}},
    {"Enter", {key::kEnter, 0}},
    {"Esc", {key::kEsc, 0}},
    {"Space", {key::kSpace, 0}},
    {"Tab", {key::kTab, 0}},
    {"Backspace", {key::kBackspace, 0}},
}};

constexpr int kFunctionKeys = 10;  // F1..F10, scan codes in a row from F1's
// Starts after the space, 32, since blanks separate a script's fields; that key goes by the name
// Space.
constexpr char kFirstPrintable = 33;
constexpr char kLastPrintable = 126;
constexpr std::string_view kCodePrefix = "code:";
constexpr std::string_view kExtendedPrefix = "ext:";

std::string functionKeyName(int number) {
  return "F" + std::to_string(number);
}

std::optional<Keystroke> functionKeyNamed(std::string_view name) {
  for (int number = 1; number <= kFunctionKeys; ++number) {
    if (name == functionKeyName(number)) {
      // F5 is four codes after F1's: kF1 + 5 - 1.
      return Keystroke::ofExtended(static_cast<std::uint8_t>(scan::kF1 + number - 1));
    }
  }
  return std::nullopt;
}

std::uint8_t codeField(std::string_view name, std::string_view prefix, long lowest) {
  const std::optional<long> value = integerField(name.substr(prefix.size()));
  // Checked as a long before the cast below narrows it; 256 would otherwise wrap to 0.
  if (!value || *value < lowest || *value > 255) {
    throw KeyNameError(quotedField(name) + ": the number after " + std::string(prefix) +
                       " must be from " + std::to_string(lowest) + " to 255");
  }
  return static_cast<std::uint8_t>(*value);
}

bool isPrintable(char character) {
  return character >= kFirstPrintable && character <= kLastPrintable;
}

}  // namespace

Keystroke keystrokeNamed(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return named.key;
  }
  if (const std::optional<Keystroke> functionKey = functionKeyNamed(name)) return *functionKey;
  // Character 0 is what marks an extended key, so it is no character code of its own.
  if (name.starts_with(kCodePrefix)) {
    return Keystroke::ofCharacter(codeField(name, kCodePrefix, 1));
  }
  if (name.starts_with(kExtendedPrefix)) {
    return Keystroke::ofExtended(codeField(name, kExtendedPrefix, 0));
  }
  // Only a name of exactly one character stands for itself, so a lone F is the letter while F1 was
  // matched above.
  if (name.size() == 1 && isPrintable(name[0])) {
    return Keystroke::ofCharacter(static_cast<std::uint8_t>(name[0]));
  }
  throw KeyNameError("unknown key name " + quotedField(name));
}

std::string nameOfKeystroke(Keystroke key) {
  // The table goes first so that an arrow is written as Up and not as ext: with its scan code.
  for (const NamedKey& named : kNamedKeys) {
    if (key == named.key) return std::string(named.name);
  }
  if (key.isExtended()) {
    // Undoes the sum in functionKeyNamed. A scan code below F1's gives 0 or less and one past
    // F10's gives 11 or more; both fall through to the ext: form.
    const int functionKey = key.scanCode - scan::kF1 + 1;
    if (functionKey >= 1 && functionKey <= kFunctionKeys) return functionKeyName(functionKey);
    return std::string(kExtendedPrefix) + std::to_string(key.scanCode);
  }
  // A code above 127 turns negative where char is signed, and stays above 126 where it is not.
  // Either way it is not printable, so 200 is written as code:200.
  const char character = static_cast<char>(key.character);
  if (isPrintable(character)) return std::string(1, character);
  return std::string(kCodePrefix) + std::to_string(key.character);
}

}  // namespace crunchlet
