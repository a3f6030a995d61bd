// The tests' front end: the core's callbacks, its frames and its states.
#include "retro/retro_front_end.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace crunchlet::test_support {

namespace {

// The callbacks carry no pointer of their own: they reach the front end that called the core.
RetroFrontEnd* current = nullptr;

}  // namespace

// The copy's name joins the process id and this object's address, so two live front ends never
// share a file. Opening one file twice with dlopen would give the same library, and so one set of
// globals for both.
RetroFrontEnd::RetroFrontEnd(const std::filesystem::path& core) {
  copy_ = std::filesystem::temp_directory_path() /
          ("crunchlet_libretro-" + std::to_string(getpid()) + "-" +
           std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".so");
  std::filesystem::copy_file(core, copy_, std::filesystem::copy_options::overwrite_existing);
  // RTLD_NOW makes an unresolved symbol fail here and not in mid-run; RTLD_LOCAL keeps the equally
  // named functions of several copies apart.
  library_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) throw std::runtime_error(dlerror());
  // The core may call `environment` while it is being given the callbacks, and that reads
  // `current`.
  enter();
  symbol<void (*)(retro_environment_t)>("retro_set_environment")(environment);
  symbol<void (*)(retro_video_refresh_t)>("retro_set_video_refresh")(video);
  symbol<void (*)(retro_audio_sample_batch_t)>("retro_set_audio_sample_batch")(audio);
  symbol<void (*)(retro_input_poll_t)>("retro_set_input_poll")(input_poll);
  symbol<void (*)(retro_input_state_t)>("retro_set_input_state")(input_state);
  symbol<void (*)()>("retro_init")();
}

RetroFrontEnd::~RetroFrontEnd() {
  enter();
  // Only a load that succeeded may be unloaded; the core is still called into here, so the library
  // is closed last.
  if (loaded_) symbol<void (*)()>("retro_unload_game")();
  symbol<void (*)()>("retro_deinit")();
  dlclose(library_);
  std::filesystem::remove(copy_);
  // Another front end may still be alive: its next call into the core sets `current` again through
  // enter().
  current = nullptr;
}

template <typename Function>
Function RetroFrontEnd::symbol(const char* name) {
  // The lookup goes through this object's own handle, so it finds the function of its own copy.
  // Nothing checks `Function` against the real signature: the caller must give it exactly.
  void* found = dlsym(library_, name);
  if (found == nullptr) throw std::runtime_error(std::string("the core has no ") + name);
  return reinterpret_cast<Function>(found);
}

void RetroFrontEnd::enter() {
  current = this;
}

bool RetroFrontEnd::load(const std::optional<std::string>& content) {
  enter();
  retro_game_info game{"run.keys", nullptr, 0, nullptr};
  if (content) {
    // The core is lent the caller's bytes, not a copy.
    game.data = content->data();
    game.size = content->size();
  }
  loaded_ = symbol<bool (*)(const retro_game_info*)>("retro_load_game")(content ? &game : nullptr);
  // libretro allows this question only once a game is loaded; after a refusal `avInfo_` keeps what
  // it had.
  if (loaded_) symbol<void (*)(retro_system_av_info*)>("retro_get_system_av_info")(&avInfo_);
  return loaded_;
}

void RetroFrontEnd::run(int frames) {
  enter();
  const auto retroRun = symbol<void (*)()>("retro_run");
  for (int frame = 0; frame < frames; ++frame) retroRun();
}

void RetroFrontEnd::key(bool down, unsigned keycode, std::uint32_t character) {
  // A failed ASSERT only leaves this function; the calling test runs on.
  ASSERT_NE(keyboard_, nullptr) << "the core set no keyboard callback";
  enter();
  keyboard_(down, keycode, down ? character : 0, 0);
}

void RetroFrontEnd::tap(unsigned keycode, std::uint32_t character) {
  key(true, keycode, character);
  key(false, keycode);
}

