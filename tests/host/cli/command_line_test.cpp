/*
 * Feeds argument lists to the command line parser and checks the fields it fills, the settings
 * that come of it, the help text and the exact wording of its refusals. Options that are also
 * settings are not applied by the parser: they come back as choices, and chosenOver lays these
 * over the defaults or over the settings of a file. A list that makes no sense ends in a
 * UsageError, and the last test holds a table of such lists with the message each must give.
 */
#include "host/cli/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/timeline/rewind_buffer.h"

namespace crunchlet {
namespace {

// Puts a program name in front, where argv[0] belongs, so that the tests list only what a player
// would type. The list is taken by value, so the insertion does not touch the caller's, such as a
// row of the table below. No null pointer follows the last argument here, so the parser has to go
// by the count.
CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crunchlet");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, NoOptionsIsTheGameInAWindow) {
  const CommandLine options = parse({});
  EXPECT_FALSE(options.headless);
  // An empty path means the option was not given. The two cannot be confused, because an empty
  // file name on the command line is refused.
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
  // Here --force comes before the --record it depends on, so whether it has one can only be judged
  // after the whole list is read.
  EXPECT_TRUE(parse({"--force", "--record", "out.keys"}).force);

  const CommandLine replayed = parse({"--script", "--headless"});
  EXPECT_FALSE(replayed.headless) << "a value is taken as it stands, even one like an option";
  EXPECT_EQ(replayed.scriptPath, "--headless");

  // A value may follow an equals sign in the same argument or stand as the next argument; both
  // fill the same field.
  EXPECT_EQ(parse({"--script=run.keys"}).scriptPath, "run.keys");
  // A loaded game may be recorded as it is played on, whereas --load together with --script is
  // refused, since both say where the game starts.
  const CommandLine loaded = parse({"--load", "crunchlet-0001.keys", "--record", "out.keys"});
  EXPECT_EQ(loaded.loadPath, "crunchlet-0001.keys");
  EXPECT_EQ(loaded.recordPath, "out.keys");

  EXPECT_TRUE(parse({"--help"}).showHelp);
  EXPECT_TRUE(parse({"-h"}).showHelp);
  EXPECT_TRUE(parse({"--version"}).showVersion);
  // By itself --headless is refused for want of a script, so this shows that asking for help lifts
  // that demand. It does not lift all of them: an unknown option next to --help is still an error.
  EXPECT_TRUE(parse({"--headless", "--help"}).showHelp) << "help is given whatever else is asked";

