#include "host/script/script_recorder.h"

#include <cerrno>
#include <cstring>

#include "host/script/key_names.h"

namespace crunchlet {

ScriptRecorder::ScriptRecorder(const std::string& path) : path_(path), file_(path) {
  if (!file_) {
    throw RecordingError("cannot write the key script " + path + ": " + std::strerror(errno));
  }
  writeLine("# crunchlet key script (format 1), recorded by crunchlet " CRUNCHLET_VERSION);
}

void ScriptRecorder::record(long readNumber, Keystroke key) {
  writeLine(std::to_string(readNumber) + " key " + nameOfKeystroke(key));
}

void ScriptRecorder::recordEnd(long readsSoFar) {
  writeLine(std::to_string(readsSoFar + 1) + " end");
}

void ScriptRecorder::writeLine(const std::string& line) {
  file_ << line << '\n' << std::flush;
  if (!file_) throw RecordingError("cannot write the key script " + path_);
}

}  // namespace crunchlet
