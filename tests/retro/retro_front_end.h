// A small libretro front end of the tests' own: it loads the core as a front end does and
// plays it frame by frame.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crunchlet::test_support {

// One core loaded with dlopen from its file, told of itself and driven through the interface's
// functions alone. Each front end loads its own copy of the file, so that two of them are two
// instances of the core, as a front end's second instance is.
class RetroFrontEnd {
 public:
  explicit RetroFrontEnd(const std::filesystem::path& core);
  ~RetroFrontEnd();
  RetroFrontEnd(const RetroFrontEnd&) = delete;
  RetroFrontEnd& operator=(const RetroFrontEnd&) = delete;

  // Loads no content, or a key script's text; false when the core refuses it.
  bool load(const std::optional<std::string>& content = std::nullopt);
  // Runs `frames` frames.
  void run(int frames = 1);

  // A key of the keyboard, told to the core's keyboard callback at once.
  void key(bool down, unsigned keycode, std::uint32_t character = 0);
  // A key pressed and let go before the next frame.
  void tap(unsigned keycode, std::uint32_t character = 0);
  // The pad buttons held from now on, a bit for each RETRO_DEVICE_ID_JOYPAD_ id.
  void holdButtons(std::uint16_t buttons) { buttons_ = buttons; }

  // A state, taken as the front end says it is for (a RETRO_SAVESTATE_CONTEXT_ value).
  std::vector<std::uint8_t> save(int context);
  bool restore(const std::vector<std::uint8_t>& state, int context);
  void reset();

  // The last frame's picture, 320 x 200 colours as XRGB8888, and what the core said of it.
  const std::vector<std::uint32_t>& picture() const { return picture_; }
  const retro_system_av_info& avInfo() const { return avInfo_; }
  std::size_t samplesOfLastFrame() const { return samples_; }
  // The core's log, a line each.
  const std::vector<std::string>& log() const { return log_; }
  // Whether the core asked the front end to shut down.
  bool shutdownAsked() const { return shutdown_; }
  // Whether it announced it plays with no content.
  bool supportsNoGame() const { return noGame_; }
  // The input descriptors it gave, and the keyboard callback it set.
  const std::vector<std::string>& buttonNames() const { return buttonNames_; }

 private:
  template <typename Function>
  Function symbol(const char* name);
  static bool environment(unsigned command, void* data);
  static void video(const void* data, unsigned width, unsigned height, std::size_t pitch);
  static std::size_t audio(const std::int16_t* data, std::size_t frames);
  static void input_poll() {}
  static std::int16_t input_state(unsigned port, unsigned device, unsigned index, unsigned id);
  static void log(retro_log_level level, const char* format, ...);
  void enter();

  std::filesystem::path copy_;
  void* library_ = nullptr;
  bool loaded_ = false;
  std::uint16_t buttons_ = 0;
  int context_ = RETRO_SAVESTATE_CONTEXT_NORMAL;
  retro_keyboard_event_t keyboard_ = nullptr;
  retro_system_av_info avInfo_{};
  std::vector<std::uint32_t> picture_;
  std::size_t samples_ = 0;
  std::vector<std::string> log_;
  std::vector<std::string> buttonNames_;
  bool shutdown_ = false;
  bool noGame_ = false;
};

}  // namespace crunchlet::test_support
