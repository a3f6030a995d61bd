# The page: the game and the host parts that need no library, built by emscripten into
# site/ beside the page's own files from page/. Included by the top CMakeLists under emcmake.

set(WEB_HOST_SOURCES
  src/host/web/browser_keys.cpp src/host/web/json_text.cpp src/host/web/key_log.cpp
  src/host/web/pad_button_names.cpp src/host/web/page_settings.cpp
  src/host/web/web_game_host.cpp src/host/web/web_main.cpp src/host/web/web_replay.cpp
  src/host/web/web_session.cpp
  src/host/settings/ini_entries.cpp src/host/settings/setting_table.cpp
  src/host/settings/settings.cpp src/host/settings/settings_reader.cpp
  src/host/headless/headless_host.cpp src/host/headless/run_summary.cpp
  src/host/headless/stop_signals.cpp
  src/host/run/ahead_host.cpp src/host/run/live_timeline.cpp src/host/run/paced_game_host.cpp
  src/host/run/program_output.cpp src/host/run/run_ahead.cpp src/host/run/run_game_on.cpp
  src/host/run/timeline_keys.cpp)
list(TRANSFORM WEB_HOST_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)

set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The game hands the tab's thread back at its waits and the page's timers wake it, so the
# exceptions (quitting, a broken machine rule) can be WebAssembly's own. The rules' steps are
# coroutines, which this emscripten's libc++ has only as the experimental ones that its clang
# calls deprecated (machine/coroutine.h picks them).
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
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString])
set_target_properties(crunchlet_web PROPERTIES
  OUTPUT_NAME crunchlet-core SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR}
  # Debian's emscripten optimises with node modules (acorn) that its node does not find alone.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The game's icon for the tab, the home screen and a shared link's preview, drawn by the game's
# own code at build time (a node build of it) and written as PNG files by node.
set(ICON_SIZES 32 192 512)
add_executable(crunchlet_icons ${CMAKE_SOURCE_DIR}/src/host/web/icon_main.cpp
  ${CMAKE_SOURCE_DIR}/src/host/picture/player_icon.cpp)
target_compile_options(crunchlet_icons PRIVATE ${WEB_COMPILE_OPTIONS})
target_link_libraries(crunchlet_icons PRIVATE crunchlet_host_core crunchlet_warnings)
target_link_options(crunchlet_icons PRIVATE -fwasm-exceptions -sENVIRONMENT=node -sMODULARIZE=1
  -sEXPORT_NAME=createIcons -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=[_malloc,_free]
  # The wasm inside the script: node has a fetch of its own, which cannot fetch a path.
  -sSINGLE_FILE=1)
set_target_properties(crunchlet_icons PROPERTIES SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
find_program(NODE_PROGRAM node REQUIRED)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${SITE_DIR}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/cmake/web_icons.mjs
    ${CMAKE_BINARY_DIR}/tools/crunchlet_icons.js ${SITE_DIR} ${ICON_SIZES}
  DEPENDS crunchlet_icons ${CMAKE_SOURCE_DIR}/cmake/web_icons.mjs
  COMMENT "Drawing the page's icons")

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/page/*.html ${CMAKE_SOURCE_DIR}/page/*.js
  ${CMAKE_SOURCE_DIR}/page/*.css ${CMAKE_SOURCE_DIR}/page/*.webmanifest)
set(PAGE_COPIES)
set(CACHED_FILES "'./'")
foreach(page_file ${PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${SITE_DIR}/${name} DEPENDS ${page_file})
  list(APPEND PAGE_COPIES ${SITE_DIR}/${name})
  string(APPEND CACHED_FILES ", '${name}'")
endforeach()
foreach(name crunchlet-core.js crunchlet-core.wasm)
  string(APPEND CACHED_FILES ", '${name}'")
endforeach()
foreach(size ${ICON_SIZES})
  string(APPEND CACHED_FILES ", 'icon-${size}.png'")
endforeach()
# The service worker keeps every file of the site for a visit with no network; its cache is
# named after the build's version and the files' list.
string(SHA1 CACHE_HASH "${PROJECT_VERSION} ${CACHED_FILES}")
string(SUBSTRING ${CACHE_HASH} 0 12 CACHE_HASH)
set(CACHE_NAME "crunchlet-${PROJECT_VERSION}-${CACHE_HASH}")
configure_file(${CMAKE_SOURCE_DIR}/page/service-worker.js.in ${SITE_DIR}/service-worker.js @ONLY)
add_custom_target(crunchlet_site ALL DEPENDS ${PAGE_COPIES} ${ICON_FILES} crunchlet_web)
