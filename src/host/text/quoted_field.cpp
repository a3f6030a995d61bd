// Quoting a field, its unprintable bytes escaped and its length cut.
#include "host/text/quoted_field.h"

#include <cstdio>

namespace crunchlet {
namespace {

constexpr std::size_t kMostShown = 40;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

void appendShown(std::string& shown, char c) {
  // The backslash is escaped too, so one in the output always begins an escape.
  if (c >= kFirstPrintable && c <= kLastPrintable && c != '\\') {
    shown += c;
    return;
  }
  char escaped[8];
  // Without the cast a negative char would be widened with its sign and print as more than two
  // digits.
  std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
  shown += escaped;
}

}  // namespace

std::string quotedField(std::string_view field) {
  std::string shown = "'";
  // Cut before escaping, so 40 bytes may show as up to 160 characters.
  for (const char c : field.substr(0, kMostShown)) appendShown(shown, c);
  shown += "'";
  if (field.size() > kMostShown) shown += " (" + std::to_string(field.size()) + " characters)";
  return shown;
}

}  // namespace crunchlet
