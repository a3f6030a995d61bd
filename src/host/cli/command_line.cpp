#include "host/cli/command_line.h"

#include <CLI/CLI.hpp>

namespace crunchlet {
namespace {

void describeOptions(CLI::App& app, CommandLine& options) {
  app.set_help_flag();  // help is ours to word, and -h / --help are read as plain flags
  app.add_flag("-h,--help", options.showHelp);
  app.add_flag("--version", options.showVersion);
  app.add_flag("--headless", options.headless);
  app.add_option("--script", options.scriptPath)->type_name("FILE");
  app.add_option("--record", options.recordPath)->type_name("FILE");
  for (CLI::Option* option : app.get_options()) {
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // counted below instead
  }
  app.allow_extras();  // reported as unknown below, in our words
}

// Each option once: a second one is a mistake to report, not a value to pick silently.
void checkEachGivenOnce(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() > 1) throw UsageError(option->get_name() + " is given more than once");
  }
}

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
  CLI::App app;
  describeOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    throw UsageError(error.what());
  }
  if (!app.remaining().empty()) {
    throw UsageError("unknown option '" + app.remaining().front() + "'");
  }
  checkEachGivenOnce(app);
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
         "Plays the game in a window. Options (--opt=value works as well as --opt value):\n"
         "  --script FILE  take the keys from the key script FILE (the keyboard then gives\n"
         "                 only Alt+Enter and F12)\n"
         "  --headless     run with no window and no sound on a virtual clock (needs --script)\n"
         "  --record FILE  write the keys of the game as it is played to the key script FILE\n"
         "  -h, --help     show this text\n"
         "  --version      show the version\n";
}

}  // namespace crunchlet
