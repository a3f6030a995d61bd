# The installed copyright file: COPYING, then the full text of each licence it names, as
# stand-alone paragraphs of the Debian copyright format.
function(licence_paragraph name file out)
  file(READ ${file} text)
  string(STRIP "${text}" text)
  # Each line is indented by one space, and an empty line becomes " .".
  string(REGEX REPLACE "\n" "\n " text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out} "License: ${name}\n ${text}\n" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/COPYING copying)
licence_paragraph(Expat ${SOURCE}/LICENSE expat)
licence_paragraph(CC-BY-SA-4.0 ${SOURCE}/LICENSES/CC-BY-SA-4.0.txt cc_by_sa)
file(WRITE ${OUTPUT} "${copying}\n${expat}\n${cc_by_sa}")
