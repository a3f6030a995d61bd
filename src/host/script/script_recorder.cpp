// Recording the keys a game reads as a key script.
#include "host/script/script_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/file_error.h"
#include "host/files/numbered_name.h"

namespace crunchlet {
namespace {

// Turns a FileError into a RecordingError, so that the constructor and rewrite() throw one kind of
// error; a free function, since the constructor calls it while its members are still being set up.
std::unique_ptr<FileBeside> fileBeside(const std::string& path, StaleBeside stale) {
  try {
    return std::make_unique<FileBeside>(path, stale);
  } catch (const FileError& error) {
    throw RecordingError("cannot write the key script " + path + ": " + error.what());
  }
}

// All of `text` at the descriptor's place; 0, or the reason it could not be written whole.
int writeWhole(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    // A signal that came before any byte was written is no failure: the same bytes are tried
    // again.
    if (count < 0 && errno == EINTR) continue;
    // A write of nothing sets no errno and would repeat for ever, so it counts as a full disk.
    if (count <= 0) return count < 0 ? errno : ENOSPC;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path, bool replace, Fixes fixes,
                               TimelineCounts counts)
    : path_(path), replace_(replace), file_(fileBeside(path, StaleBeside::kKeep)) {
  // Taken now, because rewrite() puts another FileBeside in this one's place.
  keptStale_ = file_->keptStale();
  for (const std::string& line : KeyScriptLines::head(fixes, {}, counts)) writeLine(line);
}

void ScriptRecorder::record(long readNumber, Keystroke key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  writeLine(lines_.key(readNumber, key));
}

void ScriptRecorder::rewrite(Fixes fixes, TimelineCounts counts, const KeyScript& keys) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_ || failed_) return;
  // Until the new file is whole, the old one is out of step with the game.
  failed_ = true;
  // Numbering state of its own, which replaces lines_ only once the new file is whole.
  KeyScriptLines lines;
  std::string text;
  for (const std::string& line : KeyScriptLines::head(fixes, {}, counts)) text += line + '\n';
  for (const ScriptLine& line : keys) {
    if (line.action == ScriptAction::kKey) text += lines.key(line.readNumber, line.key) + '\n';
  }
  // Its stale files were seen to as the recording began; the one written so far is held.
  std::unique_ptr<FileBeside> fresh = fileBeside(path_, StaleBeside::kLeave);
  // On failure the throw leaves file_, wholeLines_ and lines_ untouched and failed_ set, so
  // finish() can still place the old recording.
  if (const int error = writeWhole(fresh->descriptor(), text); error != 0) {
    fail(std::strerror(error));
  }
  failed_ = false;
  file_ = std::move(fresh);
  // Must match the new file, as writeLine() cuts back to this length after a failed write.
  wholeLines_ = static_cast<off_t>(text.size());
  lines_ = lines;
}

void ScriptRecorder::recordEnd(long readNumber) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  // Set before the write, so that a failed end line is not tried again.
  ended_ = true;
  writeLine(lines_.end(readNumber));
}

std::filesystem::path ScriptRecorder::finish() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (placedAt_) return *placedAt_;
  ended_ = true;
  try {
    if (replace_) {
      file_->replace();
      placedAt_ = path_;
      return *placedAt_;
    }
    // Number 0 stands for the name itself: with run.keys taken and run-1.keys free, the first pass
    // is refused and the second places the file.
    for (int number = 0; number <= kMostNumberedNames; ++number) {
      const std::filesystem::path name = numberedName(path_, number);
      if (file_->placeWithoutReplacingAs(name)) {
        placedAt_ = name;
        return *placedAt_;
      }
    }
  } catch (const FileError& error) {
    fail(error.what());
  }
  fail("it and " + numberedName(path_, 1).filename().string() + " to " +
       numberedName(path_, kMostNumberedNames).filename().string() + " all exist");
}

// Called with mutex_ held, except from the constructor, when no other thread can know the object
// yet.
void ScriptRecorder::writeLine(const std::string& line) {
  if (failed_) return;  // what follows a lost line would replay out of step
  const std::string text = line + '\n';
  const int descriptor = file_->descriptor();
  if (const int error = writeWhole(descriptor, text); error != 0) {
    failed_ = true;
    // With 40 bytes of whole lines and 5 of a 12-byte line written, the file is cut from 45 back
    // to 40; ftruncate leaves the offset at 45, hence the seek.
    if (ftruncate(descriptor, wholeLines_) != 0 ||
        lseek(descriptor, wholeLines_, SEEK_SET) != wholeLines_) {
      fail(std::strerror(errno));
    }
    fail(std::strerror(error));
  }
  wholeLines_ += static_cast<off_t>(text.size());
}

void ScriptRecorder::fail(const std::string& reason) const {
  throw RecordingError("cannot write the key script " + path_ + ": " + reason);
}

}  // namespace crunchlet
