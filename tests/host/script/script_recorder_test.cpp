/*
 * Checks that recorded keys reach the disk line by line and end up as a script that loads again. A
 * recorder writes to a working file, whose path writingPath gives, and finish moves the result to
 * the name asked for or to a free one beside it. Between the two, record adds keys, recordEnd
 * closes the script and rewrite replaces what was written so far. Several tests load the result
 * with loadKeyScript, so the written form and the parser are held to each other.
 */
#include "host/script/script_recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/script/key_script.h"
#include "support/readers/file_contents.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

using test_support::TemporaryDirectory;

TEST(ScriptRecorder, EachLineIsInTheFileAsSoonAsItIsRecorded) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  ScriptRecorder recorder(path, false);
  recorder.record(1, Keystroke::ofCharacter(13));
  recorder.record(5, Keystroke::ofExtended(72));
  recorder.record(5, Keystroke::ofCharacter('#'));

  // Read while the recorder is still open, so a line left in a buffer would be missing here.
  const std::string text = contentsOf(recorder.writingPath());
  EXPECT_TRUE(text.starts_with("# ")) << text;
  EXPECT_TRUE(text.ends_with("\n1 key Enter\n5 key Up\n5 key #\n")) << text;
  EXPECT_FALSE(std::filesystem::exists(path)) << "in place only once finished";
  recorder.finish();
  EXPECT_EQ(contentsOf(path), text);
}

// A name taken while the game was played (another game recording under it, say) is left
// alone, and the keys are kept under the next free numbered name beside it.
TEST(ScriptRecorder, NeverReplacesAFileUnlessAskedTo) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  // The name is still free at this point and is taken only afterwards, so the check that matters
  // is the one made by finish.
  ScriptRecorder recorder(path, false);
  std::ofstream(path) << "precious\n";
  std::ofstream(directory.file("run-1.keys")) << "precious too\n";
  recorder.record(1, Keystroke::ofCharacter('4'));
  // Both run.keys and run-1.keys exist by now, so finish settles on run-2.keys and returns the
  // path it really used.
  EXPECT_EQ(recorder.finish(), directory.file("run-2.keys"));
  EXPECT_EQ(contentsOf(path), "precious\n");
  EXPECT_EQ(contentsOf(directory.file("run-1.keys")), "precious too\n");
  EXPECT_TRUE(contentsOf(directory.file("run-2.keys")).ends_with("\n1 key 4\n"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                          std::filesystem::directory_iterator()),
            3)
      << "nothing left beside";

  ScriptRecorder forced(path, true);
  forced.record(1, Keystroke::ofCharacter('4'));
  forced.finish();
  EXPECT_TRUE(contentsOf(path).ends_with("\n1 key 4\n"));
}

// A disk that fills in the middle of a line: the reason is given, the line is taken back, and
// what was recorded before it replays.
TEST(ScriptRecorder, AFullDiskLeavesWholeLinesThatReplay) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  // The size limit applies to a whole process and lowers the hard limit too, so it is set in a
  // child to keep the test program itself unlimited.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal would kill the child at the limit; ignored, it lets the write fail
    // with an error the recorder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    ScriptRecorder recorder(path, false);
    try {
      // The loop has no end of its own: only the exception from a failed write leaves it.
      for (long read = 1;; ++read) recorder.record(read, Keystroke::ofExtended(72));
    } catch (const RecordingError& error) {
      const bool named =
          std::string(error.what()) == "cannot write the key script " + path + ": File too large";
      // Finishing has to work even after a failed write, since the parent reads the file under its
      // final name. Then _exit leaves without running destructors, so the child does not destroy
      // its copy of the directory object while the parent still needs the folder.
      recorder.finish();
      _exit(named ? 0 : 2);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the error did not give the reason";
  const std::string text = contentsOf(path);
  EXPECT_TRUE(text.ends_with(" key Up\n")) << text;
  EXPECT_GT(text.size(), 150u);
  const KeyScript replayed = loadKeyScript(path);
  ASSERT_FALSE(replayed.empty());
  // One key was recorded per read, counting from 1, so the last read number equals the number of
  // lines unless a line was lost or damaged.
  EXPECT_EQ(replayed.back().readNumber, static_cast<long>(replayed.size()));
}

TEST(ScriptRecorder, ARecordingReadsBackAsTheKeysItRecorded) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  // The keys cover the awkward cases: a space, which is also the separator in a line, two keys at
  // the same read, an extended key, and a character code above 127.
  const KeyScript played = {
      {1, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""},
      {3, ScriptAction::kKey, Keystroke::ofCharacter(32), ""},
      {3, ScriptAction::kKey, Keystroke::ofExtended(71), ""},
      {80, ScriptAction::kKey, Keystroke::ofCharacter(200), ""},
      {81, ScriptAction::kEnd, {}, ""},
  };
  {
    ScriptRecorder recorder(path, false);
    // Stops before the last line, which is the end and goes through recordEnd instead.
    for (std::size_t i = 0; i + 1 < played.size(); ++i) {
      recorder.record(played[i].readNumber, played[i].key);
    }
    recorder.recordEnd(81);
    recorder.finish();
  }
  EXPECT_EQ(loadKeyScript(path), played);
}

