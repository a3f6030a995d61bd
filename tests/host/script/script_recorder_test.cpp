#include "host/script/script_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/script/key_script.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;

std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ScriptRecorder, EachLineIsInTheFileAsSoonAsItIsRecorded) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  ScriptRecorder recorder(path);
  recorder.record(1, Keystroke::ofCharacter(13));
  recorder.record(5, Keystroke::ofExtended(72));
  recorder.record(5, Keystroke::ofCharacter('#'));

  const std::string text = contentsOf(path);
  EXPECT_TRUE(text.starts_with("# ")) << text;
  EXPECT_TRUE(text.ends_with("\n1 key Enter\n5 key Up\n5 key #\n")) << text;
}

TEST(ScriptRecorder, ARecordingReadsBackAsTheKeysItRecorded) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("run.keys");
  const KeyScript played = {
      {1, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""},
      {3, ScriptAction::kKey, Keystroke::ofCharacter(32), ""},
      {3, ScriptAction::kKey, Keystroke::ofExtended(71), ""},
      {80, ScriptAction::kKey, Keystroke::ofCharacter(200), ""},
      {81, ScriptAction::kEnd, {}, ""},
  };
  {
    ScriptRecorder recorder(path);
    for (std::size_t i = 0; i + 1 < played.size(); ++i) {
      recorder.record(played[i].readNumber, played[i].key);
    }
    recorder.recordEnd(80);
  }
  EXPECT_EQ(loadKeyScript(path), played);
}

TEST(ScriptRecorder, AnUnwritableFileNamesTheFileAndTheReason) {
  const TemporaryDirectory directory;
  const std::string path = directory.file("missing/run.keys");
  try {
    ScriptRecorder recorder(path);
    FAIL() << "no error";
  } catch (const RecordingError& error) {
    EXPECT_EQ(error.what(), "cannot write the key script " + path + ": No such file or directory");
  }
  EXPECT_THROW(ScriptRecorder("/dev/full"), RecordingError) << "a full disk is no silent loss";
}

}  // namespace
}  // namespace crunchlet
