// The program's entry: reads the command line and starts a headless or a windowed run.

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "host/cli/command_line.h"
#include "host/cli/exit_status.h"
#include "host/cli/prepare_process.h"
#include "host/headless/run_headless.h"
#include "host/picture/write_icon.h"
#include "host/picture/write_snapshot.h"
#include "host/sdl/sdl_run_windowed.h"

using namespace crunchlet;

namespace {

// Text asked for on standard output; a write that fails (a full disk, a closed pipe) is
// reported rather than taken for success.
int printed(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return exit_status::kSuccess;
  std::cerr << "crunchlet: cannot write to standard output: " << std::strerror(errno) << '\n';
  return exit_status::kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  prepareProcess();
  CommandLine options;
  try {
    options = parseCommandLine(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << "crunchlet: " << error.what() << '\n' << usageText() << '\n';
    return exit_status::kBadArguments;
  }
  if (options.showHelp) return printed(helpText());
  if (options.showVersion) return printed("crunchlet " CRUNCHLET_VERSION "\n");
  if (options.iconSize != 0) {
    try {
      writeIcon(playerIcon(options.iconSize), options.iconPath);
    } catch (const SnapshotError& error) {
      std::cerr << "crunchlet: " << error.what() << '\n';
      return exit_status::kFailure;
    }
    return exit_status::kSuccess;
  }
  return options.headless ? runHeadless(options) : runWindowed(options);
}
