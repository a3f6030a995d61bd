# Removes each file the last install listed in its manifest, then each folder of the game's
# own (OWN_FOLDERS, relative to the install prefix) once it is empty; folders others may
# share, such as share/icons/hicolor, stay. The manifest holds the paths as installed, with
# the prefix of that install but without its DESTDIR, which is to be given again here.
if(NOT EXISTS ${MANIFEST})
  message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} is missing (run the install first)")
endif()
file(STRINGS ${MANIFEST} installed)
set(folders "")
foreach(path IN LISTS installed)
  set(path "$ENV{DESTDIR}${path}")
  if(EXISTS ${path} OR IS_SYMLINK ${path})
    message(STATUS "Removing ${path}")
    file(REMOVE ${path})
  endif()
  get_filename_component(folder ${path} DIRECTORY)
  foreach(own IN LISTS OWN_FOLDERS)
    if(folder MATCHES "/${own}$")
      list(APPEND folders ${folder})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES folders)
# rmdir removes a folder only when it is empty, the one case wanted.
foreach(folder IN LISTS folders)
  execute_process(COMMAND rmdir ${folder} ERROR_QUIET)
endforeach()
