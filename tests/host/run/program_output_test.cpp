// How an error that stops the program comes to its exit status.
#include "host/run/program_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "host/capture/capture_file.h"
#include "host/cli/command_line.h"
#include "host/script/key_script.h"
#include "host/script/script_recorder.h"
#include "machine/errors.h"

namespace crunchlet {
namespace {

TEST(ExitStatusFor, TheCommandLinesAndTheScriptsFaultsAreTwoAndEveryOtherErrorOne) {
  struct Case {
    const char* what;
    // A pointer to the base class lets one table hold errors of unrelated types, and exitStatusFor
    // is handed a base reference, so it has to tell them apart by their dynamic type.
    std::shared_ptr<const std::exception> error;
    int status;
  };
  // Status 2 is for faults in what the user supplied, the options or the script; std::bad_alloc
  // shows that an error from the standard library gets 1 too.
  const Case cases[] = {
      {"a command line", std::make_shared<UsageError>("--scale: 9 is too large"), 2},
      {"a key script", std::make_shared<ScriptError>("run.keys:1: no such key"), 2},
      {"a broken machine rule", std::make_shared<MachineError>("no such mode"), 1},
      {"a recording", std::make_shared<RecordingError>("cannot write k.keys"), 1},
      {"a capture", std::make_shared<CaptureError>("cannot write g.gif"), 1},
      {"no memory", std::make_shared<std::bad_alloc>(), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(exitStatusFor(*c.error), c.status) << c.what;
}

}  // namespace
}  // namespace crunchlet
