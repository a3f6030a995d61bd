// The real program, run headless on key scripts, seen from outside: its exit status, its
// messages and the pictures it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "machine/font.h"
#include "machine/screen.h"
#include "machine/text.h"
#include "support/glyph.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::ProgramRun;
using test_support::TemporaryDirectory;

// In the shell's blocks: less than any picture, animation or sound of a run.
constexpr int kSmallFileLimit = 2;

class HeadlessRun : public ::testing::Test {
 protected:
  ProgramRun runScript(const std::string& script) {
    std::ofstream(directory.file("run.keys")) << script;
    return run({"--headless", "--script", "run.keys"});
  }
  ProgramRun run(const std::vector<std::string>& arguments) {
    return test_support::runProgram(arguments, directory.path().string());
  }

  TemporaryDirectory directory;
};

struct MenuText {
  int row;
  int column;
  std::string_view text;
};

int centred(std::string_view text) {
  return (kTextColumns - static_cast<int>(text.size())) / 2;
}

std::vector<MenuText> menuTexts() {
  std::vector<MenuText> texts = {
      {5, 13, "Choose Speed:"},
      {8, 5, "1:Very Slow(High End Pentiums):"},
      {9, 5, "2:Slow(Pentium 133):"},
      {10, 5, "3:Normal(Pentium75/586):"},
      {11, 5, "4:Fast(486)-What I Have:"},
      {12, 5, "5:Very Fast(Ancient 386):"},
      {13, 5, "6:Whoaaa!!!(286 or Lower):"},
  };
  const MenuText notes[] = {
      {15, 0, "Please do not compile the code"},
      {16, 0, "so that others may learn from this."},
      {18, 0, "Special thanks to:"},
      {19, 0, "Ada, Brin and Corwin Vale."},
      {20, 0, "More of this coming..."},
      {22, 0, "Press<esc> anytime while"},
      {23, 0, "playing to exit the game."},
  };
  for (MenuText note : notes) {
    note.column = centred(note.text);
    texts.push_back(note);
  }
  return texts;
}

// The glyph pixels of each text in colour 255, everything else 0.
std::vector<std::uint8_t> expectedMenu() {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 0);
  for (const MenuText& line : menuTexts()) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const int left = 8 * (line.column - 1 + static_cast<int>(i));
      const int top = 8 * (line.row - 1);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          if (test_support::glyphPixel(line.text[i], x, y))
            pixels[(top + y) * kScreenWidth + left + x] = 255;
        }
      }
    }
  }
  return pixels;
}

TEST_F(HeadlessRun, TheMenuShotShowsItsTextsInColour255) {
  const ProgramRun result =
      runScript("# the menu, then speed 4\n1 shot menu.png\n1 key 4\n2 end\n");
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");

  const test_support::PngContents png = test_support::readPng(directory.file("menu.png"));
  ASSERT_EQ(png.pixels.size(), std::size_t{kScreenWidth * kScreenHeight});
  const std::vector<std::uint8_t> expected = expectedMenu();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(png.pixels[i], expected[i])
        << "pixel " << i % kScreenWidth << "," << i / kScreenWidth;
  }
  ASSERT_EQ(png.palette.size(), 256u);
  EXPECT_EQ(png.palette[255], (std::array<std::uint8_t, 3>{222, 93, 222}));
}

TEST_F(HeadlessRun, AMalformedScriptRunsNothing) {
  const ProgramRun result = runScript("1 shot menu.png\n\n1 key F13\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.standardError, "run.keys:3: unknown key name 'F13'\n");
  EXPECT_FALSE(std::filesystem::exists(directory.file("menu.png")));
}

// A name given on the command line reaches a message as it is, but a control character in it
// (here one that would clear the screen) is shown escaped and never sent to the terminal,
// whether the message is a script's or the program's.
TEST_F(HeadlessRun, ControlCharactersInAMessageAreShownEscaped) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  std::ofstream(directory.file("\x1B[2Jrun.keys")) << "1 key F13\n";
  std::ofstream(directory.file("run.keys")) << "1 key 4\n2 end\n";
  const Case cases[] = {
      {{"--headless", "--script", "\x1B[2Jrun.keys"},
       "\\x1B[2Jrun.keys:1: unknown key name 'F13'\n"},
      {{"--headless", "--script", "run.keys", "--gif", "no/\x1B[2J\r/x.gif"},
       "crunchlet: cannot write no/\\x1B[2J\\x0D/x.gif: No such file or directory\n"},
  };
  for (const Case& test : cases) {
    const ProgramRun result = run(test.arguments);
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, test.message);
  }
}

