# A one-entry Debian changelog, to OUTPUT, for VERSION released on DATE (YYYY-MM-DD).
execute_process(COMMAND date -u -R -d "${DATE}" OUTPUT_VARIABLE when
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUTPUT}
"crunchlet (${VERSION}) unstable; urgency=medium

  * Release ${VERSION}; the releases are described in the AppStream metainfo file,
    share/metainfo/org.example.crunchlet.metainfo.xml.

 -- ${MAINTAINER}  ${when}
")
