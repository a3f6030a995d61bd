// Recording the keys a game reads as a key script.
#include "host/script/script_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/files/file_error.h"
#include "host/script/key_names.h"

namespace crunchlet {
namespace {

// Called from the constructor's initializer list, so a file that cannot be created reaches the
// caller as a RecordingError, as later failures do.
FileBeside fileBeside(const std::string& path) {
  try {
    return FileBeside(path);
  } catch (const FileError& error) {
    throw RecordingError("cannot write the key script " + path + ": " + error.what());
  }
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path, bool replace, Fixes fixes)
    : path_(path), replace_(replace), file_(fileBeside(path)) {
  writeLine("# crunchlet key script (format 1), recorded by crunchlet " CRUNCHLET_VERSION);
  // Fix lines go out before any key can be recorded, because ScriptPlayer skips them only at the
  // head of a script.
  for (const Fix fix : kAllFixes) {
    if (fixes.has(fix)) writeLine("0 fix " + std::string(nameOf(fix)));
  }
}

void ScriptRecorder::record(long readNumber, Keystroke key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  writeLine(std::to_string(readNumber) + " key " + nameOfKeystroke(key));
  lastKeyRead_ = readNumber;
}

void ScriptRecorder::recordEnd(long readNumber) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  ended_ = true;
  // With the last key at read 7, an end asked for at 7 becomes "8 end": at 7 the player would quit
  // before the game took that key. One asked for at 12 stays at 12.
  writeLine(std::to_string(std::max(readNumber, lastKeyRead_ + 1)) + " end");
}

void ScriptRecorder::finish() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Set before the file is placed, so late calls write nothing even if placing throws.
  ended_ = true;
  try {
    if (replace_) {
      file_.replace();
    } else {
      file_.placeWithoutReplacing();
    }
  } catch (const FileError& error) {
    fail(error.what());
  }
}

// Once the recorder is shared between threads, the caller must hold mutex_.
void ScriptRecorder::writeLine(const std::string& line) {
  if (failed_) return;  // what follows a lost line would replay out of step
  const std::string text = line + '\n';
  const int descriptor = file_.descriptor();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      const int error = count < 0 ? errno : ENOSPC;
      failed_ = true;
      // With 40 bytes of whole lines and 5 of the next written, this cuts 45 back to 40; ftruncate
      // leaves the offset alone, hence lseek.
      if (ftruncate(descriptor, wholeLines_) != 0 ||
          lseek(descriptor, wholeLines_, SEEK_SET) != wholeLines_) {
        fail(std::strerror(errno));
      }
      fail(std::strerror(error));
    }
    written += static_cast<std::size_t>(count);
  }
  wholeLines_ += static_cast<off_t>(text.size());
}

void ScriptRecorder::fail(const std::string& reason) const {
  throw RecordingError("cannot write the key script " + path_ + ": " + reason);
}

}  // namespace crunchlet