TEST_F(HeadlessRun, AMissingScriptIsABadArgument) {
  const ProgramRun result = run({"--headless", "--script", "absent.keys"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.standardError,
            "absent.keys: cannot read the key script: No such file or directory\n");
}

TEST_F(HeadlessRun, AnUnwritableShotStopsTheRun) {
  const ProgramRun result = runScript("1 shot no/such/folder/menu.png\n1 key 4\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "crunchlet: cannot write the picture no/such/folder/menu.png: "
            "No such file or directory\n");
}

TEST_F(HeadlessRun, HelpAndVersionGoToStandardOutput) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.standardOutput.starts_with("usage: crunchlet ")) << help.standardOutput;
  EXPECT_NE(help.standardOutput.find("--headless"), std::string::npos);

  const ProgramRun version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.standardOutput, "crunchlet " CRUNCHLET_VERSION "\n");
}

TEST_F(HeadlessRun, ACommandLineThatMakesNoSenseGetsTheUsageLine) {
  const ProgramRun unknown = run({"--fast"});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_TRUE(
      unknown.standardError.starts_with("crunchlet: unknown option '--fast'\n"
                                        "usage: crunchlet "))
      << unknown.standardError;

  const ProgramRun noScript = run({"--headless"});
  EXPECT_EQ(noScript.exitStatus, 2);
  EXPECT_NE(noScript.standardError.find("\nusage: crunchlet "), std::string::npos);
}

// A script shared by someone else writes nothing outside the folder it is run in: the line is
// malformed and nothing runs.
TEST_F(HeadlessRun, AShotOutsideTheFolderIsAMalformedLine) {
  const std::filesystem::path outside = directory.path() / "outside.png";
  std::filesystem::create_directory(directory.path() / "inner");
  std::ofstream(directory.file("inner/run.keys")) << "1 shot menu.png\n1 shot ../outside.png\n";
  const ProgramRun up =
      test_support::runProgram({"--headless", "--script", "run.keys"}, directory.file("inner"));
  EXPECT_EQ(up.exitStatus, 2);
  EXPECT_EQ(up.standardError,
            "run.keys:2: the file name '../outside.png' leads out of the current folder with "
            "'..'\n");
  const ProgramRun absolute = runScript("1 shot " + outside.string() + "\n");
  EXPECT_EQ(absolute.exitStatus, 2);
  EXPECT_NE(absolute.standardError.find("run.keys:1: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(directory.file("inner/menu.png")));
}

// A script from someone else replaces only pictures, in and below the folder: never a file
// that is not a PNG, nothing hidden, nothing through a link. Known before the run, so nothing
// runs; re-running a script over its own shots goes on working.
TEST_F(HeadlessRun, AShotReplacesOnlyAPictureAndNeverGoesThroughALink) {
  const TemporaryDirectory elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), directory.path() / "out");
  std::filesystem::create_symlink(elsewhere.file("x.png"), directory.path() / "link.png");
  std::ofstream(directory.file("notes.txt")) << "mine\n";
  const std::pair<const char*, const char*> cases[] = {
      {"notes.txt", "the shot 'notes.txt' would replace a file that is not a PNG picture"},
      {".git/config", "the file name '.git/config' names a hidden file or folder"},
      {"a/.b.png", "the file name 'a/.b.png' names a hidden file or folder"},
      {"out/x.png", "the shot 'out/x.png' cannot be written there: 'out' on the way is a link"},
      {"link.png", "the shot 'link.png' would replace a file that is not a PNG picture"},
  };
  for (const auto& [shot, problem] : cases) {
    const ProgramRun result = runScript(std::string("1 key 4\n2 shot ") + shot + "\n2 end\n");
    EXPECT_EQ(result.exitStatus, 2) << shot;
    EXPECT_EQ(result.standardError, std::string("run.keys:2: ") + problem + "\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  std::ifstream notes(directory.file("notes.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "mine\n");
  std::filesystem::create_directory(directory.path() / "shots");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(runScript("1 shot shots/menu.png\n1 shot ./menu.png\n1 end\n").exitStatus, 0);
  }
}

