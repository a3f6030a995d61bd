/*
 * Parses made-up argument lists and checks the options that result, the help text and the messages
 * of usage errors. The settings among the options are kept as choices that may be absent, so that
 * chosenOver can lay the given ones over a settings file and leave the rest as they were.
 * Arguments that make no sense throw a UsageError whose whole text is compared, so a change to a
 * message must be made here too.
 */
#include "host/cli/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace crunchlet {
namespace {

// Puts the program's name in front, as on a real start, so that the tests list the options alone.
// The list is taken by value because it is changed here; an empty one still gives an argument
// count of 1.
CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crunchlet");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, NoOptionsIsTheGameInAWindow) {
  const CommandLine options = parse({});
  EXPECT_FALSE(options.headless);
  EXPECT_TRUE(options.scriptPath.empty());
  EXPECT_TRUE(options.recordPath.empty());
  EXPECT_FALSE(options.showHelp);
  EXPECT_FALSE(options.showVersion);
}

TEST(CommandLine, ReadsEachOptionInAnyOrder) {
  const CommandLine headless = parse({"--script", "run.keys", "--headless"});
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.scriptPath, "run.keys");

  const CommandLine recorded = parse({"--record", "out.keys"});
  EXPECT_FALSE(recorded.headless);
  EXPECT_EQ(recorded.recordPath, "out.keys");
  EXPECT_FALSE(recorded.force);
  // The order is free even where one option depends on another: --force may come before the
  // --record it belongs to.
  EXPECT_TRUE(parse({"--force", "--record", "out.keys"}).force);

  const CommandLine replayed = parse({"--script", "--headless"});
  EXPECT_FALSE(replayed.headless) << "a value is taken as it stands, even one like an option";
  EXPECT_EQ(replayed.scriptPath, "--headless");

  // A value may follow its option as the next argument or after an equals sign.
  EXPECT_EQ(parse({"--script=run.keys"}).scriptPath, "run.keys");

  EXPECT_TRUE(parse({"--help"}).showHelp);
  EXPECT_TRUE(parse({"-h"}).showHelp);
  EXPECT_TRUE(parse({"--version"}).showVersion);
  // Without --help, --headless on its own is a usage error for want of a script. Asking for help
  // lifts that demand, though not the one that each option be known.
  EXPECT_TRUE(parse({"--headless", "--help"}).showHelp) << "help is given whatever else is asked";

  const CommandLine icon = parse({"--write-icon", "48", "icon.png"});
  EXPECT_EQ(icon.iconSize, 48);
  EXPECT_EQ(icon.iconPath, "icon.png");
  // Sizes start at 16, so 0 is free to mean that no icon was asked for.
  EXPECT_EQ(parse({}).iconSize, 0) << "no icon unless asked";
}

TEST(CommandLine, EverySettingIsAnOption) {
  const CommandLine options =
      parse({"--scaling", "integer", "--aspect=square", "--fullscreen", "--scale", "3",
             "--volume=40", "--mute", "--pause-when-inactive", "no", "--screenshot-folder",
             "/tmp/shots", "--fix-ghost-trails", "yes", "--config", "my.ini"});
  const SettingChoices& choices = options.choices;
  EXPECT_EQ(choices.scaling, ScalingMode::kInteger);
  EXPECT_EQ(choices.aspect, Aspect::kSquare);
  // The choices are compared with a value rather than tested for truth, because a given false has
  // to be told from a choice that was not given.
  EXPECT_EQ(choices.fullscreen, true);
  EXPECT_EQ(choices.windowScale, 3);
  EXPECT_EQ(choices.volume, 40);
  EXPECT_EQ(choices.mute, true);
  EXPECT_EQ(choices.pauseWhenInactive, false);
  EXPECT_EQ(choices.screenshotFolder, std::filesystem::path("/tmp/shots"));
  EXPECT_EQ(choices.fixes, (std::map<Fix, bool>{{Fix::kGhostTrails, true}}));
  EXPECT_EQ(options.configPath, "my.ini");

  // The opposite options are stored as false and do not simply drop the choice. Only so can they
  // switch off something that the settings file switches on.
  const CommandLine undone = parse({"--windowed", "--no-mute", "--fix-ghost-trails=no"});
  EXPECT_EQ(undone.choices.fullscreen, false);
  EXPECT_EQ(undone.choices.mute, false);
  EXPECT_EQ(undone.choices.fixes, (std::map<Fix, bool>{{Fix::kGhostTrails, false}}));
}

