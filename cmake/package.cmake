# `make package`: a Debian package of what the install rules install, by CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crunchlet)
set(CPACK_PACKAGE_VENDOR "Crunchlet developers")
set(CPACK_PACKAGE_CONTACT "Crunchlet developers <crunchlet@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze chase in the look of an old VGA game")
# The long description, under the summary line that CPack puts above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Steer a round, chomping character through a maze of twenty by twenty cells
and eat every pellet in it while two ghosts chase you. Four power pellets
turn the chase around for a while: the walls flash, and a caught ghost goes
back to its pen. A cleared maze is laid out again for the next level.

The game draws a 320 x 200 screen of 256 colours, shown enlarged in a
window, with the tones of a PC speaker. Games can be recorded to key scripts
and replayed, in the window or with no window at all.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/crunchlet)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The one component (see install.cmake), so that packing leaves install_manifest.txt alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};crunchlet;/")
set(CPACK_STRIP_FILES ON)
# Folders 0755 and files 0644 whatever the umask of the machine that builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A Debian package carries its history as changelog.gz; its one entry is the newest release
# of the metainfo file, which is where the releases are written down.
file(STRINGS ${CMAKE_SOURCE_DIR}/dist/org.example.crunchlet.metainfo.xml releases
     REGEX "<release version=")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "the metainfo file's newest release has no version and date")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the metainfo file's newest release is ${CMAKE_MATCH_1}, "
                      "the project's version ${PROJECT_VERSION}")
endif()
set(RELEASE_DATE ${CMAKE_MATCH_2})
set(DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${DEBIAN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DDATE=${RELEASE_DATE}
          "-DMAINTAINER=${CPACK_PACKAGE_CONTACT}" -DOUTPUT=${DEBIAN_CHANGELOG}.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/write_changelog.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${DEBIAN_CHANGELOG}.txt -DOUTPUT=${DEBIAN_CHANGELOG}
          -P ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/org.example.crunchlet.metainfo.xml
          ${CMAKE_SOURCE_DIR}/cmake/write_changelog.cmake ${CMAKE_SOURCE_DIR}/cmake/gzip_file.cmake
  COMMENT "Writing the package's changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${DEBIAN_CHANGELOG})
install(FILES ${DEBIAN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)

# Makes the .deb, runs lintian on it, installs it into a scratch root with dpkg, runs it there
# and purges it; needs dpkg-dev and lintian, hence the label, for `ctest -LE package`.
if(BUILD_TESTING)
  add_test(NAME package_deb
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR} "${ICON_SIZE_WORDS}")
  # cpack installs the same component as the install test, into the same manifest.
  set_tests_properties(package_deb PROPERTIES LABELS package RESOURCE_LOCK crunchlet_install
                                              TIMEOUT 600 ENVIRONMENT "${RETRO_INSTALLED}")
endif()
