# Runs the shipped game from a bin/ folder whose ../Resources/gameLevel.xml is
# broken: the game prints its first texts, names the problem on standard error
# and exits with status 1. Then, with a good level, "Quit" and "N" typed with
# carriage returns before the line feeds (dropped with the line end): "N"
# keeps the game going, and the end of the input at the next prompt ends the
# game quietly with status 0.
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
    "../Resources/gameLevel.xml:3: error: </level> does not close <rooms> opened at line 2\n</level>\n^\n")
if(NOT errors STREQUAL expected_errors)
    message(FATAL_ERROR "a broken level: unexpected standard error:\n${errors}")
endif()

file(COPY ${LEVEL} DESTINATION ${root})
file(RENAME ${root}/station.xml ${root}/Resources/gameLevel.xml)
file(WRITE ${root}/quit_input.txt "Quit\r\nN\r\n")
execute_process(
    COMMAND ${GAME}
    WORKING_DIRECTORY ${root}/bin
    INPUT_FILE ${root}/quit_input.txt
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "end of input: the game exited with ${status}: ${errors}")
endif()
set(expected_tail
    "[Y/N]\n\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n\n > ")
string(LENGTH "${output}" length)
string(LENGTH "${expected_tail}" tail_length)
math(EXPR tail_start "${length} - ${tail_length}")
string(SUBSTRING "${output}" ${tail_start} ${tail_length} tail)
if(NOT tail STREQUAL expected_tail)
    message(FATAL_ERROR "end of input: the output does not end at the prompt after Quit:\n${output}")
endif()