std::vector<std::uint8_t> RetroFrontEnd::save(int context) {
  enter();
  // The core can ask for the context while it sizes the state as well as while it writes it, so it
  // is set before both calls and put back to normal after them. A failed save gives an empty
  // vector.
  context_ = context;
  std::vector<std::uint8_t> state(symbol<std::size_t (*)()>("retro_serialize_size")());
  const bool saved =
      symbol<bool (*)(void*, std::size_t)>("retro_serialize")(state.data(), state.size());
  context_ = RETRO_SAVESTATE_CONTEXT_NORMAL;
  if (!saved) state.clear();
  return state;
}

bool RetroFrontEnd::restore(const std::vector<std::uint8_t>& state, int context) {
  enter();
  context_ = context;
  const bool restored =
      symbol<bool (*)(const void*, std::size_t)>("retro_unserialize")(state.data(), state.size());
  context_ = RETRO_SAVESTATE_CONTEXT_NORMAL;
  return restored;
}

void RetroFrontEnd::reset() {
  enter();
  symbol<void (*)()>("retro_reset")();
}

bool RetroFrontEnd::environment(unsigned command, void* data) {
  RetroFrontEnd& self = *current;
  switch (command) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      self.noGame_ = *static_cast<const bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      static_cast<retro_log_callback*>(data)->log = log;
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      // `video` copies four bytes a pixel, so no other format can be accepted.
      return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      self.keyboard_ = static_cast<const retro_keyboard_callback*>(data)->callback;
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      // The list has no count: an entry with a null description ends it.
      for (auto* descriptor = static_cast<const retro_input_descriptor*>(data);
           descriptor->description != nullptr; ++descriptor) {
        self.buttonNames_.emplace_back(descriptor->description);
      }
      return true;
    case RETRO_ENVIRONMENT_GET_SAVESTATE_CONTEXT:
      *static_cast<int*>(data) = self.context_;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
      self.shutdown_ = true;
      return true;
    // Version 1 leads the core to SET_CORE_OPTIONS, which is accepted below without keeping
    // anything.
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
      *static_cast<unsigned*>(data) = 1;
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS:
    case RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS:
      return true;
    default:
      return false;
  }
}

void RetroFrontEnd::video(const void* data, unsigned width, unsigned height, std::size_t pitch) {
  RetroFrontEnd& self = *current;
  ASSERT_NE(data, nullptr);
  // `pitch` is in bytes and may exceed the row's width, so rows are copied singly and packed: at
  // width 320, row 2 starts at element 640 whatever the pitch.
  self.picture_.assign(width * height, 0);
  for (unsigned y = 0; y < height; ++y) {
    std::memcpy(self.picture_.data() + y * width,
                static_cast<const std::uint8_t*>(data) + y * pitch, width * sizeof(std::uint32_t));
  }
}

std::size_t RetroFrontEnd::audio(const std::int16_t*, std::size_t frames) {
  current->samples_ = frames;
  // Returning the full count tells the core that all its stereo frames were taken.
  return frames;
}

std::int16_t RetroFrontEnd::input_state(unsigned port, unsigned device, unsigned, unsigned id) {
  // Ids from 16 up have no bit in `buttons_`. With `buttons_` at 8, id 3 reads 1 and the others 0.
  if (port != 0 || device != RETRO_DEVICE_JOYPAD || id >= 16) return 0;
  return static_cast<std::int16_t>((current->buttons_ >> id) & 1U);
}

void RetroFrontEnd::log(retro_log_level, const char* format, ...) {
  std::array<char, 1024> line{};
  va_list arguments;
  va_start(arguments, format);
  // A message over 1023 characters is cut, and still ends in a null.
  std::vsnprintf(line.data(), line.size(), format, arguments);
  va_end(arguments);
  current->log_.emplace_back(line.data());
}

}  // namespace crunchlet::test_support
