# `make pictures`: the README's pictures, written by the program from the key script beside
# them; the test readme_pictures fails while any of them is not what this makes today.
set(PICTURES_DIR ${CMAKE_SOURCE_DIR}/docs/pictures)
add_custom_target(pictures
  COMMAND crunchlet --headless --script ${PICTURES_DIR}/tour.keys
  WORKING_DIRECTORY ${PICTURES_DIR}
  COMMENT "Writing the README's pictures into docs/pictures"
  VERBATIM)
if(BUILD_TESTING)
  add_test(NAME readme_pictures
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/docs/pictures_test.sh $<TARGET_FILE:crunchlet>
                   ${PICTURES_DIR})
  set_tests_properties(readme_pictures PROPERTIES LABELS program)
endif()
