# Runs the shipped game from a bin/ folder whose ../Resources/gameLevel.xml is
# broken: the game prints its first texts, names the problem on standard error
# and exits with status 1. With an empty standard input and a good level, the
# game ends quietly with status 0 at the first prompt.
set(root ${WORK_DIR}/refusal)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/bin ${root}/Resources)
file(WRITE ${root}/Resources/gameLevel.xml "<level>\n<rooms>\n</level>\n")
file(WRITE ${root}/empty_input.txt "")
execute_process(
    COMMAND ${GAME}
    WORKING_DIRECTORY ${root}/bin
    INPUT_FILE ${root}/empty_input.txt
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "a broken level: the game exited with ${status}, not 1")
endif()
if(NOT output STREQUAL "Initializing Game...\nLoading Game Level...\n")
    message(FATAL_ERROR "a broken level: unexpected output:\n${output}")
endif()
set(expected_errors
    "../Resources/gameLevel.xml:2: error: not well-formed XML: <rooms> is not closed by its own end tag\n")
if(NOT errors STREQUAL expected_errors)
    message(FATAL_ERROR "a broken level: unexpected standard error:\n${errors}")
endif()

file(COPY ${LEVEL} DESTINATION ${root})
file(RENAME ${root}/station.xml ${root}/Resources/gameLevel.xml)
execute_process(
    COMMAND ${GAME}
    WORKING_DIRECTORY ${root}/bin
    INPUT_FILE ${root}/empty_input.txt
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "end of input: the game exited with ${status}: ${errors}")
endif()
string(LENGTH "${output}" length)
math(EXPR tail_start "${length} - 4")
string(SUBSTRING "${output}" ${tail_start} 4 tail)
if(NOT tail STREQUAL "\n > ")
    message(FATAL_ERROR "end of input: the output does not end at the prompt:\n${output}")
endif()
