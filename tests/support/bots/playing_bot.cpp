/*
 * Sends a bot's keys to the machine's keyboard and, in the same call, keeps each as a line of text
 * for the replay script.
 */
#include "support/bots/playing_bot.h"

#include <sstream>

#include "host/script/key_names.h"

namespace crunchlet::test_support {

Keystroke arrowKey(Direction dir) {
  // Indexed by the Direction's own value, so the order must follow that enum; slot 0 holds no
  // arrow's code.
  constexpr std::array<std::uint8_t, 5> kScanCodes = {0, scan::kUp, scan::kDown, scan::kLeft,
                                                      scan::kRight};
  return Keystroke::ofExtended(kScanCodes[dir]);
}

std::string PlayingBot::keyScript() const {
  std::ostringstream script;
  script << "# Played by the " << playedBy_ << '\n';
  for (const std::string& line : scriptLines_) script << line << '\n';
  return script.str();
}

void PlayingBot::press(long readNumber, Keystroke key) {
  machine->keyboard().push(key);
  writeDown(readNumber, "key " + nameOfKeystroke(key));
}

void PlayingBot::writeDown(long readNumber, const std::string& action) {
  scriptLines_.push_back(std::to_string(readNumber) + " " + action);
}

}  // namespace crunchlet::test_support
