// Plain JSON objects written for the page, which reads them with JSON.parse.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace crunchlet {

// A JSON object built one member at a time, in the order they are added.
class JsonObject {
 public:
  template <typename Number>
  requires(std::is_arithmetic_v<Number> &&
           !std::is_same_v<Number, bool>) JsonObject& add(std::string_view name, Number number) {
    return addNumber(name, static_cast<double>(number));
  }
  JsonObject& add(std::string_view name, bool flag);
  JsonObject& add(std::string_view name, std::string_view text);
  JsonObject& add(std::string_view name, const char* text) {
    return add(name, std::string_view(text));
  }
  JsonObject& add(std::string_view name, const std::vector<std::string>& texts);
  // The object's text, `{}` when nothing was added.
  std::string text() const { return "{" + members_ + "}"; }

 private:
  JsonObject& addNumber(std::string_view name, double number);
  void addMember(std::string_view name, const std::string& value);
  std::string members_;
};

// `text` as a JSON string, quoted, with every character JSON does not take as it is escaped.
std::string jsonString(std::string_view text);

}  // namespace crunchlet
