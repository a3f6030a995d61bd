/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, then checks
 * that the options go together. A fault in either step leaves as a UsageError. The check waits for
 * the last argument, so the order of the options does not matter, and an option given twice keeps
 * its later value.
 */
#include "host/command_line.h"

#include <string_view>

namespace crunchlet {
namespace {

class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  bool done() const { return next_ >= argc_; }
  // Checks no bound itself: done() must have returned false just before.
  std::string_view take() { return argv_[next_++]; }
  std::string takeValueOf(std::string_view option) {
    if (done()) throw UsageError(std::string(option) + " needs a file name");
    // The next argument is taken as it stands, even one that looks like an option: `--script
    // --headless` makes "--headless" the script's name.
    return argv_[next_++];
  }

 private:
  int argc_;
  const char* const* argv_;
  int next_ = 1;  // past the program's name
};

void checkCombination(const CommandLine& options) {
  if (options.headless && options.scriptPath.empty()) {
    throw UsageError("--headless needs --script FILE: with no window there are no keys");
  }
  if (options.headless && !options.recordPath.empty()) {
    throw UsageError("--record is for a game played in the window, not with --headless");
  }
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine options;
  ArgumentReader arguments(argc, argv);
  while (!arguments.done()) {
    const std::string_view argument = arguments.take();
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--script") {
      options.scriptPath = arguments.takeValueOf(argument);
    } else if (argument == "--record") {
      options.recordPath = arguments.takeValueOf(argument);
    } else if (argument == "--help") {
      options.showHelp = true;
    } else if (argument == "--version") {
      options.showVersion = true;
    } else {
      throw UsageError("unknown option '" + std::string(argument) + "'");
    }
  }
  // Help and version are accepted beside a combination that could not run, such as `--headless
  // --help` with no script. An unknown option has already thrown by now, whatever stood before it.
  if (!options.showHelp && !options.showVersion) checkCombination(options);
  return options;
}

std::string usageText() {
  return "usage: crunchlet [--headless] [--script FILE] [--record FILE] [--help] [--version]";
}

std::string helpText() {
  return usageText() +
         "\n"
         "\n"
         "Plays the game in a window. Options:\n"
         "  --script FILE  take the keys from the key script FILE (the keyboard then gives\n"
         "                 only Alt+Enter and F12)\n"
         "  --headless     run with no window and no sound on a virtual clock (needs --script)\n"
         "  --record FILE  write the keys of the game as it is played to the key script FILE\n"
         "  --help         show this text\n"
         "  --version      show the version\n";
}

}  // namespace crunchlet
