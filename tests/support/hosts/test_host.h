// The host most tests run the game on.
#pragma once

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"

namespace crunchlet::test_support {

// A host for tests: a clock that moves a fixed step at every look, keys fed at chosen reads,
// and a record of what the machine asked of it. A wait that would never end fails the test
// instead of hanging it.
class TestHost : public Host {
 public:
  Nanos now = 0;
  Nanos stepPerObservation = 10'000;
  Nanos clockLimit = Nanos{3600} * 1'000'000'000;  // an hour on the test clock

  std::map<long, std::vector<Keystroke>> keysBeforeRead;  // pushed just before that read
  std::vector<std::pair<long, Keystroke>> keysRead;
  long observations = 0;
  int presentedPictures = 0;
  bool fastRepeat = false;
  Machine* machine = nullptr;  // where the keys go; set by TestMachine

  Nanos observeClock() override {
    ++observations;
    now += stepPerObservation;
    if (now > clockLimit)
      throw std::runtime_error("test clock ran past its limit: a wait never ended");
    return now;
  }
  void beforeKeyboardRead(long readNumber) override {
    auto found = keysBeforeRead.find(readNumber);
    if (found == keysBeforeRead.end() || machine == nullptr) return;
    for (Keystroke key : found->second) machine->keyboard().push(key);
  }
  void keystrokeRead(long readNumber, Keystroke key) override {
    keysRead.emplace_back(readNumber, key);
  }
  void awaitPresentedPicture() override { ++presentedPictures; }
  void fastKeyRepeatRequested() override { fastRepeat = true; }
};

// A machine in graphics mode on a test host of the given kind.
template <typename HostKind>
struct GraphicsMachineOn {
  HostKind host;
  Machine machine{host};
  GraphicsMachineOn() {
    host.machine = &machine;
    machine.setScreenMode(ScreenMode::kGraphics);
  }
  Screen& screen() { return machine.screen(); }
};

using TestMachine = GraphicsMachineOn<TestHost>;

}  // namespace crunchlet::test_support
