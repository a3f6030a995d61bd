# The page: the game and the host parts that need no library, built by emscripten into
# site/ beside the page's own files from web/. Included by the top CMakeLists under emcmake.

set(WEB_HOST_SOURCES
  src/host/web/key_log.cpp src/host/web/web_game_host.cpp src/host/web/web_main.cpp
  src/host/web/web_replay.cpp src/host/web/web_session.cpp
  src/host/headless/headless_host.cpp src/host/headless/run_summary.cpp
  src/host/headless/stop_signals.cpp
  src/host/run/paced_game_host.cpp src/host/run/program_output.cpp
  src/host/run/run_game_on.cpp)
list(TRANSFORM WEB_HOST_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)

set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The game hands the tab's thread back at its waits and the page's timers wake it, so the
# exceptions (quitting, a broken machine rule) can be WebAssembly's own. The rules' steps are
# coroutines, which this emscripten's libc++ has only as the experimental ones that its clang
# calls deprecated (platform/coroutine.h picks them).
set(WEB_COMPILE_OPTIONS -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
target_compile_options(crunchlet_game PRIVATE ${WEB_COMPILE_OPTIONS})
target_compile_options(crunchlet_host_core PRIVATE ${WEB_COMPILE_OPTIONS})

add_executable(crunchlet_web ${WEB_HOST_SOURCES})
target_compile_options(crunchlet_web PRIVATE ${WEB_COMPILE_OPTIONS})
target_link_libraries(crunchlet_web PRIVATE crunchlet_host_core crunchlet_warnings)
target_link_options(crunchlet_web PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createCrunchlet
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8])
set_target_properties(crunchlet_web PROPERTIES
  OUTPUT_NAME crunchlet-core SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR}
  # Debian's emscripten optimises with node modules (acorn) that its node does not find alone.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.svg)
set(PAGE_COPIES)
foreach(page_file ${PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${SITE_DIR}/${name} DEPENDS ${page_file})
  list(APPEND PAGE_COPIES ${SITE_DIR}/${name})
endforeach()
add_custom_target(crunchlet_site ALL DEPENDS ${PAGE_COPIES} crunchlet_web)
