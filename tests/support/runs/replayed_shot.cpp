/*
 * Writes a script to a fresh directory, runs the program on it there and reads back one of the
 * pictures it drew.
 */
#include "support/runs/replayed_shot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet::test_support {

std::vector<std::uint8_t> replayedShot(const std::string& script, const std::string& shotFile) {
  TemporaryDirectory directory;
  // The unnamed stream closes at the end of this statement, so the script is fully written before
  // the program starts.
  std::ofstream(directory.file("replayed.keys")) << script;
  const ProgramRun run =
      runProgram({"--headless", "--script", "replayed.keys"}, directory.path().string());
  if (run.exitStatus != 0) {
    ADD_FAILURE() << "the replay ended with " << run.exitStatus << ": " << run.standardError;
    return {};
  }
  return readPng(directory.file(shotFile)).pixels;
}

}  // namespace crunchlet::test_support
