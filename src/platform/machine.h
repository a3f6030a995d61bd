#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/key_queue.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/tone_queue.h"

namespace crunchlet {

enum class ScreenMode { kGraphics, kText };

// Everything the game can touch: the screen with its palette ports, the text grid, the
// keyboard, the tone generator and the clock tick. One per run, passed to the game.
class Machine {
 public:
  explicit Machine(Host& host) : host_(host) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  TextWriter& text() { return text_; }
  KeyQueue& keyboard() { return keyboard_; }
  ToneQueue& tones() { return tones_; }
  const ToneQueue& tones() const { return tones_; }
  Host& host() { return host_; }

  void setScreenMode(ScreenMode mode);
  ScreenMode screenMode() const { return mode_; }
  // All pixels 0, text cursor home; the palette stays.
  void clearScreen();

  // Ports 3C7h, 3C8h, 3C9h (colour registers) and 60h (keyboard commands); any other port
  // is an error.
  void writePort(int port, int value);
  int readPort(int port);

  // "" when no key waits, else one character or NUL and a scan code.
  std::string pollKey();
  // Waits for n keystrokes; an extended key gives NUL now and its scan code to the next call.
  std::string waitKeys(int n);
  void flushKeyboard();

  // Queues a tone (duration in clock ticks), after waiting for room as the speaker driver
  // does; errors stop the program.
  void playTone(int frequency, float durationTicks);

  // Low byte of the 18.2 Hz tick count.
  int readTickByte();
  // Lets `count` reads of the tick byte pass whose values nobody uses, where the host can
  // take them at once; false when they must be read one by one.
  bool skipTickReads(std::int64_t count) { return host_.passUnusedLooks(count); }

  // Lets the palette changes made so far be seen (the fades wait here between passes).
  void showPicture() { host_.awaitPresentedPicture(); }

  long keyboardReads() const { return keyboardReads_; }

 private:
  long beginKeyboardRead();
  std::optional<Keystroke> takeKey(long readNumber);
  Keystroke waitForKey();
  void writeKeyboardPort(int value);
  Nanos waitForToneRoom();

  Host& host_;
  Screen screen_;
  TextWriter text_{screen_};
  KeyQueue keyboard_;
  ToneQueue tones_;
  ScreenMode mode_ = ScreenMode::kText;
  long keyboardReads_ = 0;
  std::optional<std::uint8_t> pendingScanCode_;
  int keyboardCommand_ = 0;
};

}  // namespace crunchlet
