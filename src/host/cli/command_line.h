#pragma once

#include <stdexcept>
#include <string>

namespace crunchlet {

struct CommandLine {
  bool headless = false;
  std::string scriptPath;  // empty: keys from the keyboard
  std::string recordPath;  // empty: no recording
  bool showHelp = false;
  bool showVersion = false;
};

// A command line that makes no sense: the message, a usage line, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string usageText();
// The usage line and what each option does.
std::string helpText();

}  // namespace crunchlet
