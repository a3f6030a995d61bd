// The recorder that writes a played game as a key script.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/files/file_beside.h"
#include "host/script/key_script.h"
#include "host/script/key_script_lines.h"
#include "host/script/timeline_record.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// The recording could not be written; the message names the file and the reason.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the key script of a game as it is played: one `N key NAME` line for each keystroke a
// keyboard read returns. The lines go to a file beside FILE, each in one write as soon as it
// is recorded, so that a run that ends abruptly keeps all its keys; a line that cannot be
// written whole is taken back, so the recording always ends on a whole line. finish() puts
// the recording in place under FILE. The thread that ends a run may not be the one that
// plays it: each line goes whole, and nothing follows the end.
class ScriptRecorder final : public TimelineRecord {
 public:
  // Starts the file beside `path` with a header comment (and the counts of the timeline it
  // goes on from, if any) and a fix line for each of the run's fixes; `replace` lets finish()
  // put it over a file that exists.
  ScriptRecorder(const std::string& path, bool replace, Fixes fixes = {},
                 TimelineCounts counts = {});

  void record(long readNumber, Keystroke key) override;
  // From here on the recording holds the key lines of `keys` alone, played with `fixes`, its
  // head saying `counts`: what a timeline put back or loaded has kept. The whole of it is
  // written beside the name before the file it takes over from goes, so that a run killed
  // meanwhile leaves one whole recording or the other. A rewrite that fails leaves the
  // recording as it was, and nothing is recorded after it.
  void rewrite(Fixes fixes, TimelineCounts counts, const KeyScript& keys) override;
  // An `end` line at the given read, so that a replay of a run closed by the player stops
  // there too instead of waiting for keys that never come. A read that took a key is over, so
  // the end comes at the read after the last key's at the earliest. Only the first end is
  // written, and no key after it.
  void recordEnd(long readNumber);
  // Puts what was recorded, up to any line that failed, in place under its name and returns
  // that name. Unless told to replace it, a name taken meanwhile (a game started twice with
  // one name) is left alone and the keys go under the first free numbered name beside it
  // (run-1.keys for run.keys). Nothing is recorded after it, and a second call only returns
  // the name again.
  std::filesystem::path finish();

  // Where the keys of earlier runs under this name that were killed before they put them in
  // place were kept.
  const std::vector<std::filesystem::path>& keptStale() const { return keptStale_; }
  // The name it was asked to record under.
  std::filesystem::path path() const { return path_; }
  // Where the lines go until finish().
  const std::filesystem::path& writingPath() const { return file_->besidePath(); }

 private:
  void writeLine(const std::string& line);
  [[noreturn]] void fail(const std::string& reason) const;

  std::string path_;
  bool replace_;
  std::unique_ptr<FileBeside> file_;
  std::vector<std::filesystem::path> keptStale_;
  std::mutex mutex_;      // over all that follows
  off_t wholeLines_ = 0;  // bytes of the lines written whole
  bool failed_ = false;
  KeyScriptLines lines_;
  bool ended_ = false;                             // by an end line or by finish()
  std::optional<std::filesystem::path> placedAt_;  // once finished
};

}  // namespace crunchlet
