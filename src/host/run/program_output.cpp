// What the program says and how it ends.
#include "host/run/program_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "host/cli/command_line.h"
#include "host/cli/exit_status.h"
#include "host/script/key_script.h"
#include "host/text/escaped_controls.h"

namespace crunchlet {

int printed(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return exit_status::kSuccess;
  reportProblem(std::string("cannot write to standard output: ") + std::strerror(errno));
  return exit_status::kFailure;
}

// Through stdio, one call a line: the window's thread and the game's may both report, and a
// write that failed once (a reader gone away) must not silence every later one.
void printedProblem(std::string_view text) {
  const std::string shown = escapedControls(text);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
}

void reportProblem(std::string_view problem) {
  printedProblem("crunchlet: " + std::string(problem));
}

int exitStatusFor(const std::exception& error) {
  const bool badArguments = dynamic_cast<const UsageError*>(&error) != nullptr ||
                            dynamic_cast<const ScriptError*>(&error) != nullptr;
  return badArguments ? exit_status::kBadArguments : exit_status::kFailure;
}

int reportFailure(const std::exception& error) {
  if (dynamic_cast<const ScriptError*>(&error) != nullptr) {
    printedProblem(error.what());
  } else {
    reportProblem(error.what());
  }
  return exitStatusFor(error);
}

}  // namespace crunchlet
