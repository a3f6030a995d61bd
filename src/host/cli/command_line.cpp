// The command line read with CLI11 into the options, and its usage and help texts.
#include "host/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>

#include "host/input/window_keys.h"
#include "host/picture/player_icon.h"
#include "host/settings/setting_names.h"
#include "host/video/scaling_mode.h"

namespace crunchlet {
namespace {

// Turns argv into a CommandLine in two passes. CLI11 first splits and converts the words, storing
// them through references registered beforehand; the checks here then judge repeats, empty names
// and combinations. parseCommandLine drives both passes, and faults from either leave as
// UsageError. The order of the checks matters: empty names are refused first, because later checks
// read an empty path as an option not given, and takeTimedemo comes before the combination checks,
// so that a timed demo is judged as a headless run with a script.
std::string option(const std::string& settingName) {
  return "--" + settingName;
}

// The names a choice may take, as the settings file spells them, into `choice`.
template <typename Value, std::size_t Count>
void addNamedChoice(CLI::App& app, const char* settingName,
                    const std::array<NamedChoice<Value>, Count>& choices,
                    std::optional<Value>& choice) {
  // The map is copied into the callback, because this local one is gone by the time parse runs it;
  // choice is held by reference and written only then. IsMember runs before the callback and
  // refuses other names, so at() finds its key.
  std::map<std::string, Value> names;
  std::string typeName;
  for (const auto& [value, name] : choices) {
    names.emplace(std::string(name), value);
    // The first name gets no separator: names a, b and c come out as a|b|c.
    typeName += (typeName.empty() ? "" : "|") + std::string(name);
  }
  app.add_option_function<std::string>(
         option(settingName),
         [&choice, names](const std::string& name) { choice = names.at(name); })
      ->check(CLI::IsMember(names))
      ->type_name(typeName);
}

// The check lets just yes and no through before the callback runs, so a false passed to take means
// that no was written, not a misspelling. An option left out does not call take.
void addYesOrNo(CLI::App& app, const std::string& settingName, std::function<void(bool)> take) {
  app.add_option_function<std::string>(option(settingName),
                                       [take](const std::string& value) { take(value == "yes"); })
      ->check(CLI::IsMember({"yes", "no"}))
      ->type_name("yes|no");
}

// The callbacks keep references into options.choices, so options must stay in place until parse
// has run. Names taken from setting_name keep an option and its setting spelled alike.
void describeSettingOptions(CLI::App& app, CommandLine& options) {
  SettingChoices& choices = options.choices;
  addNamedChoice(app, setting_name::kScaling, kScalingModeNames, choices.scaling);
  addNamedChoice(app, setting_name::kAspect, kAspectNames, choices.aspect);
  // Both spellings belong to one option, so giving the two together counts as 2 and
  // checkEachGivenOnce refuses it. The ! makes --windowed arrive as a count not above 0, which
  // stores false; with neither given the callback does not run and the choice stays untouched.
  app.add_flag_function("--fullscreen,!--windowed",
                        [&choices](std::int64_t count) { choices.fullscreen = count > 0; });
  app.add_option(option(setting_name::kScale), choices.windowScale)
      ->check(CLI::Range(1, kLargestWindowScale))
      ->type_name("N");
  app.add_option(option(setting_name::kVolume), choices.volume)
      ->check(CLI::Range(0, kLoudest))
      ->type_name("N");
  app.add_flag_function("--mute,!--no-mute",
                        [&choices](std::int64_t count) { choices.mute = count > 0; });
  addYesOrNo(app, setting_name::kPauseWhenInactive,
             [&choices](bool yes) { choices.pauseWhenInactive = yes; });
  app.add_option(option(setting_name::kScreenshotFolder), choices.screenshotFolder)
      ->type_name("FOLDER");
  // Each callback outlives its turn of the loop, so fix is captured by value. A no makes an entry
  // in fixes just as a yes does, and checkCombination relies on that to notice either.
  for (const Fix fix : kAllFixes) {
    addYesOrNo(app, setting_name::fixSetting(fix),
               [&choices, fix](bool yes) { choices.fixes[fix] = yes; });
  }
  app.add_option("--config", options.configPath)->type_name("FILE");
}

// CLI11 writes into options, timedemoPath and icon during parse, so all three must outlive it. The
// last two are held apart because they are not fields of their own: the path becomes a script path
// plus two flags, and the pair is split into size and path.
void describeOptions(CLI::App& app, CommandLine& options, std::string& timedemoPath,
                     std::pair<int, std::string>& icon) {
  app.set_help_flag();  // help is ours to word, and -h / --help are read as plain flags
  app.add_flag("-h,--help", options.showHelp);
  app.add_flag("--version", options.showVersion);
  app.add_flag("--headless", options.headless);
  app.add_flag("--force", options.force);
  app.add_option("--script", options.scriptPath)->type_name("FILE");
  app.add_option("--record", options.recordPath)->type_name("FILE");
  app.add_option("--timedemo", timedemoPath)->type_name("FILE");
  app.add_flag("--report", options.report);
  app.add_option("--gif", options.gifPath)->type_name("FILE");
  app.add_option("--gif-scale", options.gifScale)->type_name("N")->check(CLI::Range(1, 3));
  app.add_option("--gif-from", options.gifFrom)->type_name("READ");
  app.add_option("--gif-to", options.gifTo)->type_name("READ");
  app.add_option("--wav", options.wavPath)->type_name("FILE");
  // The pair makes the option take two words and converts the first to an int, so a size that is
  // not a number already fails in parse.
  app.add_option("--write-icon", icon)->type_name("SIZE FILE");
  describeSettingOptions(app, options);
  // Has to follow the last option added, since it changes only those already registered. Under
  // CLI11's default policy a repeated single value would fail inside parse, before
  // checkEachGivenOnce could word the error.
  for (CLI::Option* option : app.get_options()) {
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // counted below instead
  }
  app.allow_extras();  // reported as unknown below, in our words
}

// Each option once: a second one is a mistake to report, not a value to pick silently.
void checkEachGivenOnce(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    // An option of two values, such as SIZE FILE, counts both.
    const auto valuesOfOne =
        static_cast<std::size_t>(std::max(1, option->get_items_expected_min()));
    // The count is of all values given, even though TakeLast keeps only the last. A flag may
    // expect no value, hence the floor of 1: one --mute counts 1 and passes, two count 2 and fail.
    // One --write-icon 32 a.png counts 2 against 2 and passes; a second makes 4 and fails.
    if (option->count() > valuesOfOne) {
      throw UsageError(option->get_name() + " is given more than once");
    }
  }
}

// The timed demo is a headless replay of its own script.
void takeTimedemo(const CLI::App& app, const std::string& timedemoPath, CommandLine& options) {
  if (app.count("--timedemo") == 0) return;
  // Tested before scriptPath is overwritten below; afterwards a --script given as well would be
  // lost without a word.
  if (!options.scriptPath.empty()) throw UsageError("--timedemo FILE replays FILE: no --script");
  options.timedemo = true;
  options.headless = true;
  options.scriptPath = timedemoPath;
}

// Asks app whether an option was written where its value alone cannot tell: --gif-scale 1 without
// --gif is refused like any other scale. A timed demo passes the first loop because takeTimedemo
// has set headless.
void checkCaptures(const CLI::App& app, const CommandLine& options) {
  for (const char* option : {"--report", "--gif", "--wav"}) {
    if (app.count(option) > 0 && !options.headless) {
      throw UsageError(std::string(option) + " is for a run with --headless or --timedemo");
    }
  }
  for (const char* option : {"--gif-scale", "--gif-from", "--gif-to"}) {
    if (app.count(option) > 0 && options.gifPath.empty()) {
      throw UsageError(std::string(option) + " needs --gif FILE");
    }
  }
  for (const char* option : {"--gif-from", "--gif-to"}) {
    // An explicit --gif-to 0 fails here, so the 0 let through by the comparison below can only
    // mean that no --gif-to was given.
    if (app.count(option) > 0 && app.get_option(option)->as<long>() < 1) {
      throw UsageError(std::string(option) + " counts keyboard reads, from 1");
    }
  }
  // From 5 to 3 fails; from 5 to 5 passes and covers a single read.
  if (options.gifTo != 0 && options.gifTo < options.gifFrom) {
    throw UsageError("--gif-to comes before --gif-from");
  }
}

// An empty name names no file; taken as one, it would only fail later and more oddly.
void checkNamesGiven(const CLI::App& app) {
  for (const char* name : {"--script", "--record", "--timedemo", "--gif", "--wav"}) {
    const CLI::Option* option = app.get_option(name);
    if (option->count() > 0 && option->as<std::string>().empty()) {
      throw UsageError(std::string(name) + " needs a file name, not an empty one");
    }
  }
}

void checkCombination(const CommandLine& options) {
  if (options.force && options.recordPath.empty()) {
    throw UsageError("--force is for --record FILE: it lets the recording replace FILE");
  }
  if (options.iconSize != 0) {
    if (options.iconSize < kSmallestIcon || options.iconSize > kLargestIcon) {
      throw UsageError("--write-icon: the size must be " + std::to_string(kSmallestIcon) + " to " +
                       std::to_string(kLargestIcon));
    }
    // Testing headless also catches --timedemo. The captures need no test here: without
    // --headless, checkCaptures refuses --report, --gif and --wav anyway.
    if (options.headless || !options.scriptPath.empty() || !options.recordPath.empty()) {
      throw UsageError("--write-icon writes a file and plays no game: it goes alone");
    }
  }
  // A timed demo passes, its own file having become the script.
  if (options.headless && options.scriptPath.empty()) {
    throw UsageError("--headless needs --script FILE: with no window there are no keys");
  }
  // This refuses --record beside --timedemo as well, since that sets headless.
  if (options.headless && !options.recordPath.empty()) {
    throw UsageError("--record is for a game played in the window, not with --headless");
  }
  // Applies to replays in the window and headless ones alike. A fix set to no is refused too,
  // because an entry of either value makes fixes non-empty; the message names only the first
  // entry.
  if (!options.scriptPath.empty() && !options.choices.fixes.empty()) {
    throw UsageError(option(setting_name::fixSetting(options.choices.fixes.begin()->first)) +
                     " is for a game played from the keyboard: a key script's own fix lines "
                     "say how it replays");
  }
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine options;
  std::string timedemoPath;
  CLI::App app;
  std::pair<int, std::string> icon{0, ""};
  describeOptions(app, options, timedemoPath, icon);
  try {
    // The callbacks and range checks run in here, so options is filled once it returns. A value
    // out of range, such as --gif-scale 4, throws a ParseError and leaves as UsageError with
    // CLI11's own wording.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    throw UsageError(error.what());
  }
  // Stray words without dashes land here too, since no positional arguments are registered. Only
  // the first is named.
  if (!app.remaining().empty()) {
    throw UsageError("unknown option '" + app.remaining().front() + "'");
  }
  checkEachGivenOnce(app);
  checkNamesGiven(app);
  options.iconSize = icon.first;
  options.iconPath = icon.second;
  // Help and version skip the combination checks, so --headless --help shows the help instead of
  // asking for a script. Unknown words, repeats and empty names have already been refused by now,
  // even beside --help.
  if (options.showHelp || options.showVersion) return options;
  takeTimedemo(app, timedemoPath, options);
  checkCombination(options);
  checkCaptures(app, options);
  return options;
}

std::string usageText() {
  return "usage: crunchlet [OPTION]...  (crunchlet --help lists them)";
}

// Written by hand, not drawn from describeOptions: a new option, or a changed range such as the 1
// to 3 of --gif-scale, has to be entered in both. Only the window's keys come from elsewhere,
// through windowKeysHelp.
std::string helpText() {
  return "usage: crunchlet [OPTION]...\n"
         "\n"
         "Plays the game in a window. Options (--opt=value works as well as --opt value):\n"
         "  --script FILE        take the keys from the key script FILE (the keyboard then\n"
         "                       gives only the window's own keys)\n"
         "  --headless           run with no window and no sound on a virtual clock (needs\n"
         "                       --script)\n"
         "  --record FILE        write the keys of the game as it is played to the key script\n"
         "                       FILE, which must not exist yet\n"
         "  --force              let --record replace a FILE that exists\n"
         "  --timedemo FILE      replay the key script FILE headless as fast as it goes and\n"
         "                       print its play frames, keyboard reads and speed on one line\n"
         "  --report             after a headless run, print its score, high score, levels,\n"
         "                       spare lives, keyboard reads, play frames and game time\n"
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
         "                       the PNG FILE, and play no game\n"
         "  --scaling MODE       sharp (the default): even pixels, their edges smoothed;\n"
         "                       integer: whole multiples only, black border; nearest: fills\n"
         "                       the window, rows and columns unevenly sized\n"
         "  --aspect SHAPE       4:3 (the default), as on the monitor, or square pixels\n"
         "  --fullscreen         start in full screen; --windowed in a window\n"
         "  --scale N            the window N times 320 x 240 (1 to 16; the default fits the\n"
         "                       display)\n"
         "  --volume N           loudness from 0 to 100 (the default, the game's own)\n"
         "  --mute               start with the sound off; --no-mute with it on\n"
         "  --pause-when-inactive yes|no\n"
         "                       pause when the window loses the keyboard or is minimised\n"
         "                       (yes by default)\n"
         "  --screenshot-folder FOLDER\n"
         "                       where F12 and Ctrl+F12 save (the default: a crunchlet folder\n"
         "                       in your pictures folder)\n"
         "  --fix-ghost-trails yes|no\n"
         "                       draw the player without cutting into a ghost beside it, so\n"
         "                       the ghosts leave no stray bars behind (no by default, the game\n"
         "                       as it always played; a recording keeps the choice, and a\n"
         "                       replay takes it from its script)\n"
         "  --config FILE        the settings file (the default:\n"
         "                       $XDG_CONFIG_HOME/crunchlet/crunchlet.ini, or\n"
         "                       ~/.config/crunchlet/crunchlet.ini); the options above beat it\n"
         "  -h, --help           show this text\n"
         "  --version            show the version\n"
         "\n"
         "Keys of the window itself, never given to the game:\n" +
         windowKeysHelp() +
         "\n"
         "Exit status:\n"
         "  0  the game ended or the window was closed\n"
         "  1  a broken machine rule, a picture or recording that cannot be written, or no\n"
         "     display\n"
         "  2  a bad command line or a malformed key script\n";
}

}  // namespace crunchlet
