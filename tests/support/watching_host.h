#pragma once

#include <functional>

#include "support/test_host.h"

namespace crunchlet::testing {

// A test host that lets a test look at the machine at every keyboard read (before the keys
// for that read arrive) and at every picture the game asks to have presented.
class WatchingHost : public TestHost {
 public:
  std::function<void(long readNumber)> onKeyboardRead;
  std::function<void()> onPicture;

  void beforeKeyboardRead(long readNumber) override {
    if (onKeyboardRead) onKeyboardRead(readNumber);
    TestHost::beforeKeyboardRead(readNumber);
  }
  void awaitPresentedPicture() override {
    TestHost::awaitPresentedPicture();
    if (onPicture) onPicture();
  }
};

// A machine in graphics mode on a watching host.
struct WatchedMachine {
  WatchingHost host;
  Machine machine{host};
  WatchedMachine() {
    host.machine = &machine;
    machine.setScreenMode(ScreenMode::kGraphics);
  }
  Screen& screen() { return machine.screen(); }
};

}  // namespace crunchlet::testing
