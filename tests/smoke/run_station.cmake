# Runs the shipped game from bin/ with --station halcyon and a short game
# piped in: the second station is found beside the default one and played,
# its own opening and start room first.
file(WRITE ${WORK_DIR}/station_input.txt "Examine Room\nQuit\nY\n")
execute_process(
    COMMAND ${GAME} --station halcyon
    WORKING_DIRECTORY ${BIN_DIR}
    INPUT_FILE ${WORK_DIR}/station_input.txt
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "--station halcyon: the game exited with ${status}: ${errors}")
endif()
foreach(expected
        " A mayday has come in from the Halcyon Forge"
        "I'm in the Tug Berth\nThe tug berth of the Halcyon Forge")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "--station halcyon: the output lacks \"${expected}\":\n${output}")
    endif()
endforeach()
string(FIND "${output}" "NewDawn" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "--station halcyon played the NewDawn:\n${output}")
endif()
