// A file written beside its final name and renamed into place once whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace crunchlet {

// What becomes of a file beside the same name that a killed run left: its contents were not
// put in place, and no one writes it any more.
enum class StaleBeside {
  kRemove,  // half a picture or sound: of no use
  kKeep,    // a recording's keys: put under the first free numbered name (see keptStale())
  // Not looked for: a name written many times a run (a key script's shots, which are small)
  // is not worth a look through its folder at each.
  kLeave,
};

// A file written under a name of its own beside its final name and renamed into place once
// whole: the final name never holds a part-written file, and a good older file of that name
// survives a write that fails or a program that is killed.
class FileBeside {
 public:
  // Creates the file beside `path`; FileError when it cannot, or when `path` is something
  // other than a file (a device, a folder) that a rename would put aside.
  // Files beside the same name that no live writer holds are cleared as `stale` says; the
  // file made here is held (locked) until it is placed or removed.
  explicit FileBeside(std::filesystem::path path, StaleBeside stale = StaleBeside::kRemove);
  // The same in the folder open as `folder` (which is not taken over), named `path` in
  // messages: the file is made and placed there, whatever becomes of the folder's name.
  FileBeside(int folder, std::filesystem::path path, StaleBeside stale);
  // The file beside is removed unless it was put in place.
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // Where to write, as a stream (made on first asking; it then owns the descriptor) or as
  // the descriptor itself.
  std::FILE* stream();
  int descriptor() const { return descriptor_; }
  // The file gets this mode instead of a new file's (one that replaces another keeps its).
  void giveMode(unsigned mode);
  const std::filesystem::path& path() const { return path_; }
  // The names the stale files kept were put under.
  const std::vector<std::filesystem::path>& keptStale() const { return keptStale_; }
  // Where the writing goes until the file is put in place.
  const std::filesystem::path& besidePath() const { return beside_; }

  // Flushes, syncs and closes the file and renames it over `path`
  // (FileError when it cannot).
  void replace();
  // The same, but FileError when `path` already exists, which is then left alone.
  void placeWithoutReplacing();
  // The same under another name in the same folder, `name`; false when it exists, which is
  // then left alone.
  bool placeWithoutReplacingAs(const std::filesystem::path& name);

 private:
  struct Folder {
    int descriptor;  // owned from here on
  };
  FileBeside(Folder folder, std::filesystem::path path, StaleBeside stale);
  void clearStale(StaleBeside stale);
  void create();
  void finishWriting();
  [[noreturn]] void fail(const std::string& what) const;

  std::filesystem::path path_;
  std::string name_;  // in the folder
  int folder_;
  std::string besideName_;
  // The file beside opened once more and locked: a lock that closing the file written, before
  // it is placed, never drops, held to the end.
  int lock_ = -1;
  std::vector<std::filesystem::path> keptStale_;
  std::filesystem::path beside_;
  int descriptor_ = -1;  // -1 once closed
  std::FILE* stream_ = nullptr;
  bool placed_ = false;
};

// Takes the name `path` by creating it empty, never through a link and never when it exists
// (O_CREAT | O_EXCL | O_NOFOLLOW); false when the name was taken already, FileError for any
// other fault.
bool takeNewName(const std::filesystem::path& path);

}  // namespace crunchlet
