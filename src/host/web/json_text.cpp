// Writing JSON objects of numbers, flags and texts.
#include "host/web/json_text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace crunchlet {

namespace {

// Builds JSON by appending to one string: each add writes its value as JSON, and addMember joins
// it on behind its quoted name. Names are not compared, so one added twice is written twice.
std::string jsonNumber(double number) {
  // JSON has no infinity nor NaN.
  if (!std::isfinite(number)) return "null";
  // 17 significant digits bring a double back exactly when parsed; the longest such text, with
  // sign and exponent, is 24 characters.
  std::array<char, 32> digits{};
  std::snprintf(digits.data(), digits.size(), "%.17g", number);
  return digits.data();
}

}  // namespace

JsonObject& JsonObject::addNumber(std::string_view name, double number) {
  addMember(name, jsonNumber(number));
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, bool flag) {
  addMember(name, flag ? "true" : "false");
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, std::string_view text) {
  addMember(name, jsonString(text));
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, const std::vector<std::string>& texts) {
  std::string list;
  // Quotes make even an empty text's JSON non-empty, so list is empty just before the first one.
  for (const std::string& text : texts) list += (list.empty() ? "" : ",") + jsonString(text);
  addMember(name, "[" + list + "]");
  return *this;
}

void JsonObject::addMember(std::string_view name, const std::string& value) {
  if (!members_.empty()) members_ += ',';
  members_ += jsonString(name) + ":" + value;
}

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // character.
    const auto code = static_cast<unsigned char>(character);
    if (character == '"' || character == '\\') {
      quoted += '\\';
      quoted += character;
    } else if (code < 0x20) {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04x", code);
      quoted += escape.data();
    } else {
      quoted += character;
    }
  }
  return quoted + "\"";
}

}  // namespace crunchlet
