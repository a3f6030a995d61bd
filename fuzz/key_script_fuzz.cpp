// Any bytes as a key script: the reader gives a script or a clean ScriptError, never a crash,
// and never holds more memory than the fuzzer's limit allows.
#include <cstdint>
#include <sstream>
#include <string>

#include "host/script/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const crunchlet::KeyScript script = crunchlet::parseKeyScript(text, "fuzz.keys");
    for (const crunchlet::ScriptLine& line : script) {
      if (line.readNumber < 1) __builtin_trap();
    }
  } catch (const crunchlet::ScriptError&) {
  }
  return 0;
}
