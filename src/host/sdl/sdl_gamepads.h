// The game controllers plugged in, as SDL reports them.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/input/pad_keys.h"

namespace crunchlet {

// A key a pad holds down or lets go, told apart from every other pad's and the keyboard's.
struct GamepadKeyChange {
  bool pressed = false;
  int physicalKey = 0;
  Keystroke key;
};

// Keeps SDL from reading a mappings file by itself, as Gamepads reads them. SDL's hints are not
// safe to change while its threads run, so a run does this before its sound starts; Gamepads
// does it again, which then changes nothing.
void keepSdlFromReadingMappings();

// The game controllers plugged in, picked up and let go as they come and go. SDL's own
// mappings are added to from SDL_GAMECONTROLLERCONFIG_FILE (which SDL reads itself) and from
// a gamecontrollerdb.txt in the settings folder.
class Gamepads {
 public:
  explicit Gamepads(const std::optional<std::filesystem::path>& mappings);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // The keys the event changes, if it is a controller's.
  std::vector<GamepadKeyChange> onEvent(const SDL_Event& event);
  // How many pads are open.
  std::size_t count() const { return pads_.size(); }

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  struct Pad {
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
    PadKeys keys;
    int stickX = 0;
    int stickY = 0;
  };

  void open(int deviceIndex);
  std::vector<GamepadKeyChange> close(SDL_JoystickID id);
  std::vector<GamepadKeyChange> named(SDL_JoystickID id,
                                      const std::vector<PadKeyChange>& changes) const;

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace crunchlet
