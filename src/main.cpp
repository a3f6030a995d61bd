// The program's entry: reads the command line and starts a headless or a windowed run.
#include <iostream>

#include "host/cli/command_line.h"
#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"
#include "host/picture/write_icon.h"
#include "host/picture/write_snapshot.h"
#include "host/window/sdl_run_windowed.h"

using namespace crunchlet;

int main(int argc, char** argv) {
  CommandLine options;
  try {
    options = parseCommandLine(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << "crunchlet: " << error.what() << '\n' << usageText() << '\n';
    return exit_status::kBadArguments;
  }
  if (options.showHelp) {
    std::cout << helpText();
    return exit_status::kSuccess;
  }
  if (options.showVersion) {
    std::cout << "crunchlet " CRUNCHLET_VERSION "\n";
    return exit_status::kSuccess;
  }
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
