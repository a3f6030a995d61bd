// The command line read with CLI11 into the options, and its usage and help texts.
#include "host/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>

#include "host/cli/installed_demo.h"
#include "host/files/is_same_file.h"
#include "host/input/window_keys.h"
#include "host/picture/player_icon.h"
#include "host/settings/setting_table.h"
#include "host/text/integer_field.h"

namespace crunchlet {
namespace {

// The one spelling of a setting's option: registration, the refusals and the help all build it
// here, so looking an option up by this text finds what was registered.
std::string option(const Setting& setting) {
  return "--" + std::string(setting.name);
}

// What each option takes, kept as its description, so that a wrong value can be told in a
// sentence: "--scale takes a whole number from 1 to 16, not "0"".
constexpr const char* kTakesNothing = "no value";
constexpr const char* kTakesFile = "a file name";
constexpr const char* kTakesRead = "a keyboard read, counted from 1";

// Used both as the description of --write-icon and for the size check in checkCombination, so the
// two messages cannot drift apart.
std::string takesIcon() {
  return "a size from " + std::to_string(kSmallestIcon) + " to " + std::to_string(kLargestIcon) +
         " and a PNG file name";
}

// Builds the error without throwing it; callers throw. Several values are joined with spaces into
// one quoted text, so {"8", "a.png"} ends the sentence with: not "8 a.png". An empty list gives
// the wording for an option left without its value.
UsageError wrongValue(const std::string& name, const std::string& takes,
                      const std::vector<std::string>& given) {
  std::string values;
  for (const std::string& value : given) values += (values.empty() ? "" : " ") + value;
  return UsageError(name + " takes " + takes +
                    (given.empty() ? ", and nothing was given" : ", not \"" + values + "\""));
}

// CLI11's own texts name the option first ("--scale: Value 0 not in range 1 to 16") or after
// "Could not convert: "; its values are still in it.
UsageError inOurWords(const CLI::App& app, const CLI::ParseError& error) {
  // The name must be followed by a colon or by " =", so a message about --gif-scale is not taken
  // for one about --gif. The description then supplies what the option takes, and results() what
  // was typed.
  const std::string text = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (text.starts_with(name + ":") || text.starts_with("Could not convert: " + name + " =")) {
      return wrongValue(name, option->get_description(), option->results());
    }
  }
  // A message that names no known option in either form is passed on in the library's own words.
  return UsageError(text);
}

// The setting's option, whose value goes into `choices` as the table's.
void addSettingOption(CLI::App& app, const Setting& setting, SettingChoices& choices) {
  const std::string name = option(setting);
  // Choices are keyed by the address of the table's own entry, so a setting has to be passed on by
  // reference, never as a copy. CLI11 calls back just for options that were given, which leaves
  // settings not given without an entry.
  const auto choose = [&choices, &setting](SettingValue value) {
    choices.values[&setting] = std::move(value);
  };
  switch (setting.kind) {
    case SettingKind::kChoice:
      app.add_option_function<std::string>(
             name,
             [choose, &setting](const std::string& given) {
               // The IsMember check below runs before this callback, so the text that arrives here
               // is one of the setting's choices.
               choose(valueOfText(setting, given).value());
             },
             valuesTaken(setting))
          ->check(CLI::IsMember(
              std::vector<std::string>(setting.choices.begin(), setting.choices.end())));
      return;
    case SettingKind::kOnOff:
      // An on/off setting with an opposite name becomes a pair of plain flags; without one it
      // takes yes or no as a value. The help makes the same distinction, so the two have to change
      // together.
      if (!setting.offFlag.empty()) {
        // The exclamation mark makes the second name the negative of the first: CLI11 then hands
        // over a count below zero, which turns into false here. Both names belong to one option,
        // which is how checkEachGivenOnce can notice that both were given.
        app.add_flag_function(
            name + ",!--" + std::string(setting.offFlag),
            [choose](std::int64_t count) { choose(count > 0); }, kTakesNothing);
        return;
      }
      app.add_option_function<std::string>(
             name, [choose](const std::string& value) { choose(value == "yes"); },
             valuesTaken(setting))
          ->check(CLI::IsMember({"yes", "no"}));
      return;
    // The range includes both ends. A number outside it, or text that is no number, becomes a
    // CLI11 error that inOurWords rewords with the text of valuesTaken.
    case SettingKind::kWholeNumber:
      app.add_option_function<int>(
             name, [choose](int number) { choose(number); }, valuesTaken(setting))
          ->check(CLI::Range(setting.least, setting.most));
      return;
    case SettingKind::kFolder:
      app.add_option_function<std::string>(
          name,
          [choose, name](const std::string& folder) {
            // Folders are refused when empty here, as checkNamesGiven looks through a fixed list
            // of file options and no settings.
            if (folder.empty()) throw UsageError(name + " needs a folder name, not an empty one");
            choose(std::filesystem::path(folder));
          },
          valuesTaken(setting));
      return;
  }
}

void describeSettingOptions(CLI::App& app, CommandLine& options) {
  for (const Setting& setting : kSettingTable) addSettingOption(app, setting, options.choices);
  app.add_option("--config", options.configPath, kTakesFile);
}

// A keyboard read as a key script writes it: plain decimal digits, no sign, no base, nothing
// cut down to fit.
void addReadOption(CLI::App& app, const std::string& name, long& read) {
  app.add_option_function<std::string>(
      name,
      [name, &read](const std::string& value) {
        // The value is taken as text and parsed here because CLI11's own number conversion accepts
        // more than plain decimals, a 0x prefix for one. Only the form is judged at this point; a
        // number below 1 is refused later by checkCaptures.
        std::optional<long> number = integerField(value);
        if (!number || value.starts_with('+')) {
          throw UsageError(name + ": " + value + " is not a whole number of keyboard reads");
        }
        read = *number;
      },
      kTakesRead);
}

// CLI11 keeps references to these variables and fills them in during parse, so all of them must
// outlive it. The timed demo's path and the icon's pair stay apart from the options until
// parseCommandLine and takeTimedemo have looked at them.
void describeOptions(CLI::App& app, CommandLine& options, std::string& timedemoPath,
                     std::pair<int, std::string>& icon) {
  app.set_help_flag();  // help is ours to word, and -h / --help are read as plain flags
  app.add_flag("-h,--help", options.showHelp, kTakesNothing);
  app.add_flag("--version", options.showVersion, kTakesNothing);
  app.add_flag("--headless", options.headless, kTakesNothing);
  app.add_flag("--force", options.force, kTakesNothing);
  app.add_option("--script", options.scriptPath, kTakesFile);
  app.add_option("--record", options.recordPath, kTakesFile);
  app.add_option("--timedemo", timedemoPath, kTakesFile);
  app.add_flag("--report", options.report, kTakesNothing);
  app.add_option("--gif", options.gifPath, kTakesFile);
  app.add_option("--gif-scale", options.gifScale, "1, 2 or 3")->check(CLI::Range(1, 3));
  addReadOption(app, "--gif-from", options.gifFrom);
  addReadOption(app, "--gif-to", options.gifTo);
  app.add_option("--wav", options.wavPath, kTakesFile);
  // A pair makes the option take two values, a number and a text. The number's range is not
  // checked by CLI11 but in checkCombination.
  app.add_option("--write-icon", icon, takesIcon());
  describeSettingOptions(app, options);
  for (CLI::Option* option : app.get_options()) {
    // By default CLI11 would stop at a repeated option with its own message. Taking the last value
    // lets parsing finish, while count() and results() still hold every value for
    // checkEachGivenOnce.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // counted below instead
  }
  app.allow_extras();  // reported as unknown below, in our words
}

// The name a flag was given by: its own, or the one that says the opposite ("--windowed").
std::string givenName(const CLI::Option& option, const std::string& result) {
  // CLI11 records the negative name of a flag as the result "false". An option without negative
  // names keeps its own name even when its value is that very word.
  if (result == "false" && !option.get_fnames().empty()) return "--" + option.get_fnames().front();
  return option.get_name();
}

// Each option once: a second one is a mistake to report, not a value to pick silently.
void checkEachGivenOnce(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    // An option of two values, such as SIZE FILE, counts both.
    const auto valuesOfOne =
        static_cast<std::size_t>(std::max(1, option->get_items_expected_min()));
    // A flag expects no values, so the max above makes its limit 1. For --write-icon the limit is
    // 2: given once it counts 2 and passes, given twice it counts 4 and is refused.
    if (option->count() <= valuesOfOne) continue;
    const std::vector<std::string>& results = option->results();
    const std::string first = givenName(*option, results.front());
    // Results that lead to different names mean a flag was given together with its opposite, which
    // deserves a clearer message than a plain repetition.
    for (const std::string& result : results) {
      const std::string other = givenName(*option, result);
      if (other != first) {
        throw UsageError(first + " and " + other + " say opposite things: give one of them");
      }
    }
    throw UsageError(first + " is given more than once");
  }
}

