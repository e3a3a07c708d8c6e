# Replays each fuzz target's seed corpus and the reproducers of the faults the
# fuzzers once found (tests/fuzz_regressions/<target>), through the same code
# as the fuzz targets but without libFuzzer: part of every test run, and under
# the sanitizers in `make test-sanitize`.
foreach(target Level Save Command Tool)
    string(TOLOWER ${target} name)
    add_executable(fuzz_replay_${name}
        ${PROJECT_SOURCE_DIR}/fuzz/${target}Fuzzer.cpp
        ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE quill_fuzz_support quill_warnings)
    set(inputs ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fuzz_regressions/${name})
        list(APPEND inputs ${PROJECT_SOURCE_DIR}/tests/fuzz_regressions/${name})
    endif()
    add_test(NAME fuzz_replay.${name} COMMAND fuzz_replay_${name} ${inputs})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300)
endforeach()
target_link_libraries(fuzz_replay_tool PRIVATE quill_level_tool)
