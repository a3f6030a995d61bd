# Fails when a file under SOURCE_DIR includes a layer above its own, when a folder of host/
# includes one of host/ at its own rank or above, or when a library's header is included
# outside the folders that are there to wrap it.
# Layers from the bottom up; a file may include its own layer and those below it.
set(LAYERS machine palette maze state panel actors game host)
list(FIND LAYERS host HOST_RANK)

# The folders of host/ from the bottom up, a rank to an entry, the folders of one rank split
# by ':'. A folder may include itself and the ranks below, never a neighbour of its own rank,
# so that a second host can take the lower ranks without the first. The page replays scripts
# on the headless rules for its tests, so it sits above the headless host; the libretro core
# plays on a host of its own beside the window's and the headless one.
set(HOST_RANKS
  "files:text"
  "clock:hand_over"
  "video:input:sound"
  "picture:settings:script"
  "capture:cli"
  "run"
  "sdl:headless:retro"
  "web")

# The libraries and the one folder of host/ each may be included from.
set(LIBRARY_HEADERS "SDL" "X11/" "png\\.h" "gif_lib\\.h" "CLI/" "libretro\\.h")
set(LIBRARY_FOLDERS "sdl" "sdl" "picture" "capture" "cli" "retro")

set(HOST_FOLDERS "")
set(HOST_FOLDER_RANKS "")
set(RANK 0)
foreach(FOLDERS ${HOST_RANKS})
  string(REPLACE ":" ";" FOLDERS "${FOLDERS}")
  foreach(FOLDER ${FOLDERS})
    list(APPEND HOST_FOLDERS ${FOLDER})
    list(APPEND HOST_FOLDER_RANKS ${RANK})
  endforeach()
  math(EXPR RANK "${RANK} + 1")
endforeach()

# The rank of host/FOLDER in OUT, or -1 when it has none.
function(host_rank FOLDER OUT)
  list(FIND HOST_FOLDERS "${FOLDER}" INDEX)
  if(INDEX EQUAL -1)
    set(${OUT} -1 PARENT_SCOPE)
  else()
    list(GET HOST_FOLDER_RANKS ${INDEX} FOUND)
    set(${OUT} ${FOUND} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE SOURCES RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(FAULTS "")
foreach(FILE ${SOURCES})
  set(OWN_HOST_FOLDER "")
  if(FILE STREQUAL "main.cpp")
    list(LENGTH LAYERS OWN_RANK)
  else()
    string(REGEX REPLACE "/.*" "" OWN_LAYER ${FILE})
    list(FIND LAYERS ${OWN_LAYER} OWN_RANK)
    if(OWN_RANK EQUAL -1)
      string(APPEND FAULTS "  ${FILE}: folder '${OWN_LAYER}' is in no layer\n")
      continue()
    endif()
    if(OWN_LAYER STREQUAL "host")
      if(NOT FILE MATCHES "^host/([a-z_]+)/")
        string(APPEND FAULTS "  ${FILE}: a host file belongs in a folder of host/\n")
        continue()
      endif()
      set(OWN_HOST_FOLDER ${CMAKE_MATCH_1})
      host_rank(${OWN_HOST_FOLDER} OWN_HOST_RANK)
      if(OWN_HOST_RANK EQUAL -1)
        string(APPEND FAULTS "  ${FILE}: folder 'host/${OWN_HOST_FOLDER}' has no rank\n")
        continue()
      endif()
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/${FILE} INCLUDES REGEX "^#include ")
  foreach(LINE ${INCLUDES})
    if(LINE MATCHES "^#include \"([a-z_]+)/")
      list(FIND LAYERS ${CMAKE_MATCH_1} RANK)
      if(RANK GREATER OWN_RANK OR RANK EQUAL -1)
        string(APPEND FAULTS "  ${FILE}: ${LINE}\n")
      elseif(OWN_HOST_FOLDER AND LINE MATCHES "^#include \"host/([a-z_]+)/")
        set(FOLDER ${CMAKE_MATCH_1})
        host_rank(${FOLDER} RANK)
        if(NOT FOLDER STREQUAL OWN_HOST_FOLDER AND NOT (RANK GREATER -1 AND RANK LESS OWN_HOST_RANK))
          string(APPEND FAULTS "  ${FILE}: ${LINE} (host/${FOLDER} is not below host/${OWN_HOST_FOLDER})\n")
        endif()
      endif()
    elseif(LINE MATCHES "^#include <")
      set(INDEX 0)
      foreach(HEADER ${LIBRARY_HEADERS})
        list(GET LIBRARY_FOLDERS ${INDEX} FOLDER)
        if(LINE MATCHES "^#include <${HEADER}" AND NOT OWN_HOST_FOLDER STREQUAL FOLDER)
          string(APPEND FAULTS "  ${FILE}: ${LINE} (only host/${FOLDER} includes it)\n")
        endif()
        math(EXPR INDEX "${INDEX} + 1")
      endforeach()
    endif()
  endforeach()
endforeach()
if(FAULTS)
  message(FATAL_ERROR "Includes that point up the layers:\n${FAULTS}")
endif()