// Stopped by a signal while it writes its GIF and WAV, a run removes the files it was writing
// beside their names and ends by that signal, as the shell expects.
TEST_F(HeadlessRun, AStopSignalLeavesNothingBehindAndEndsTheRunByIt) {
  std::ofstream(directory.file("w.keys")) << "1 key 4\n";
  for (const auto& [signal, status] : {std::pair{"INT", 130}, {"TERM", 143}, {"HUP", 129}}) {
    const std::string command =
        "cd '" + directory.path().string() +
        "' && (i=0; until ls .w.gif.* >/dev/null 2>&1; do i=$((i+1)); [ $i -gt 1000 ] && break; "
        "sleep 0.01; done; kill -" +
        signal + " $(cat pid)) & cd '" + directory.path().string() +
        "' && sh -c 'echo $$ >pid; exec " + CRUNCHLET_BINARY +
        " --headless --script w.keys --gif w.gif --wav w.wav' 2>/dev/null; echo $? >status; wait";
    std::system(command.c_str());
    std::ifstream result(directory.file("status"));
    int exitStatus = 0;
    result >> exitStatus;
    EXPECT_EQ(exitStatus, status) << signal;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "w.keys" || name == "pid" || name == "status") << signal << ": " << name;
    }
  }
}

// Polls (the title) count as reads: a line far ahead must not keep the run going for hours.
TEST_F(HeadlessRun, ALineFarAheadEndsTheRunAfterTheNet) {
  const ProgramRun result = runScript("1 key 4\n2147483648 end\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("the game played 600 s with no key or shot given"),
            std::string::npos)
      << result.standardError;
}

// Past the file-size limit (ulimit -f) a write fails as on a full disk: the run ends with the
// reason, nothing half-written is left beside the names, and the good older picture of a
// shot's name is still there, whole.
TEST_F(HeadlessRun, AWritePastTheFileSizeLimitFailsAsOnAFullDisk) {
  ASSERT_EQ(runScript("1 shot menu.png\n1 end\n").exitStatus, 0);
  const std::uintmax_t size = std::filesystem::file_size(directory.file("menu.png"));
  std::ofstream(directory.file("play.keys")) << "1 key 4\n2 key Space\n3 key Space\n200 end\n";
  struct Limited {
    std::vector<std::string> arguments;
    const char* problem;
  };
  const Limited cases[] = {
      {{"--script", "run.keys"}, "cannot write the picture menu.png: File too large"},
      {{"--script", "play.keys", "--gif", "out.gif"}, "cannot write out.gif: File too large"},
      {{"--script", "play.keys", "--wav", "out.wav"}, "cannot write out.wav: File too large"},
  };
  for (const Limited& limited : cases) {
    std::vector<std::string> arguments{"--headless"};
    arguments.insert(arguments.end(), limited.arguments.begin(), limited.arguments.end());
    const ProgramRun result =
        test_support::runProgram(arguments, directory.path().string(), kSmallFileLimit);
    EXPECT_EQ(result.exitStatus, 1) << limited.problem;
    EXPECT_EQ(result.standardError, "crunchlet: " + std::string(limited.problem) + "\n");
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.ends_with(".keys") || name == "menu.png" || name.starts_with("crunchlet."))
          << limited.problem << ": " << name;
    }
  }
  EXPECT_EQ(std::filesystem::file_size(directory.file("menu.png")), size);
  EXPECT_EQ(test_support::readPng(directory.file("menu.png")).pixels.size(),
            std::size_t{kScreenWidth * kScreenHeight});
}

TEST_F(HeadlessRun, OddInputsAreClearErrors) {
  const ProgramRun emptyScript = run({"--headless", "--script", ""});
  EXPECT_EQ(emptyScript.exitStatus, 2);
  EXPECT_TRUE(emptyScript.standardError.starts_with(
      "crunchlet: --script needs a file name, not an empty one\n"));
  const ProgramRun twice = run({"--headless", "--script", "a.keys", "--script", "b.keys"});
  EXPECT_EQ(twice.exitStatus, 2);
  EXPECT_TRUE(twice.standardError.starts_with("crunchlet: --script is given more than once\n"));

  const ProgramRun overItself = runScript("1 shot run.keys\n1 end\n");
  EXPECT_EQ(overItself.exitStatus, 2);
  EXPECT_EQ(overItself.standardError,
            "run.keys:1: the shot 'run.keys' would write over the script itself\n");
}

// What was asked for on standard output and could not be written there is a failure, not a
// run that went well.
TEST_F(HeadlessRun, OutputThatCannotBeWrittenFailsTheRun) {
  std::ofstream(directory.file("run.keys")) << "1 key 4\n2 end\n";
  for (const char* arguments :
       {"--help", "--headless --script run.keys --report", "--timedemo run.keys"}) {
    const std::string command = "cd '" + directory.path().string() + "' && " + CRUNCHLET_BINARY +
                                " " + arguments + " >/dev/full 2>output.stderr";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << arguments;
    std::ifstream message(directory.file("output.stderr"));
    std::string line;
    std::getline(message, line);
    EXPECT_EQ(line, "crunchlet: cannot write to standard output: No space left on device")
        << arguments;
  }
}

