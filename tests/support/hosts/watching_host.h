// A test host that shows the test the machine at every read and picture.
#pragma once

#include <functional>

#include "support/hosts/test_host.h"

namespace crunchlet::test_support {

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

using WatchedMachine = GraphicsMachineOn<WatchingHost>;

}  // namespace crunchlet::test_support
