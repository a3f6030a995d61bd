// Any bytes as a key script: the reader gives a script or a clean ScriptError, never a crash,
// and never holds more memory than the fuzzer's limit allows; what it gives keeps the order of
// the format.
#include <cstdint>
#include <sstream>
#include <string>

#include "host/script/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const crunchlet::KeyScript script = crunchlet::parseKeyScript(text, "fuzz.keys");
    // Fix lines, at read 0, come before every other line; every other line has a read.
    bool pastFixes = false;
    for (const crunchlet::ScriptLine& line : script) {
      const bool fix = line.action == crunchlet::ScriptAction::kFix;
      if (fix ? (line.readNumber != 0 || pastFixes) : line.readNumber < 1) __builtin_trap();
      pastFixes = pastFixes || !fix;
    }
  } catch (const crunchlet::ScriptError&) {
  }
  return 0;
}