// The timed demo is a headless replay of its own script, timed with nothing else to do: a
// capture's writing would be timed with it.
void takeTimedemo(const CLI::App& app, const std::string& timedemoPath, CommandLine& options) {
  // Has to run before checkCombination and checkCaptures, since both go by the headless and script
  // fields set at the end of this function.
  if (app.count("--timedemo") == 0) return;
  // These two are tested before the fields are overwritten below; afterwards a script or
  // --headless given by the user could no longer be told from the ones set here.
  if (!options.scriptPath.empty()) throw UsageError("--timedemo FILE replays FILE: no --script");
  if (options.headless) throw UsageError("--timedemo FILE runs headless already: no --headless");
  // Refused here because checkCaptures would let them through: by then the run counts as headless.
  for (const char* capture : {"--gif", "--wav"}) {
    if (app.count(capture) > 0) {
      throw UsageError(std::string(capture) +
                       " is for a run with --headless: --timedemo times the replay alone");
    }
  }
  // The separate flag remains so that later messages can name --timedemo instead of the --headless
  // it implies.
  options.timedemo = true;
  options.headless = true;
  options.scriptPath = timedemoPath;
}

// Asks app.count() whether an option was given, as the field alone cannot tell a default from the
// same value typed by the user.
void checkCaptures(const CLI::App& app, const CommandLine& options) {
  if (app.count("--report") > 0 && !options.headless) {
    throw UsageError("--report is for a run with --headless or --timedemo");
  }
  for (const char* option : {"--gif", "--wav"}) {
    if (app.count(option) > 0 && !options.headless) {
      throw UsageError(std::string(option) + " is for a run with --headless");
    }
  }
  for (const char* option : {"--gif-scale", "--gif-from", "--gif-to"}) {
    if (app.count(option) > 0 && options.gifPath.empty()) {
      throw UsageError(std::string(option) + " needs --gif FILE");
    }
  }
  for (const auto& [name, read] :
       {std::pair{"--gif-from", options.gifFrom}, std::pair{"--gif-to", options.gifTo}}) {
    // Only a number that was really given is judged: --gif-to 0 is refused, while a field left at
    // 0 passes on to the next check, where 0 stands for no last read.
    if (app.count(name) > 0 && read < 1) throw wrongValue(name, kTakesRead, {std::to_string(read)});
  }
  // A range of one read is allowed: from 5 to 5 passes, from 5 to 3 does not.
  if (options.gifTo != 0 && options.gifTo < options.gifFrom) {
    throw UsageError("--gif-to comes before --gif-from");
  }
}

