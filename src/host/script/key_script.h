// A key script: what it holds and how it is read.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keystroke.h"

namespace crunchlet {

enum class ScriptAction { kKey, kShot, kEnd };

// One line of a key script, carried out just before keyboard read `readNumber`.
struct ScriptLine {
  long readNumber = 1;
  ScriptAction action = ScriptAction::kEnd;
  Keystroke key;         // kKey
  std::string shotPath;  // kShot
  friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

using KeyScript = std::vector<ScriptLine>;

// The script cannot be used: "FILE:LINE: what is wrong", or the file could not be read.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole script at once, so that a fault on any line stops the run before it starts.
KeyScript parseKeyScript(std::istream& text, const std::string& fileName);
KeyScript loadKeyScript(const std::string& path);

}  // namespace crunchlet
