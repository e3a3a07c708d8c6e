# quill-level as a shell runs it: the usage asked for with --help goes to
# standard output with status 0; a walkthrough that cannot win leaves standard
# output empty (so that `> moves.txt` holds no verdict) and says why on
# standard error, after check's own findings, with status 1; a wrong command line gets the usage on
# standard error with status 2.
set(usage "usage: quill-level check [--strict] FILE\n       quill-level check --walkthrough [--verbose] [--strict] FILE\n       quill-level map FILE [--full]\n")

foreach(help --help -h)
    execute_process(COMMAND ${QUILL_LEVEL} ${help}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT output STREQUAL usage OR NOT errors STREQUAL "")
        message(FATAL_ERROR "quill-level ${help}: status ${status}, output \"${output}\", errors \"${errors}\"")
    endif()
endforeach()

execute_process(COMMAND ${QUILL_LEVEL} check --walkthrough ${LOSING_LEVEL}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT output STREQUAL ""
   OR NOT errors MATCHES "(^|\n)[^\n]*: error: the autopilot cannot win: [^\n]+\n$")
    message(FATAL_ERROR "a losing walkthrough: status ${status}, output \"${output}\", errors \"${errors}\"")
endif()

execute_process(COMMAND ${QUILL_LEVEL} inspect ${LOSING_LEVEL}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT errors STREQUAL usage)
    message(FATAL_ERROR "a wrong command line: status ${status}, output \"${output}\", errors \"${errors}\"")
endif()