// An empty name names no file; taken as one, it would only fail later and more oddly.
void checkNamesGiven(const CLI::App& app) {
  // get_option throws for a name that was never registered, so this list must follow the names in
  // describeOptions. The icon's file name is checked in checkCombination instead.
  for (const char* name : {"--script", "--record", "--timedemo", "--gif", "--wav", "--config"}) {
    const CLI::Option* option = app.get_option(name);
    if (option->count() > 0 && option->as<std::string>().empty()) {
      throw UsageError(std::string(name) + " needs a file name, not an empty one");
    }
  }
}

// The first option given other than `except`, as it was given; empty when there is none.
std::string otherOptionGiven(const CLI::App& app, const std::string& except) {
  // Goes through the options in the order they were registered, which need not be the order on the
  // command line.
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() > 0 && option->get_name() != except) {
      return givenName(*option, option->results().front());
    }
  }
  return "";
}

// Refuses the option `name` when it was given, as the name it was given by and `why`.
void refuseGiven(const CLI::App& app, const std::string& name, const std::string& why) {
  // The message starts with the name actually typed, so a flag given by its opposite name is
  // refused under that one. The caller's text follows directly and must begin with its own space.
  const CLI::Option& given = *app.get_option(name);
  if (given.count() > 0) throw UsageError(givenName(given, given.results().front()) + why);
}

// Refuses every setting of that reach that was given.
void refuseSettings(const CLI::App& app, SettingReach reach, const std::string& why) {
  for (const Setting& setting : kSettingTable) {
    if (setting.reach == reach) refuseGiven(app, option(setting), why);
  }
}

// The window's own options do nothing in a headless run; the sound's only feed --wav there.
void checkHeadlessTakesNoWindowOption(const CLI::App& app, const CommandLine& options) {
  const std::string mode = options.timedemo ? "--timedemo" : "--headless";
  const std::string forWindow = " is for the window: it does nothing with " + mode;
  refuseSettings(app, SettingReach::kWindow, forWindow);
  refuseGiven(app, "--config", forWindow);
  // With a sound file to write, the sound settings have an effect and are allowed. A timed demo
  // never gets past this line that way, because takeTimedemo has already refused --wav.
  if (!options.wavPath.empty()) return;
  refuseSettings(app, SettingReach::kSound,
                 " is for the window's sound or --wav FILE: it does nothing with " + mode +
                     (options.timedemo ? "" : " alone"));
}

