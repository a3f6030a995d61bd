// One keystroke as the keyboard buffer holds it, and the scan and character codes the game uses.
#pragma once

#include <cstdint>
#include <string>

namespace crunchlet {

// One key as the keyboard queue holds it: a character code, or an extended key (character 0
// with a scan code).
struct Keystroke {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;

  static Keystroke ofCharacter(std::uint8_t code) { return {code, 0}; }
  static Keystroke ofExtended(std::uint8_t scan) { return {0, scan}; }
  bool isExtended() const { return character == 0; }
  // What PollKey returns: one character, or NUL and the scan code.
  std::string text() const {
    return isExtended() ? std::string{'\0', static_cast<char>(scanCode)}
                        : std::string(1, static_cast<char>(character));
  }
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

namespace scan {
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace scan

namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
}  // namespace key

}  // namespace crunchlet
