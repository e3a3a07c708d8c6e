# Runs the shipped game from bin/ with "Help", "Quit", "Y" piped in and
# compares standard output byte for byte.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/smoke_input.txt "Help\nQuit\nY\n")
execute_process(
    COMMAND ${GAME}
    WORKING_DIRECTORY ${BIN_DIR}
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/smoke_input.txt
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/smoke_actual.txt "${output}")
    message(FATAL_ERROR "output differs from ${EXPECTED}; see ${CMAKE_CURRENT_BINARY_DIR}/smoke_actual.txt")
endif()