// A run's outputs never write over the script it plays, nor over each other, whatever name
// (a link, another path) reaches the file.
void checkOutputsApart(const CommandLine& options) {
  // The recording needs no place in this list: a capture requires a headless run, and
  // checkCombination refuses --record in one.
  const std::pair<const char*, const std::string*> outputs[] = {{"--gif", &options.gifPath},
                                                                {"--wav", &options.wavPath}};
  for (const auto& [name, path] : outputs) {
    if (!path->empty() && !options.scriptPath.empty() && isSameFile(*path, options.scriptPath)) {
      throw UsageError(std::string(name) + " " + *path + " is the key script given with --script");
    }
  }
  if (!options.gifPath.empty() && !options.wavPath.empty() &&
      isSameFile(options.gifPath, options.wavPath)) {
    throw UsageError("--gif and --wav name the same file, " + options.wavPath);
  }
}

// The first rule broken is the one reported, so the order decides which message a command line
// with several mistakes gets.
void checkCombination(const CLI::App& app, const CommandLine& options) {
  if (options.force && options.recordPath.empty()) {
    throw UsageError("--force is for --record FILE: it lets the recording replace FILE");
  }
  if (options.iconSize != 0) {
    if (options.iconSize < kSmallestIcon || options.iconSize > kLargestIcon) {
      // Both values are shown, since the sentence describes both: a size of 8 with a.png is
      // answered with the permitted sizes and then: not "8 a.png".
      throw wrongValue("--write-icon", takesIcon(),
                       {std::to_string(options.iconSize), options.iconPath});
    }
    if (options.iconPath.empty()) {
      throw UsageError("--write-icon needs a file name, not an empty one");
    }
    // Every option counts here, settings included, so no other choice is silently ignored when an
    // icon is written.
    const std::string other = otherOptionGiven(app, "--write-icon");
    if (!other.empty()) {
      throw UsageError("--write-icon writes a file and plays no game: " + other +
                       " does nothing with it");
    }
  }
  // A timed demo passes, as takeTimedemo has copied its file into the script path.
  if (options.headless && options.scriptPath.empty()) {
    throw UsageError("--headless needs --script FILE: with no window there are no keys");
  }
  if (options.headless && !options.recordPath.empty()) {
    throw UsageError("--record is for a game played in the window, not with --headless");
  }
  if (!options.scriptPath.empty()) {
    // Applies in the window as well as headless: what matters is that a script supplies the keys.
    refuseSettings(app, SettingReach::kKeyboardGame,
                   " is for a game played from the keyboard: a key script's own fix lines say "
                   "how it replays");
  }
  if (options.headless) checkHeadlessTakesNoWindowOption(app, options);
}

// The width of the help's first column, the options, before the text.
constexpr std::size_t kHelpOptionWidth = 21;

// The help's lines for the settings' options, in the table's order.
std::string settingOptionsHelp() {
  // Two spaces before the option and its column of 21 put the text at column 23, and continued
  // lines are indented to match.
  const std::string indent(kHelpOptionWidth + 2, ' ');
  std::string help;
  for (const Setting& setting : kSettingTable) {
    std::string term = option(setting);
    if (setting.kind == SettingKind::kOnOff && setting.offFlag.empty()) {
      term += " yes|no";
    } else if (!setting.valueName.empty()) {
      term += " " + std::string(setting.valueName);
    }
    help += "  " + term;
    // A term of 20 characters is padded with one space. From 21 on there would be no gap left, so
    // the text starts on the next line instead.
    help += term.size() < kHelpOptionWidth ? std::string(kHelpOptionWidth - term.size(), ' ')
                                           : "\n" + indent;
    std::string_view text = setting.help;
    // Each turn copies one line and drops it with its newline from the view, leaving the table's
    // text untouched. The last line has no newline to find and is added after the loop.
    for (std::size_t end = 0; (end = text.find('\n')) != std::string_view::npos;
         text.remove_prefix(end + 1)) {
      help.append(text.substr(0, end)).append("\n").append(indent);
    }
    help.append(text).append("\n");
  }
  return help;
}

}  // namespace

