#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/keystroke.h"

namespace crunchlet {

// The recording could not be written; the message names the file and the reason.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the key script of a game as it is played: one `N key NAME` line for each keystroke a
// keyboard read returns. Every line reaches the file as soon as it is written, so a run that
// ends abruptly keeps all its keys.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(const std::string& path);  // starts the file with a header comment

  void record(long readNumber, Keystroke key);
  // An `end` line for the read that would have come next, so that a replay of a run closed
  // by the player stops there too instead of waiting for keys that never come.
  void recordEnd(long readsSoFar);

 private:
  void writeLine(const std::string& line);

  std::string path_;
  std::ofstream file_;
};

}  // namespace crunchlet
