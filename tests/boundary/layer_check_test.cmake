# Runs the layer check on copies of SOURCE_DIR, each with one include the check must refuse,
# and on an untouched copy it must pass; WORK_DIR holds the copies.
cmake_minimum_required(VERSION 3.20)
set(CHECK ${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_layers.cmake)

# A file, the line added to it, and what the check's message must then name.
set(CASES
  "host/files/is_same_file.h|#include \"host/sdl/sdl_presenter.h\"|host/sdl is not below host/files"
  "host/video/screen_scaler.h|#include \"host/sound/square_wave.h\"|host/sound is not below host/video"
  "host/clock/run_clock.h|#include <SDL.h>|only host/sdl includes it"
  "host/picture/write_screenshot.cpp|#include <gif_lib.h>|only host/capture includes it"
  "host/run/live_run.h|#include <libretro.h>|only host/retro includes it"
  "game/play.cpp|#include \"host/run/run_game_on.h\"|game/play.cpp"
  "host/loose.h||a host file belongs in a folder of host/")

function(check_copy COPY RESULT OUTPUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${COPY} -P ${CHECK}
                  RESULT_VARIABLE CODE OUTPUT_VARIABLE OUT ERROR_VARIABLE ERR)
  set(${RESULT} ${CODE} PARENT_SCOPE)
  set(${OUTPUT} "${OUT}${ERR}" PARENT_SCOPE)
endfunction()

set(COPY ${WORK_DIR}/src)
file(REMOVE_RECURSE ${COPY})
file(COPY ${SOURCE_DIR}/ DESTINATION ${COPY})
check_copy(${COPY} CODE OUT)
if(NOT CODE EQUAL 0)
  message(FATAL_ERROR "The untouched sources fail the check:\n${OUT}")
endif()

foreach(CASE ${CASES})
  string(REPLACE "|" ";" PARTS "${CASE}")
  list(GET PARTS 0 FILE)
  list(GET PARTS 1 LINE)
  list(GET PARTS 2 EXPECTED)
  file(REMOVE_RECURSE ${COPY})
  file(COPY ${SOURCE_DIR}/ DESTINATION ${COPY})
  file(APPEND ${COPY}/${FILE} "${LINE}\n")
  check_copy(${COPY} CODE OUT)
  string(FIND "${OUT}" "${EXPECTED}" AT)
  if(CODE EQUAL 0 OR AT EQUAL -1)
    message(FATAL_ERROR "'${LINE}' in ${FILE} was not refused with '${EXPECTED}':\n${OUT}")
  endif()
endforeach()
file(REMOVE_RECURSE ${COPY})
