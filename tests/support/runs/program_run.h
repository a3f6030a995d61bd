// Running the built program as a player or a script would, and what it left.
#pragma once

#include <string>
#include <vector>

namespace crunchlet::test_support {

struct ProgramRun {
  int exitStatus = -1;
  std::string standardOutput;
  std::string standardError;
};

// Runs the crunchlet program with these arguments in the given directory and waits for it;
// its output is caught in files there named crunchlet.stdout and crunchlet.stderr. A limit not
// 0 is the largest file it may write, in the shell's blocks (ulimit -f).
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& directory,
                      int fileSizeLimit = 0);

}  // namespace crunchlet::test_support
