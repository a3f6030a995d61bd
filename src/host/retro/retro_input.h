// A front end's keyboard and pad as the game's keys, a frame at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/input/pad_keys.h"
#include "host/retro/merged_keys.h"

namespace crunchlet {

// A key of the front end's keyboard going down or up, as its callback tells it.
struct KeyboardEvent {
  bool down = false;
  unsigned keycode = 0;  // a RETROK code; 0 for a character alone
  std::uint32_t character = 0;
};

// The pad as a frame reads it: a bit for each PadButton held, and the left stick.
struct PadReading {
  std::uint16_t buttons = 0;
  int stickX = 0;
  int stickY = 0;
  friend bool operator==(const PadReading&, const PadReading&) = default;
};

// The game's keys from the front end's keyboard and first pad, the pad mapped as the window
// maps one (pad_keys.h), both held in one key state.
class RetroInput {
 public:
  // The changes of the game's keys in one frame: the keyboard's events in their order, then the
  // pad as it reads now. A pad control pressed in a frame in which a keyboard key went down is
  // that key's echo (a front end reports a keyboard key it binds to the pad on both, Return as
  // Start, x as A): it holds no key, so one press of a key is one key.
  std::vector<KeyChange> frame(std::span<const KeyboardEvent> events, PadReading pad);

  // What it holds, beside a state of the game.
  struct Place {
    MergedKeys keys;
    PadReading pad;
  };
  Place place() const { return {keys_, pad_}; }
  void returnTo(const Place& place);

 private:
  void padChanges(const std::vector<PadKeyChange>& changes, bool echoes,
                  std::vector<KeyChange>& out);

  MergedKeys keys_;
  PadReading pad_;
  PadKeys padKeys_;
};

}  // namespace crunchlet
