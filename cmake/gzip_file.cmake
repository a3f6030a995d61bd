# Compresses INPUT to OUTPUT with no name or time stamp in it, so the same text always gives
# the same bytes.
execute_process(COMMAND gzip -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
