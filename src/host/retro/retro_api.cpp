// The functions a libretro front end calls, each handed to the one core it loads.
#include <libretro.h>

#include <cstring>
#include <exception>

#include "host/retro/frame_grid.h"
#include "host/retro/frame_sound.h"
#include "host/retro/retro_core.h"
#include "host/video/shown_aspect.h"
#include "machine/screen.h"

namespace {

using crunchlet::RetroCore;

// The interface's functions carry no pointer of their own: a front end loads one core, and
// these all reach that one.
RetroCore& core() {
  // Built at the first call, whichever function that is, and kept from then on, so unloading a
  // game or retro_deinit empties it and does not destroy it.
  static RetroCore theCore;
  return theCore;
}

// No exception leaves the core: the front end hears of it in its log.
template <typename Result, typename Call>
Result guarded(Result failed, Call call) {
  try {
    return call();
  } catch (const std::exception& error) {
    core().report(error.what());
  } catch (...) {
    core().report("an unknown error");
  }
  // Reached only after an exception: a load or a state call then answers false, and the calls
  // without a result ignore it.
  return failed;
}

// loadGame gives this function to the front end, which calls it directly, so it is guarded like
// the entry points. The returned true only gives `guarded` a result type.
void keyboardEvent(bool down, unsigned keycode, std::uint32_t character, std::uint16_t) {
  guarded(false, [&] {
    core().keyboardEvent(down, keycode, character);
    return true;
  });
}

}  // namespace

extern "C" {

RETRO_API unsigned retro_api_version() {
  return RETRO_API_VERSION;
}

// Has to come before retro_init, which asks this environment for the log and the input bitmasks.
RETRO_API void retro_set_environment(retro_environment_t environment) {
  core().setEnvironment(environment);
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) {
  core().setVideo(video);
}
// Sound goes out a frame at a time through the batch callback, so the single-sample one is not
// kept.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t audio) {
  core().setAudio(audio);
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) {
  core().setInputPoll(poll);
}
RETRO_API void retro_set_input_state(retro_input_state_t state) {
  core().setInputState(state);
}

RETRO_API void retro_init() {
  core().init();
}
RETRO_API void retro_deinit() {
  core().deinit();
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  std::memset(info, 0, sizeof *info);
  info->library_name = "Crunchlet";
  info->library_version = CRUNCHLET_VERSION;
  info->valid_extensions = "keys";
  // The front end reads the content itself and passes its bytes, the case loadGame tries first;
  // block_extract keeps it from unpacking an archive before that.
  info->need_fullpath = false;
  info->block_extract = true;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  std::memset(info, 0, sizeof *info);
  info->geometry.base_width = crunchlet::kScreenWidth;
  info->geometry.base_height = crunchlet::kScreenHeight;
  info->geometry.max_width = crunchlet::kScreenWidth;
  info->geometry.max_height = crunchlet::kScreenHeight;
  // Given outright, because a front end that finds 0 here works the shape out from the width and
  // height.
  info->geometry.aspect_ratio = static_cast<float>(crunchlet::kShownAspectWidth) /
                                static_cast<float>(crunchlet::kShownAspectHeight);
  // One retro_run is one frame of this rate, so picture and sound must agree: 44,100 / 60 = 735
  // sample pairs a frame.
  info->timing.fps = crunchlet::kFramesPerSecond;
  info->timing.sample_rate = crunchlet::kRetroSampleRate;
}

// The pad is read from port 0 as a joypad with a left stick, whatever device is chosen.
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API bool retro_load_game(const retro_game_info* game) {
  return guarded(false, [&] { return core().loadGame(game, keyboardEvent); });
}
RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, std::size_t) {
  return false;
}
RETRO_API void retro_unload_game() {
  core().unloadGame();
}
// Goes with the 60 frames a second reported above.
RETRO_API unsigned retro_get_region() {
  return RETRO_REGION_NTSC;
}

RETRO_API void retro_reset() {
  guarded(false, [] {
    core().reset();
    return true;
  });
}
RETRO_API void retro_run() {
  guarded(false, [] {
    core().run();
    return true;
  });
}

// Needs no loaded game, as the size comes from a static function of RetroSession.
RETRO_API std::size_t retro_serialize_size() {
  return core().stateSize();
}
RETRO_API bool retro_serialize(void* data, std::size_t size) {
  return guarded(false, [&] { return core().serialize(data, size); });
}
RETRO_API bool retro_unserialize(const void* data, std::size_t size) {
  return guarded(false, [&] { return core().unserialize(data, size); });
}

RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

// No memory is offered, so the null here and the size of 0 below belong together; progress is kept
// through retro_serialize.
RETRO_API void* retro_get_memory_data(unsigned) {
  return nullptr;
}
RETRO_API std::size_t retro_get_memory_size(unsigned) {
  return 0;
}

}  // extern "C"
