// The core as a libretro front end sees it: its callbacks, its options, its frames and states.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/retro/retro_input.h"
#include "host/retro/retro_session.h"

namespace crunchlet {

// The one core a front end loads: what it is told through the environment, and the session it
// plays. Every error goes to the front end's log, never to standard error.
class RetroCore {
 public:
  void setEnvironment(retro_environment_t environment);
  void setVideo(retro_video_refresh_t video) { video_ = video; }
  void setAudio(retro_audio_sample_batch_t audio) { audio_ = audio; }
  void setInputPoll(retro_input_poll_t poll) { poll_ = poll; }
  void setInputState(retro_input_state_t state) { state_ = state; }

  void init();
  void deinit() { session_.reset(); }
  // With no content it is the game; a key script as content is replayed, then played on. The
  // front end tells `keyboard` of its keys.
  bool loadGame(const retro_game_info* game, retro_keyboard_event_t keyboard);
  void unloadGame() {
    session_.reset();
    events_.clear();
  }
  void reset();
  void run();
  std::size_t stateSize() const { return RetroSession::stateSize(); }
  bool serialize(void* data, std::size_t size);
  bool unserialize(const void* data, std::size_t size);
  // A key of the front end's keyboard, told at once: kept for the next frame, so that a key
  // pressed and let go between two frames is a key all the same.
  void keyboardEvent(bool down, unsigned keycode, std::uint32_t character);

  // Says `line` in the front end's log as an error.
  void report(const std::string& line) const;

 private:
  bool savingForThisInstance() const;
  PadReading readPad() const;
  void takeOptions();

  retro_environment_t environment_ = nullptr;
  retro_video_refresh_t video_ = nullptr;
  retro_audio_sample_batch_t audio_ = nullptr;
  retro_input_poll_t poll_ = nullptr;
  retro_input_state_t state_ = nullptr;
  retro_log_printf_t log_ = nullptr;
  bool bitmasks_ = false;
  std::vector<KeyboardEvent> events_;
  std::unique_ptr<RetroSession> session_;
};

}  // namespace crunchlet
