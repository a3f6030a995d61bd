/*
 * Runs the program through the shell, then collects its exit status and the two files that caught
 * its output.
 */
#include "support/runs/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/readers/file_contents.h"

namespace crunchlet::test_support {
namespace {

std::string shellQuoted(const std::string& text) {
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& directory,
                      int fileSizeLimit) {
  std::string command = "cd " + shellQuoted(directory) + " && (";
  // Set inside the parentheses, the limit holds for the subshell and the program that replaces it.
  if (fileSizeLimit != 0) command += "ulimit -f " + std::to_string(fileSizeLimit) + " && ";
  command += "exec " + shellQuoted(CRUNCHLET_BINARY);
  for (const std::string& argument : arguments) command += ' ' + shellQuoted(argument);
  // The redirection comes after the cd, so both files land in `directory`.
  command += ") >crunchlet.stdout 2>crunchlet.stderr";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::filesystem::path outputs = directory;
  run.standardOutput = contentsOf(outputs / "crunchlet.stdout");
  run.standardError = contentsOf(outputs / "crunchlet.stderr");
  return run;
}

}  // namespace crunchlet::test_support