TEST(CommandLine, OptionsBeatTheSettingsFile) {
  // The file's values are picked so that each given option has to change something: 20 becomes 90,
  // full screen becomes a window, and the fix that the file added is taken out again. The window
  // scale has no option here and shows that the rest is left alone.
  Settings fromFile;
  fromFile.volume = 20;
  fromFile.fullscreen = true;
  fromFile.windowScale = 2;
  fromFile.fixes.add(Fix::kGhostTrails);
  const Settings chosen = chosenOver(
      fromFile, parse({"--volume", "90", "--windowed", "--fix-ghost-trails", "no"}).choices);
  EXPECT_EQ(chosen.volume, 90);
  EXPECT_FALSE(chosen.fullscreen);
  EXPECT_TRUE(chosen.fixes.none());
  EXPECT_EQ(chosen.windowScale, 2) << "what was not given stays the file's";
  // With no options, the result must equal the file's settings as a whole, which also covers the
  // settings not named in this test.
  EXPECT_EQ(chosenOver(fromFile, parse({}).choices), fromFile);
}

TEST(CommandLine, HelpNamesEveryOptionEveryWindowKeyAndEveryExitStatus) {
  const std::string help = helpText();
  // A new option, window key or exit status has to be added to this list by hand. The statuses are
  // searched for with blanks around them, so that a digit inside another number, such as the 0 of
  // 100, does not count as a find.
  for (const char* word : {"--script",
                           "--headless",
                           "--record",
                           "--scaling",
                           "--aspect",
                           "--fullscreen",
                           "--windowed",
                           "--scale",
                           "--volume",
                           "--mute",
                           "--no-mute",
                           "--pause-when-inactive",
                           "--screenshot-folder",
                           "--fix-ghost-trails yes|no",
                           "--config",
                           "-h, --help",
                           "--version",
                           "Alt+Enter",
                           "F11",
                           "F12",
                           "Pause",
                           "Ctrl+M",
                           "  0  ",
                           "  1  ",
                           "  2  "}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

TEST(CommandLine, ReadsTheTimedDemoAndTheCapturesOfAHeadlessRun) {
  // --timedemo does the work of two options: it names the script and makes the run headless. That
  // is why --report is accepted here without --headless.
  const CommandLine timed = parse({"--timedemo", "demo.keys", "--report"});
  EXPECT_TRUE(timed.timedemo);
  EXPECT_TRUE(timed.headless);
  EXPECT_TRUE(timed.report);
  EXPECT_EQ(timed.scriptPath, "demo.keys");

  const CommandLine captured =
      parse({"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-scale", "3", "--gif-from",
             "10", "--gif-to=20", "--wav", "a.wav"});
  EXPECT_FALSE(captured.timedemo);
  EXPECT_EQ(captured.gifPath, "a.gif");
  EXPECT_EQ(captured.gifScale, 3);
  EXPECT_EQ(captured.gifFrom, 10);
  EXPECT_EQ(captured.gifTo, 20);
  EXPECT_EQ(captured.wavPath, "a.wav");

  // Reads are counted from 1, so the default start of 1 takes in the whole run, and 0 is free to
  // stand for an open end.
  const CommandLine whole = parse({"--headless", "--script", "a.keys", "--gif", "a.gif"});
  EXPECT_EQ(whole.gifScale, 1);
  EXPECT_EQ(whole.gifFrom, 1);
  EXPECT_EQ(whole.gifTo, 0) << "to the end of the run";
}

// A command line that has to be refused, with the exact message expected; the message also names
// the row when a test fails.
struct BadCommandLine {
  std::vector<const char*> arguments;
  const char* problem;
};

TEST(CommandLine, ACommandLineThatMakesNoSenseIsAUsageError) {
  // The numbers lie just outside their ranges where that can be shown: 101 for a volume up to 100,
  // 4 for a GIF scale up to 3, 15 and 1025 for an icon size of 16 to 1024. --fullscreen with
  // --windowed counts as giving one option twice, since both set the same choice. The fix option
  // is refused beside a script for yes and for no alike.
  const BadCommandLine cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"-x"}, "unknown option '-x'"},
      {{"run.keys"}, "unknown option 'run.keys'"},
      {{"--help", "--fast"}, "unknown option '--fast'"},
      {{"--script"}, "--script: 1 required FILE missing"},
      {{"--headless", "--record"}, "--record: 1 required FILE missing"},
      {{"--script", "a.keys", "--script=b.keys"}, "--script is given more than once"},
      {{"--headless", "--headless", "--script", "a.keys"}, "--headless is given more than once"},
      {{"--headless"}, "--headless needs --script FILE: with no window there are no keys"},
      {{"--script", ""}, "--script needs a file name, not an empty one"},
      {{"--record", ""}, "--record needs a file name, not an empty one"},
      {{"--force"}, "--force is for --record FILE: it lets the recording replace FILE"},
      {{"--record", "a.keys", "--force", "--force"}, "--force is given more than once"},
      {{"--headless", "--script", "a.keys", "--record", "b.keys"},
       "--record is for a game played in the window, not with --headless"},
      {{"--volume", "101"}, "--volume: Value 101 not in range 0 to 100"},
      {{"--volume=loud"}, "--volume: Value loud not in range 0 to 100"},
      {{"--scale", "0"}, "--scale: Value 0 not in range 1 to 16"},
      {{"--scaling", "smooth"}, "--scaling: smooth not in {integer,nearest,sharp}"},
      {{"--aspect=16:9"}, "--aspect: 16:9 not in {4:3,square}"},
      {{"--fullscreen", "--windowed"}, "--fullscreen is given more than once"},
      {{"--timedemo", "a.keys", "--script", "b.keys"}, "--timedemo FILE replays FILE: no --script"},
      {{"--report"}, "--report is for a run with --headless or --timedemo"},
      {{"--gif", "a.gif", "--script", "a.keys"},
       "--gif is for a run with --headless or --timedemo"},
      {{"--wav", "a.wav"}, "--wav is for a run with --headless or --timedemo"},
      {{"--timedemo", "a.keys", "--gif-scale", "2"}, "--gif-scale needs --gif FILE"},
      {{"--timedemo", "a.keys", "--gif", "a.gif", "--gif-scale", "4"},
       "--gif-scale: Value 4 not in range 1 to 3"},
      {{"--timedemo", "a.keys", "--gif", "a.gif", "--gif-from", "0"},
       "--gif-from counts keyboard reads, from 1"},
      {{"--timedemo", "a.keys", "--gif", "a.gif", "--gif-to", "-3"},
       "--gif-to counts keyboard reads, from 1"},
      {{"--timedemo", "a.keys", "--gif", "a.gif", "--gif-from", "9", "--gif-to", "8"},
       "--gif-to comes before --gif-from"},
      {{"--write-icon", "32"}, "--write-icon: 2 required SIZE FILE missing"},
      {{"--write-icon", "15", "i.png"}, "--write-icon: the size must be 16 to 1024"},
      {{"--write-icon", "1025", "i.png"}, "--write-icon: the size must be 16 to 1024"},
      {{"--write-icon", "32", "a.png", "--write-icon", "64", "b.png"},
       "--write-icon is given more than once"},
      {{"--write-icon", "32", "i.png", "--script", "a.keys"},
       "--write-icon writes a file and plays no game: it goes alone"},
      {{"--fix-ghost-trails", "maybe"}, "--fix-ghost-trails: maybe not in {yes,no}"},
      {{"--timedemo", "a.keys", "--fix-ghost-trails", "yes"},
       "--fix-ghost-trails is for a game played from the keyboard: a key script's own fix lines "
       "say how it replays"},
      {{"--script", "a.keys", "--fix-ghost-trails", "no"},
       "--fix-ghost-trails is for a game played from the keyboard: a key script's own fix lines "
       "say how it replays"},
  };
  for (const BadCommandLine& test : cases) {
    // The failure after parse is reached only if the arguments were accepted. It does not end the
    // test, so the remaining rows are still tried. An exception of another type is not caught here
    // and fails the test at that row.
    try {
      parse(test.arguments);
      ADD_FAILURE() << "accepted: " << test.problem;
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), test.problem);
    }
  }
}

}  // namespace
}  // namespace crunchlet
