// Opening and closing SDL game controllers and reading their events.
#include "host/sdl/sdl_gamepads.h"

#include <string>

#include "host/run/program_output.h"

namespace crunchlet {

namespace {

// Pads' held keys are numbered above every keyboard scan code, a block for each pad.
constexpr int kFirstPadKey = 1 << 16;
constexpr int kKeysPerPad = 256;

std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    default:
      return std::nullopt;
  }
}

}  // namespace

Gamepads::Gamepads(const std::optional<std::filesystem::path>& mappings) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reportProblem(std::string("no game controllers (") + SDL_GetError() + ")");
    return;
  }
  started_ = true;
  std::error_code error;
  if (!mappings || !std::filesystem::exists(*mappings, error)) return;
  // SDL would try to take a folder whole into memory.
  if (!std::filesystem::is_regular_file(*mappings, error)) {
    reportProblem(mappings->string() + ": not a file of controller mappings");
  } else if (SDL_GameControllerAddMappingsFromFile(mappings->c_str()) < 0) {
    reportProblem(mappings->string() + ": " + SDL_GetError());
  }
  // The pads plugged in already arrive as added devices with the first events.
}

Gamepads::~Gamepads() {
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<GamepadKeyChange> Gamepads::onEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(event.cdevice.which);
      return {};
    case SDL_CONTROLLERDEVICEREMOVED:
      return close(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto pad = pads_.find(event.cbutton.which);
      std::optional<PadButton> button = padButtonOf(event.cbutton.button);
      if (pad == pads_.end() || !button) return {};
      return named(pad->first,
                   pad->second.keys.button(*button, event.type == SDL_CONTROLLERBUTTONDOWN));
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = pads_.find(event.caxis.which);
      if (pad == pads_.end()) return {};
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->second.stickX = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->second.stickY = event.caxis.value;
      return named(pad->first, pad->second.keys.stick(pad->second.stickX, pad->second.stickY));
    }
    default:
      return {};
  }
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = pads_[id];
  pad.controller.reset(controller);
}

std::vector<GamepadKeyChange> Gamepads::close(SDL_JoystickID id) {
  auto pad = pads_.find(id);
  if (pad == pads_.end()) return {};
  std::vector<GamepadKeyChange> changes = named(id, pad->second.keys.letGoAll());
  pads_.erase(pad);
  return changes;
}

std::vector<GamepadKeyChange> Gamepads::named(SDL_JoystickID id,
                                              const std::vector<PadKeyChange>& changes) const {
  std::vector<GamepadKeyChange> named;
  named.reserve(changes.size());
  for (const PadKeyChange& change : changes) {
    named.push_back({change.pressed,
                     kFirstPadKey + (id % kKeysPerPad) * kKeysPerPad + change.control, change.key});
  }
  return named;
}

}  // namespace crunchlet