// The spare lives are the panel's icons as they were last drawn: Esc and the cheat change the
// count behind the panel's back, and the last life lost leaves none rather than -1.
TEST_F(HeadlessRun, TheReportGivesTheSpareLivesThePanelShowedLast) {
  const std::string toPlay = "1 key 6\n2 key Space\n3 key Space\n";
  const struct {
    const char* what;
    std::string keys;
    const char* spare;
  } cases[] = {
      {"Esc in play", toPlay + "10 key Esc\n12 key Space\n", "spare lives 2\n"},
      {"the cheat, then Esc", toPlay + "5 key A\n10 key Esc\n12 key Space\n", "spare lives 2\n"},
  };
  for (const auto& test : cases) {
    std::ofstream(directory.file("run.keys")) << test.keys;
    const ProgramRun result = run({"--headless", "--script", "run.keys", "--report"});
    EXPECT_EQ(result.exitStatus, 0) << test.what << ": " << result.standardError;
    EXPECT_NE(result.standardOutput.find(test.spare), std::string::npos) << test.what << ":\n"
                                                                         << result.standardOutput;
  }
}

// A recording of a game rewound or loaded says so at its head, and the report of its replay
// gives the same counts; one that says nothing of it has no such lines.
TEST_F(HeadlessRun, TheReportGivesTheRewindsAndLoadsTheHeadSays) {
  const std::string keys = "1 key 6\n2 key Space\n3 key Space\n10 key Esc\n12 key Space\n";
  const struct {
    const char* head;
    const char* lines;
  } cases[] = {
      {"# crunchlet key script\n# rewound 3 times, loaded 1 save\n", "rewinds 3\nloads 1\nfixes "},
      {"# rewound 1 time, loaded 0 saves\n", "rewinds 1\nloads 0\nfixes "},
      {"# crunchlet key script\n", "game time"},
  };
  for (const auto& test : cases) {
    std::ofstream(directory.file("run.keys")) << test.head << keys;
    const ProgramRun result = run({"--headless", "--script", "run.keys", "--report"});
    EXPECT_EQ(result.exitStatus, 0) << test.head << result.standardError;
    EXPECT_NE(result.standardOutput.find(test.lines), std::string::npos) << result.standardOutput;
    EXPECT_EQ(result.standardOutput.find("rewinds") != std::string::npos,
              std::string(test.lines).starts_with("rewinds"))
        << result.standardOutput;
  }
}

// Every output of a run is checked against the script it plays, whatever name reaches it.
TEST_F(HeadlessRun, NoOutputReplacesTheScriptItPlays) {
  const std::string script = "1 key 4\n2 end\n";
  std::ofstream(directory.file("run.keys")) << script;
  std::filesystem::create_hard_link(directory.file("run.keys"), directory.file("linked.keys"));
  for (const char* output : {"--gif", "--wav"}) {
    for (const char* name : {"run.keys", "linked.keys"}) {
      const ProgramRun result = run({"--headless", "--script", "run.keys", output, name});
      EXPECT_EQ(result.exitStatus, 2) << output << " " << name;
      EXPECT_TRUE(result.standardError.starts_with("crunchlet: " + std::string(output) + " " +
                                                   name + " is the key script given with"))
          << result.standardError;
      std::ifstream kept(directory.file("run.keys"));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), script);
    }
  }
}

// Only a plain file is read, and only up to its limit: a device or a FIFO never stalls the
// run nor fills the memory.
TEST_F(HeadlessRun, AScriptIsAPlainFileOfAtMostItsStatedSize) {
  ASSERT_EQ(mkfifo(directory.file("fifo.keys").c_str(), 0600), 0);
  std::filesystem::resize_file(
      (std::ofstream(directory.file("huge.keys")), directory.file("huge.keys")), 5 << 20);
  const std::pair<const char*, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: cannot read the key script: it is not a plain file\n"},
      {"fifo.keys", "fifo.keys: cannot read the key script: it is not a plain file\n"},
      {"huge.keys", "huge.keys: larger than 4 MiB, more than a key script can be\n"},
  };
  for (const auto& [script, message] : cases) {
    const ProgramRun result = run({"--headless", "--script", script});
    EXPECT_EQ(result.exitStatus, 2) << script;
    EXPECT_EQ(result.standardError, message);
  }
}

}  // namespace
}  // namespace crunchlet
