// The program's entry: reads the command line and starts a headless or a windowed run.

#include <exception>

#include "host/cli/command_line.h"
#include "host/cli/exit_status.h"
#include "host/cli/prepare_process.h"
#include "host/headless/run_headless.h"
#include "host/picture/write_icon.h"
#include "host/run/program_output.h"
#include "host/sdl/sdl_run_windowed.h"

using namespace crunchlet;

namespace {

// Does what the command line asks; an error that stops it is left to main.
int runAsAsked(int argc, char** argv) {
  const CommandLine options = parseCommandLine(argc, argv);
  if (options.showHelp) return printed(helpText());
  if (options.showVersion) return printed("crunchlet " CRUNCHLET_VERSION "\n");
  if (options.iconSize != 0) {
    writeIcon(playerIcon(options.iconSize), options.iconPath);
    return exit_status::kSuccess;
  }
  return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace

int main(int argc, char** argv) {
  prepareProcess();
  // Every error ends here the same way, one no part of the program foresaw included: a message
  // and an exit status, never an abort.
  try {
    return runAsAsked(argc, argv);
  } catch (const UsageError& error) {
    const int status = reportFailure(error);
    printedProblem(usageText());
    return status;
  } catch (const std::exception& error) {
    return reportFailure(error);
  } catch (...) {
    reportProblem("stopped by an error of unknown kind");
    return exit_status::kFailure;
  }
}
