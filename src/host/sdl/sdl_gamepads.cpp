// Opening and closing SDL game controllers and reading their events.
#include "host/sdl/sdl_gamepads.h"

#include <string>

#include "host/files/read_plain_file.h"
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

// Far more than the community's whole mapping database.
constexpr std::size_t kMostMappingBytes = std::size_t{16} << 20;

// SDL would open a FIFO and wait on it for ever, or take a device or a folder whole into
// memory: the file is read as any other input, then handed over.
void addMappingsFrom(const std::filesystem::path& mappings) {
  std::string text;
  try {
    text = readPlainFile(mappings, kMostMappingBytes);
  } catch (const FileError& error) {
    reportProblem(mappings.string() + ": no controller mappings read: " + error.what());
    return;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (bytes == nullptr || SDL_GameControllerAddMappingsFromRW(bytes, 1) < 0) {
    reportProblem(mappings.string() + ": " + SDL_GetError());
  }
}

}  // namespace

void keepSdlFromReadingMappings() {
  SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
}

Gamepads::Gamepads(const std::optional<std::filesystem::path>& mappings) {
  // The file the environment names is read here, as the settings folder's is, not by SDL.
  const char* named = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE");
  const std::string environmentMappings = named != nullptr ? named : "";
  keepSdlFromReadingMappings();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reportProblem(std::string("no game controllers (") + SDL_GetError() + ")");
    return;
  }
  started_ = true;
  if (!environmentMappings.empty()) addMappingsFrom(environmentMappings);
  std::error_code error;
  if (mappings && std::filesystem::exists(std::filesystem::symlink_status(*mappings, error))) {
    addMappingsFrom(*mappings);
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
