// Key scripts committed with the pictures the program made of them before any later change:
// the real program replays each one headless and must draw every picture again, pixel for
// pixel and palette entry for palette entry. A change that alters the game and its own
// bots alike still shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/case_name.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/runs/reference_replays.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(CRUNCHLET_TEST_DATA) / "replays";

class ReferenceReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceReplay, DrawsEveryReferencePictureAgain) {
  const fs::path references = kReplays / GetParam();
  test_support::TemporaryDirectory directory;
  fs::copy_file(kReplays / (GetParam() + ".keys"), directory.path() / "run.keys");
  const test_support::ProgramRun run =
      test_support::runProgram({"--headless", "--script", "run.keys"}, directory.path().string());
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;

  int compared = 0;
  for (const fs::directory_entry& reference : fs::directory_iterator(references)) {
    const std::string name = reference.path().filename().string();
    const test_support::PngContents expected = test_support::readPng(reference.path().string());
    const test_support::PngContents drawn = test_support::readPng(directory.file(name));
    EXPECT_EQ(drawn.palette, expected.palette) << name;
    EXPECT_TRUE(drawn.pixels == expected.pixels) << name;
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no reference pictures in " << references;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReferenceReplay,
                         ::testing::ValuesIn(test_support::referenceReplays()),
                         [](const auto& script) { return test_support::caseName(script.param); });

}  // namespace
}  // namespace crunchlet
