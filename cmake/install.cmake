# What `cmake --install` puts where. Every folder is a GNUInstallDirs one, so a packager can
# move any of them. The program goes where the file system standard and Debian keep games,
# games/ beside bin/; -DCMAKE_INSTALL_BINDIR=bin puts it with the other programs.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the program is installed (games/ by default)")
include(GNUInstallDirs)
# Everything is one named component, so that the package and the package tests can install
# it without overwriting install_manifest.txt, the list `make uninstall` goes by: an install
# of one component keeps its own list, install_manifest_crunchlet.txt.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME crunchlet)

install(TARGETS crunchlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/crunchlet.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.example.crunchlet.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The libretro core where Debian's front ends look for cores and their information files:
# libretro/ of the multiarch library folder (the one GNUInstallDirs gives prefix /usr, whatever
# the prefix is at configure time, so that `make install PREFIX=/usr` and the package agree)
# and libretro/info/ of the data folder. The install and package tests are told where.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(RETRO_CORE_DEFAULT lib/${CMAKE_LIBRARY_ARCHITECTURE}/libretro)
else()
  set(RETRO_CORE_DEFAULT ${CMAKE_INSTALL_LIBDIR}/libretro)
endif()
set(CRUNCHLET_LIBRETRO_DIR ${RETRO_CORE_DEFAULT} CACHE PATH "Where the libretro core is installed")
set(RETRO_INSTALLED "")
if(TARGET crunchlet_libretro)
  set(RETRO_CORE_DIR ${CRUNCHLET_LIBRETRO_DIR})
  install(TARGETS crunchlet_libretro LIBRARY DESTINATION ${RETRO_CORE_DIR})
  install(FILES ${CMAKE_BINARY_DIR}/crunchlet_libretro.info
          DESTINATION ${CMAKE_INSTALL_DATADIR}/libretro/info)
  set(RETRO_INSTALLED "RETRO_CORE_DIR=${RETRO_CORE_DIR}")
endif()

# The recorded demo, for --timedemo and --script, where Debian keeps a game's data; the
# program finds it from its own place, so the folders go in as one path from the other.
set(DEMOS_DIR ${CMAKE_INSTALL_DATADIR}/games/crunchlet/demos)
install(FILES ${CMAKE_SOURCE_DIR}/demos/whole-game.keys ${CMAKE_SOURCE_DIR}/demos/README.md
        DESTINATION ${DEMOS_DIR})
file(RELATIVE_PATH DEMOS_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${DEMOS_DIR})
target_compile_definitions(crunchlet_host_options PRIVATE
                           CRUNCHLET_DEMOS_FROM_PROGRAM="${DEMOS_FROM_PROGRAM}")

# The README, compressed as Debian keeps documents of its size.
set(README_FILE ${CMAKE_BINARY_DIR}/README.md.gz)
add_custom_command(
  OUTPUT ${README_FILE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/README.md -DOUTPUT=${README_FILE}
          -P ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  COMMENT "Compressing the README"
  VERBATIM)
add_custom_target(readme_file ALL DEPENDS ${README_FILE})
install(FILES ${README_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The hicolor icons, drawn at build time by the program itself from the player's image.
set(ICON_SIZES 16 32 48 64 128 256)
set(ICONS "")
foreach(size IN LISTS ICON_SIZES)
  set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${folder}/crunchlet.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND crunchlet --write-icon ${size} ${folder}/crunchlet.png
    DEPENDS crunchlet
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND ICONS ${folder}/crunchlet.png)
  install(FILES ${folder}/crunchlet.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${ICONS})
string(JOIN " " ICON_SIZE_WORDS ${ICON_SIZES})  # as the test scripts take them

# Manual pages are looked up compressed as readily as plain, and Debian wants them so.
set(MANUAL_PAGE ${CMAKE_BINARY_DIR}/crunchlet.6.gz)
add_custom_command(
  OUTPUT ${MANUAL_PAGE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/docs/crunchlet.6 -DOUTPUT=${MANUAL_PAGE}
          -P ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/crunchlet.6 ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${MANUAL_PAGE})
install(FILES ${MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The program embeds the font table, so its notices go with it: the MIT text, the list of
# what is not MIT, and the font's licence, in one file as Debian keeps them.
set(COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/copyright)
add_custom_command(
  OUTPUT ${COPYRIGHT_FILE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUTPUT=${COPYRIGHT_FILE}
          -P ${CMAKE_SOURCE_DIR}/cmake/write_copyright.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/COPYING
          ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt
          ${CMAKE_SOURCE_DIR}/cmake/write_copyright.cmake
  COMMENT "Writing the copyright file"
  VERBATIM)
add_custom_target(copyright_file ALL DEPENDS ${COPYRIGHT_FILE})
install(FILES ${COPYRIGHT_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make uninstall` removes what the last install wrote, as its manifest lists it.
set(OWN_FOLDERS ${CMAKE_INSTALL_DOCDIR} ${DEMOS_DIR} ${CMAKE_INSTALL_DATADIR}/games/crunchlet)
string(REPLACE ";" "$<SEMICOLON>" OWN_FOLDERS_ARGUMENT "${OWN_FOLDERS}")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          "-DOWN_FOLDERS=${OWN_FOLDERS_ARGUMENT}" -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)

# Installs into a scratch DESTDIR, validates and uninstalls; needs desktop-file-utils and
# appstream, hence the label, for `ctest -LE package` where they are missing.
if(BUILD_TESTING)
  add_test(NAME install_tree
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/install_test.sh ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR} "${ICON_SIZE_WORDS}"
                   "${OWN_FOLDERS_ARGUMENT}")
  set_tests_properties(install_tree PROPERTIES LABELS package RESOURCE_LOCK crunchlet_install
                                              ENVIRONMENT "${RETRO_INSTALLED}")
endif()
