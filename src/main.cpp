#include <iostream>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/headless_host.h"
#include "host/sdl_host.h"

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
