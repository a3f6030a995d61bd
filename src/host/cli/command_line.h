// The program's options and how a command line is read into them.
#pragma once

#include <stdexcept>
#include <string>

#include "host/settings/setting_choices.h"

namespace crunchlet {

struct CommandLine {
  bool headless = false;
  std::string scriptPath;  // empty: keys from the keyboard
  std::string loadPath;    // empty: the game from its start
  std::string recordPath;  // empty: no recording
  bool force = false;      // --record may replace a file that exists
  bool timedemo = false;   // headless, as fast as it goes, and timed
  bool report = false;     // the result of a headless run on standard output
  std::string gifPath;     // empty: no animation
  int gifScale = 1;
  long gifFrom = 1;     // keyboard reads
  long gifTo = 0;       // 0: to the end of the run
  std::string wavPath;  // empty: no sound file
  bool showHelp = false;
  bool showVersion = false;
  int iconSize = 0;  // not 0: write the icon of this size to iconPath and stop
  std::string iconPath;
  std::string configPath;  // empty: the settings file in the user's settings folder
  SettingChoices choices;  // beat the settings file's
};

// A command line that makes no sense: the message, a usage line, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of one run; throws UsageError.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The one usage line shown with a usage error.
std::string usageText();
// The usage line, what each option does, the window's own keys and the exit statuses.
std::string helpText();

}  // namespace crunchlet