TEST(ScriptRecorder, ARunsFixesOpenItsRecording) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  Fixes fixes;
  fixes.add(Fix::kGhostTrails);
  {
    ScriptRecorder recorder(path, false, fixes);
    recorder.record(1, Keystroke::ofCharacter('4'));
    recorder.finish();
  }
  // Fixes are stored as lines of read 0, ahead of the first key at read 1.
  EXPECT_EQ(loadKeyScript(path),
            (KeyScript{{0, ScriptAction::kFix, {}, "", Fix::kGhostTrails},
                       {1, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""}}));
}

// The run may be ended from another thread while the game still records its keys: every key
// line is whole and before the one end, which never comes at a read that took a key.
TEST(ScriptRecorder, AnEndFromAnotherThreadComesOnceAfterTheLastWholeKey) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  ScriptRecorder recorder(path, false);
  constexpr long kReads = 2000;
  std::thread game([&] {
    for (long read = 1; read <= kReads; ++read) recorder.record(read, Keystroke::ofExtended(72));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The game thread may be anywhere in its loop here, so the 1 is usually too early and the end
  // has to move past the last key taken. With 37 keys written it stands at read 38, as the 38th
  // line. The second call must add nothing.
  recorder.recordEnd(1);
  recorder.recordEnd(kReads + 5);
  game.join();
  // Made after the join, so this key surely comes after the end and must be dropped.
  recorder.record(kReads + 1, Keystroke::ofCharacter('4'));
  recorder.finish();

  const KeyScript replayed = loadKeyScript(path);
  ASSERT_FALSE(replayed.empty());
  const ScriptLine& end = replayed.back();
  EXPECT_EQ(end.action, ScriptAction::kEnd);
  EXPECT_EQ(end.readNumber, static_cast<long>(replayed.size())) << "at the read after the last key";
  for (std::size_t i = 0; i + 1 < replayed.size(); ++i) {
    EXPECT_EQ(replayed[i].readNumber, static_cast<long>(i + 1));
    EXPECT_EQ(replayed[i].action, ScriptAction::kKey);
  }
}

// A timeline put back cuts the recording to the keys it keeps and says so at its head; the
// keys after it follow on. The file written before it is gone, and nothing else is beside.
TEST(ScriptRecorder, ARewrittenRecordingHoldsTheKeptKeysThenTheNewOnes) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  Fixes fixes;
  fixes.add(Fix::kGhostTrails);
  ScriptRecorder recorder(path, false, {}, {0, 1});
  EXPECT_NE(contentsOf(recorder.writingPath()).find("\n# rewound 0 times, loaded 1 save\n"),
            std::string::npos);
  for (long read = 1; read <= 5; ++read) recorder.record(read, Keystroke::ofCharacter('4'));
  // Kept from before the rewrite, which moves the recording to another working file.
  const std::filesystem::path before = recorder.writingPath();
  recorder.rewrite(fixes, {1, 1},
                   {{1, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""},
                    {2, ScriptAction::kKey, Keystroke::ofExtended(72), ""}});
  EXPECT_FALSE(std::filesystem::exists(before));
  // Read 3 was recorded once already, but the rewrite kept only reads 1 and 2, so the number is
  // used again.
  recorder.record(3, Keystroke::ofCharacter('a'));
  // Read 3 has just taken a key, so the end is written at read 4.
  recorder.recordEnd(3);
  recorder.finish();
  const std::string text = contentsOf(path);
  EXPECT_TRUE(text.starts_with("# crunchlet key script")) << text;
  EXPECT_TRUE(
      text.ends_with("\n# rewound 1 time, loaded 1 save\n0 fix ghost-trails\n1 key 4\n"
                     "2 key Up\n3 key a\n4 end\n"))
      << text;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing left beside";
}

TEST(ScriptRecorder, AnUnwritableFileNamesTheFileAndTheReason) {
  const TemporaryDirectory directory;
  // The folder does not exist, so the constructor itself must throw, even with leave to replace
  // files.
  const std::string path = directory.file("missing/run.keys");
  try {
    ScriptRecorder recorder(path, true);
    FAIL() << "no error";
  } catch (const RecordingError& error) {
    EXPECT_EQ(error.what(), "cannot write the key script " + path + ": No such file or directory");
  }
  // This device can be opened, but writes to it fail as on a full disk.
  EXPECT_THROW(ScriptRecorder("/dev/full", true), RecordingError) << "never renamed over a device";
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace crunchlet
