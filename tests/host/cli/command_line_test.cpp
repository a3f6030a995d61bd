#include "host/cli/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace crunchlet {
namespace {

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

  const CommandLine replayed = parse({"--script", "--headless"});
  EXPECT_FALSE(replayed.headless) << "a value is taken as it stands, even one like an option";
  EXPECT_EQ(replayed.scriptPath, "--headless");

  EXPECT_EQ(parse({"--script=run.keys"}).scriptPath, "run.keys");

  EXPECT_TRUE(parse({"--help"}).showHelp);
  EXPECT_TRUE(parse({"-h"}).showHelp);
  EXPECT_TRUE(parse({"--version"}).showVersion);
  EXPECT_TRUE(parse({"--headless", "--help"}).showHelp) << "help is given whatever else is asked";
}

struct BadCommandLine {
  std::vector<const char*> arguments;
  const char* problem;
};

TEST(CommandLine, ACommandLineThatMakesNoSenseIsAUsageError) {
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
      {{"--headless", "--script", "a.keys", "--record", "b.keys"},
       "--record is for a game played in the window, not with --headless"},
  };
  for (const BadCommandLine& test : cases) {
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