// Parsing comes first, then checks on single options, then the timed demo's rewriting of the
// options, and last the checks on how options go together, which rely on that rewriting. Each step
// reports by throwing UsageError, so options are returned only when all the steps reached have
// passed.
CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine options;
  std::string timedemoPath;
  CLI::App app;
  std::pair<int, std::string> icon{0, ""};
  describeOptions(app, options, timedemoPath, icon);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    throw inOurWords(app, error);
  }
  // A stray word that is no option at all also lands here and gets the same message.
  if (!app.remaining().empty()) {
    throw UsageError("unknown option '" + app.remaining().front() + "'");
  }
  checkEachGivenOnce(app);
  checkNamesGiven(app);
  options.iconSize = icon.first;
  options.iconPath = icon.second;
  // Help and version win over wrong combinations: --help with --headless and no script still shows
  // the help. Unknown or repeated options and empty names have been refused before this point.
  if (options.showHelp || options.showVersion) return options;
  takeTimedemo(app, timedemoPath, options);
  checkCombination(app, options);
  checkCaptures(app, options);
  checkOutputsApart(options);
  return options;
}

std::string usageText() {
  return "usage: crunchlet [OPTION]...  (crunchlet --help lists them)";
}

// The line that tells where the demo is, when the game was installed with it.
std::string installedDemoLine() {
  const std::optional<std::filesystem::path> demo = installedDemo();
  // An empty text adds nothing to the help, so no blank line is left where the demo would be
  // named.
  if (!demo) return "";
  return "                       (a whole game comes with it: " + demo->string() + ")\n";
}

// The fixed text is joined at run time with the demo's line, the settings' options and the
// window's keys, each bringing its own line ends. The limits written out here, such as 16 to 1024
// for the icon and 1 to 3 for the GIF's scale, are plain text and have to be kept in step with the
// checks by hand.
std::string helpText() {
  return "usage: crunchlet [OPTION]...\n"
         "\n"
         "Plays the game in a window. Options (--opt=value works as well as --opt value):\n"
         "  --script FILE        take the keys from the key script FILE (the keyboard then\n"
         "                       gives only the window's own keys, and plays on where the\n"
         "                       script runs out)\n"
         "  --headless           run with no window and no sound on a virtual clock (needs\n"
         "                       --script)\n"
         "  --record FILE        write the keys of the game as it is played to the key script\n"
         "                       FILE, which must not exist yet\n"
         "  --force              let --record replace a FILE that exists\n"
         "  --timedemo FILE      replay the key script FILE headless as fast as it goes and\n"
         "                       print its play frames, keyboard reads and speed on one line\n" +
         installedDemoLine() +
         "  --report             after a headless run, print its score, high score, levels\n"
         "                       (the mazes cleared), spare lives (as the panel showed them\n"
         "                       last), keyboard reads, play frames and game time\n"
         "  --gif FILE           write the headless run to FILE as an animated GIF, at the\n"
         "                       game's own speed\n"
         "  --gif-scale N        every pixel as N x N pixels in the GIF (1, 2 or 3; 1 unless\n"
         "                       given)\n"
         "  --gif-from READ, --gif-to READ\n"
         "                       only the keyboard reads READ to READ (counted from 1) in the\n"
         "                       GIF\n"
         "  --wav FILE           write the sound of the headless run to FILE (48 kHz, 16-bit,\n"
         "                       mono)\n"
         "  --write-icon SIZE FILE\n"
         "                       write the game's icon, SIZE x SIZE pixels (16 to 1024), to\n"
         "                       the PNG FILE, and play no game\n" +
         settingOptionsHelp() +
         "  --config FILE        the settings file (the default:\n"
         "                       $XDG_CONFIG_HOME/crunchlet/crunchlet.ini, or\n"
         "                       ~/.config/crunchlet/crunchlet.ini); the options above beat it\n"
         "  -h, --help           show this text\n"
         "  --version            show the version\n"
         "\n"
         "Keys of the game:\n"
         "  1 to 6, Enter        in the speed menu, the speed: 1 the slowest, 6 the fastest,\n"
         "                       Enter the same as 4\n"
         "  arrow keys           steer; a turn pressed early is taken when the maze allows\n"
         "  Esc                  during play, end the game\n"
         "  any key              go on from the title page, the pause before play and the\n"
         "                       game-over page, which ends the program\n"
         "  A or L               during play, 39 spare lives (the credits' cheat)\n"
         "\n"
         "Keys of the window itself, never given to the game:\n" +
         windowKeysHelp() +
         "\n"
         "Exit status:\n"
         "  0  the game ended or the window was closed\n"
         "  1  the game stopped on an error of its own (the message says which), a picture\n"
         "     or recording could not be written, or there is no display\n"
         "  2  a bad command line or a malformed key script\n";
}

}  // namespace crunchlet
