#include <iostream>

#include "host/cli/command_line.h"
#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"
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
  return options.headless ? runHeadless(options) : runWindowed(options);
}