  // The one option here that takes two values, the size and then the file name.
  const CommandLine icon = parse({"--write-icon", "48", "icon.png"});
  EXPECT_EQ(icon.iconSize, 48);
  EXPECT_EQ(icon.iconPath, "icon.png");
  // Sizes run from 16 to 1024, so 0 is free to mean that no icon was asked for.
  EXPECT_EQ(parse({}).iconSize, 0) << "no icon unless asked";
}

TEST(CommandLine, EverySettingIsAnOption) {
  // Mixes both ways of giving a value. Switches such as --mute and --fullscreen stand alone and
  // have an opposite, while --pause-when-inactive and --fix-ghost-trails take yes or no.
  const CommandLine options = parse(
      {"--scaling", "integer", "--aspect=square", "--fullscreen", "--scale", "3", "--volume=40",
       "--mute", "--pause-when-inactive", "no", "--run-ahead", "1", "--screenshot-folder",
       "/tmp/shots", "--fix-ghost-trails", "yes", "--config", "my.ini"});
  // The settings can only be checked after this step, as the parser returns no more than the
  // choices made.
  const Settings chosen = chosenOver(Settings{}, options.choices);
  EXPECT_EQ(chosen.scaling, ScalingMode::kInteger);
  EXPECT_EQ(chosen.aspect, Aspect::kSquare);
  EXPECT_EQ(chosen.fullscreen, true);
  EXPECT_EQ(chosen.windowScale, 3);
  EXPECT_EQ(chosen.volume, 40);
  EXPECT_EQ(chosen.mute, true);
  EXPECT_EQ(chosen.pauseWhenInactive, false);
  EXPECT_EQ(chosen.runAhead, 1);
  EXPECT_EQ(chosen.screenshotFolder, std::filesystem::path("/tmp/shots"));
  EXPECT_TRUE(chosen.fixes.has(Fix::kGhostTrails));
  EXPECT_EQ(options.configPath, "my.ini");

  // Starts with everything on, because an option that turns something off can only be seen to work
  // where there is something to turn off.
  Settings allOn;
  allOn.fullscreen = true;
  allOn.mute = true;
  allOn.fixes.add(Fix::kGhostTrails);
  const Settings undone =
      chosenOver(allOn, parse({"--windowed", "--no-mute", "--fix-ghost-trails=no"}).choices);
  EXPECT_EQ(undone.fullscreen, false);
  EXPECT_EQ(undone.mute, false);
  EXPECT_TRUE(undone.fixes.none());
}

TEST(CommandLine, OptionsBeatTheSettingsFile) {
  // The file's values differ from the options given below, so each result tells which side won: 20
  // against 90 for the volume, 2 against 0 for the run-ahead.
  Settings fromFile;
  fromFile.volume = 20;
  fromFile.fullscreen = true;
  fromFile.windowScale = 2;
  fromFile.runAhead = 2;
  fromFile.fixes.add(Fix::kGhostTrails);
  const Settings chosen = chosenOver(fromFile, parse({"--volume", "90", "--windowed", "--run-ahead",
                                                      "0", "--fix-ghost-trails", "no"})
                                                   .choices);
  EXPECT_EQ(chosen.volume, 90);
  // A 0 that was given must beat the file's 2, so a choice has to keep "not given" apart from a
  // value of 0. The same goes for the "no" that takes away the file's fix.
  EXPECT_EQ(chosen.runAhead, 0);
  EXPECT_FALSE(chosen.fullscreen);
  EXPECT_TRUE(chosen.fixes.none());
  EXPECT_EQ(chosen.windowScale, 2) << "what was not given stays the file's";
  // With no options at all, nothing in the file's settings may change.
  EXPECT_EQ(chosenOver(fromFile, parse({}).choices), fromFile);
}

TEST(CommandLine, HelpNamesEveryOptionEveryKeyAndEveryExitStatus) {
  const std::string help = helpText();
  // Each entry is looked for as a plain piece of the text, so its spacing counts, and so does the
  // line break after "levels". The exit statuses have blanks on both sides, which keeps a digit
  // inside something else, such as "16 MB" or "1 to 6", from passing for one.
  for (const char* word : {"--script",
                           "--load",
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
                           "--run-ahead",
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
                           "Ctrl+F12",
                           "Ctrl+R",
                           "Ctrl+S",
                           "Ctrl+L",
                           "Ctrl+X",
                           "16 MB",
                           "1 to 6",
                           "arrow keys",
                           "Esc",
                           "any key",
                           "levels\n                       (the mazes cleared)",
                           "  0  ",
                           "  1  ",
                           "  2  "}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(help.find("machine rule"), std::string::npos) << "the player knows no machine";
  // Ties the constant to the "16 MB" looked for above: a buffer allowed to grow beyond 16,000,000
  // bytes fails here until the help is changed with it.
  EXPECT_LE(RewindBuffer::kMostBytes, 16'000'000u) << "the rewind's memory as the help states it";
  // Steps from one newline to the next. The end is found in the condition, before the body uses
  // it, and end - start is the line's length without its newline. A line is measured only if a
  // newline closes it, the last one included.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 90u) << help.substr(start, end - start);
  }
}

TEST(CommandLine, ReadsTheTimedDemoAndTheCapturesOfAHeadlessRun) {
  // The one option fills both the headless flag and the script path, which is why giving
  // --headless or --script next to it is refused as saying the same thing twice.
  const CommandLine timed = parse({"--timedemo", "demo.keys", "--report"});
  EXPECT_TRUE(timed.timedemo);
  EXPECT_TRUE(timed.headless);
  EXPECT_TRUE(timed.report);
  EXPECT_EQ(timed.scriptPath, "demo.keys");

  // Here --headless stands before the script it needs, and --gif before the options that need it,
  // with values given in both ways.
  const CommandLine captured =
      parse({"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-scale", "3", "--gif-from",
             "10", "--gif-to=20", "--wav", "a.wav"});
  EXPECT_FALSE(captured.timedemo);
  EXPECT_EQ(captured.gifPath, "a.gif");
  EXPECT_EQ(captured.gifScale, 3);
  EXPECT_EQ(captured.gifFrom, 10);
  EXPECT_EQ(captured.gifTo, 20);
  EXPECT_EQ(captured.wavPath, "a.wav");

  // In a headless run --volume and --mute are accepted only because --wav is there; without it the
  // same options are refused, as there would be no sound for them to act on.
  const CommandLine loudness =
      parse({"--headless", "--script", "a.keys", "--wav", "a.wav", "--volume", "30", "--mute"});
  const Settings loud = chosenOver(Settings{}, loudness.choices);
  EXPECT_EQ(loud.volume, 30) << "the sound's options feed the WAV file";
  EXPECT_EQ(loud.mute, true);

  const CommandLine whole = parse({"--headless", "--script", "a.keys", "--gif", "a.gif"});
  EXPECT_EQ(whole.gifScale, 1);
  EXPECT_EQ(whole.gifFrom, 1);
  // Reads are counted from 1 and a 0 typed by the player is refused, so 0 can stand for no upper
  // end. The range is therefore open only when --gif-to is left out.
  EXPECT_EQ(whole.gifTo, 0) << "to the end of the run";
}

// A list that must be refused, without the program name, and the whole message expected for it.
struct BadCommandLine {
  std::vector<const char*> arguments;
  const char* problem;
};

// Many rows break a rule that spans two options, and some pairs appear in both orders. For
// --fullscreen with --windowed the message names them in the order given. For --gif or --wav with
// --timedemo it reads the same whichever comes first.
TEST(CommandLine, ACommandLineThatMakesNoSenseIsAUsageError) {
  // Where a row breaks two rules, its message fixes which is reported: "--headless --record" lacks
  // both a script and a file name, and the file name is named. Numbers fail in two ways: 0 and -3
  // are numbers but lie below the first read, while 0x10, +5 and 9223372036854775808, one more
  // than a signed 64-bit number holds, do not count as whole numbers of reads. File names are
  // compared by the file they lead to, not letter by letter, so ./a.keys clashes with a.keys.
  const BadCommandLine cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"-x"}, "unknown option '-x'"},
      {{"run.keys"}, "unknown option 'run.keys'"},
      {{"--help", "--fast"}, "unknown option '--fast'"},
      {{"--script"}, "--script takes a file name, and nothing was given"},
      {{"--headless", "--record"}, "--record takes a file name, and nothing was given"},
      {{"--script", "a.keys", "--script=b.keys"}, "--script is given more than once"},
      {{"--headless", "--headless", "--script", "a.keys"}, "--headless is given more than once"},
      {{"--headless"}, "--headless needs --script FILE: with no window there are no keys"},
      {{"--script", ""}, "--script needs a file name, not an empty one"},
      {{"--record", ""}, "--record needs a file name, not an empty one"},
      {{"--force"}, "--force is for --record FILE: it lets the recording replace FILE"},
      {{"--record", "a.keys", "--force", "--force"}, "--force is given more than once"},
      {{"--headless", "--script", "a.keys", "--record", "b.keys"},
       "--record is for a game played in the window, not with --headless"},
      {{"--volume", "101"}, "--volume takes a whole number from 0 to 100, not \"101\""},
      {{"--volume=loud"}, "--volume takes a whole number from 0 to 100, not \"loud\""},
      {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not \"0\""},
      {{"--scale"}, "--scale takes a whole number from 1 to 16, and nothing was given"},
      {{"--scaling", "smooth"}, "--scaling takes sharp, integer or nearest, not \"smooth\""},
      {{"--scaling"}, "--scaling takes sharp, integer or nearest, and nothing was given"},
      {{"--aspect=16:9"}, "--aspect takes 4:3 or square, not \"16:9\""},
      {{"--pause-when-inactive", "maybe"}, "--pause-when-inactive takes yes or no, not \"maybe\""},
      {{"--run-ahead", "3"}, "--run-ahead takes a whole number from 0 to 2, not \"3\""},
      {{"--run-ahead=-1"}, "--run-ahead takes a whole number from 0 to 2, not \"-1\""},
      {{"--headless=often"}, "--headless takes no value, not \"often\""},
      {{"--fullscreen", "--windowed"},
       "--fullscreen and --windowed say opposite things: give one of them"},
      {{"--windowed", "--fullscreen"},
       "--windowed and --fullscreen say opposite things: give one of them"},
      {{"--mute", "--no-mute"}, "--mute and --no-mute say opposite things: give one of them"},
      {{"--no-mute", "--no-mute"}, "--no-mute is given more than once"},
      {{"--fullscreen", "--fullscreen"}, "--fullscreen is given more than once"},
      {{"--timedemo", "a.keys", "--script", "b.keys"}, "--timedemo FILE replays FILE: no --script"},
      {{"--report"}, "--report is for a run with --headless or --timedemo"},
      {{"--gif", "a.gif", "--script", "a.keys"}, "--gif is for a run with --headless"},
      {{"--wav", "a.wav"}, "--wav is for a run with --headless"},
      {{"--timedemo", "a.keys", "--gif", "a.gif"},
       "--gif is for a run with --headless: --timedemo times the replay alone"},
      {{"--wav", "a.wav", "--timedemo", "a.keys"},
       "--wav is for a run with --headless: --timedemo times the replay alone"},
      {{"--headless", "--timedemo", "a.keys"},
       "--timedemo FILE runs headless already: no --headless"},
      {{"--timedemo", "a.keys", "--gif-scale", "2"}, "--gif-scale needs --gif FILE"},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-scale", "4"},
       "--gif-scale takes 1, 2 or 3, not \"4\""},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-from", "0"},
       "--gif-from takes a keyboard read, counted from 1, not \"0\""},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-to", "-3"},
       "--gif-to takes a keyboard read, counted from 1, not \"-3\""},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-from", "9", "--gif-to", "8"},
       "--gif-to comes before --gif-from"},
      {{"--write-icon", "32"},
       "--write-icon takes a size from 16 to 1024 and a PNG file name, not \"32\""},
      {{"--write-icon", "abc", "i.png"},
       "--write-icon takes a size from 16 to 1024 and a PNG file name, not \"abc i.png\""},
      {{"--write-icon", "15", "i.png"},
       "--write-icon takes a size from 16 to 1024 and a PNG file name, not \"15 i.png\""},
      {{"--write-icon", "1025", "i.png"},
       "--write-icon takes a size from 16 to 1024 and a PNG file name, not \"1025 i.png\""},
      {{"--write-icon", "32", "a.png", "--write-icon", "64", "b.png"},
       "--write-icon is given more than once"},
      {{"--write-icon", "32", "i.png", "--script", "a.keys"},
       "--write-icon writes a file and plays no game: --script does nothing with it"},
      {{"--write-icon", "64", "x.png", "--fullscreen", "--config", "/nonexist"},
       "--write-icon writes a file and plays no game: --fullscreen does nothing with it"},
      {{"--windowed", "--write-icon", "64", "x.png"},
       "--write-icon writes a file and plays no game: --windowed does nothing with it"},
      {{"--timedemo", "a.keys", "--scale", "3"},
       "--scale is for the window: it does nothing with --timedemo"},
      {{"--headless", "--script", "a.keys", "--windowed"},
       "--windowed is for the window: it does nothing with --headless"},
      {{"--headless", "--script", "a.keys", "--config", "my.ini"},
       "--config is for the window: it does nothing with --headless"},
      {{"--headless", "--script", "a.keys", "--screenshot-folder", "."},
       "--screenshot-folder is for the window: it does nothing with --headless"},
      {{"--timedemo", "a.keys", "--run-ahead", "1"},
       "--run-ahead is for the window: it does nothing with --timedemo"},
      {{"--headless", "--script", "a.keys", "--volume", "50"},
       "--volume is for the window's sound or --wav FILE: it does nothing with --headless alone"},
      {{"--timedemo", "a.keys", "--no-mute"},
       "--no-mute is for the window's sound or --wav FILE: it does nothing with --timedemo"},
      {{"--fix-ghost-trails", "maybe"}, "--fix-ghost-trails takes yes or no, not \"maybe\""},
      {{"--config", ""}, "--config needs a file name, not an empty one"},
      {{"--screenshot-folder", ""}, "--screenshot-folder needs a folder name, not an empty one"},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-from", "9223372036854775808"},
       "--gif-from: 9223372036854775808 is not a whole number of keyboard reads"},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-to", "0x10"},
       "--gif-to: 0x10 is not a whole number of keyboard reads"},
      {{"--headless", "--script", "a.keys", "--gif", "a.gif", "--gif-from", "+5"},
       "--gif-from: +5 is not a whole number of keyboard reads"},
      {{"--headless", "--script", "a.keys", "--gif", "a.keys"},
       "--gif a.keys is the key script given with --script"},
      {{"--headless", "--script", "a.keys", "--wav", "./a.keys"},
       "--wav ./a.keys is the key script given with --script"},
      {{"--headless", "--script", "a.keys", "--gif", "out", "--wav", "out"},
       "--gif and --wav name the same file, out"},
      {{"--headless", "--script", "a.keys", "--gif", "./out", "--wav", "out"},
       "--gif and --wav name the same file, out"},
      {{"--timedemo", "a.keys", "--fix-ghost-trails", "yes"},
       "--fix-ghost-trails is for a game played from the keyboard: a key script's own fix lines "
       "say how it replays"},
      {{"--script", "a.keys", "--fix-ghost-trails", "no"},
       "--fix-ghost-trails is for a game played from the keyboard: a key script's own fix lines "
       "say how it replays"},
      {{"--load", "a.keys", "--fix-ghost-trails", "no"},
       "--fix-ghost-trails is for a game played from the keyboard: a key script's own fix lines "
       "say how it replays"},
      {{"--load", "a.keys", "--script", "b.keys"},
       "--load and --script both say where the game starts: give one of them"},
      {{"--headless", "--script", "a.keys", "--load", "b.keys"},
       "--load is for a game played in the window: --headless replays --script"},
      {{"--load", ""}, "--load needs a file name, not an empty one"},
  };
  for (const BadCommandLine& test : cases) {
    // The message has to be compared as well as the type, so the error is caught by hand. An
    // exception of another type is not caught here; GoogleTest reports it as a failure, and the
    // rows after it are not tried.
    try {
      parse(test.arguments);
      // Reached only if the parser returned normally. It records a failure without leaving the
      // loop, so the remaining rows are still checked.
      ADD_FAILURE() << "accepted: " << test.problem;
    } catch (const UsageError& error) {
      // Compares the characters of the two C strings; EXPECT_EQ would compare their addresses,
      // which differ even when the text is the same.
      EXPECT_STREQ(error.what(), test.problem);
    }
  }
}

}  // namespace
}  // namespace crunchlet
