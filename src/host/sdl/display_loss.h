// The loss of the X server, handled once, whichever thread meets it.
#pragma once

#include <functional>
#include <mutex>

namespace crunchlet {

// Xlib ends the process with exit() when the X server goes away, from inside whichever call
// met the loss; two threads in exit() at once (the window's and any other that meets it) run
// its handlers together and crash. Instead one handler of the loss runs,
// once: it does the armed work (what must not be lost) and ends the process with _exit(1),
// so no exit handler runs at all; a second thread that meets the loss waits for it. It must
// outlive the display's connection; the work is armed for the span of a run.
class DisplayLoss {
 public:
  DisplayLoss() = default;
  ~DisplayLoss();  // disarms
  DisplayLoss(const DisplayLoss&) = delete;
  DisplayLoss& operator=(const DisplayLoss&) = delete;

  // Disarms when it goes, waiting for a handler that is running, which then ends the
  // process: made after all the work refers to, it goes before them.
  class Armed {
   public:
    explicit Armed(DisplayLoss& loss) : loss_(loss) {}
    ~Armed() { loss_.disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;

   private:
    DisplayLoss& loss_;
  };

  // Handles the loss from now on. The work is done on the thread that met the loss while the
  // others stand wherever they were: it may take only locks that no thread holds across a
  // call into the display.
  [[nodiscard]] Armed arm(std::function<void()> work);
  void disarm();

 private:
  struct Slot {
    std::mutex lock;  // held by the handler to the end, so disarm() never pulls the work away
    std::function<void()> work;
  };
  Slot slot_;
};

}  // namespace crunchlet
