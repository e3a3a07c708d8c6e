# quill-levelgen from its command line: the usage and status 2 on a wrong
# one; the level on standard output otherwise, the very text of the fixture
# made with it and of the generated seeds of the level fuzz corpus (their
# names give the rooms and the seed).
foreach(arguments "" "7" "10000001" "x" "12abc" "-8" "8 x" "8 1 2" "8 -1" "--own-story" "8 --own-story 1")
    separate_arguments(argv UNIX_COMMAND "${arguments}")
    execute_process(COMMAND ${LEVELGEN} ${argv}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT errors MATCHES "^usage: quill-levelgen ROOMS \\[SEED\\] \\[--own-story\\]\n")
        message(FATAL_ERROR "quill-levelgen ${arguments}: status ${status}, output \"${output}\", errors \"${errors}\"")
    endif()
endforeach()

file(GLOB seeds ${SEEDS_DIR}/rooms-*-seed-*.xml)
list(LENGTH seeds count)
if(count EQUAL 0)
    message(FATAL_ERROR "no generated seeds in ${SEEDS_DIR}")
endif()
foreach(level ${FIXTURE} ${seeds})
    get_filename_component(name ${level} NAME)
    if(name MATCHES "^rooms-([0-9]+)-seed-([0-9]+)\\.xml$")
        set(argv ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
        set(argv 8 1)
    endif()
    execute_process(COMMAND ${LEVELGEN} ${argv}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    file(READ ${level} expected)
    if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
        message(FATAL_ERROR "quill-levelgen ${argv}: status ${status}, errors \"${errors}\"")
    endif()
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "${level} is not what quill-levelgen ${argv} prints; "
                            "run fuzz/make-generated-seeds.sh (or remake the fixture)")
    endif()
endforeach()
