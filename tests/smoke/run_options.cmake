# Runs the built game with each kind of command line: --help and --version,
# wrong usage, --station, --level with a good and a missing file, and --transcript,
# whose file is read back after a short game. Works in a folder with no
# ../Resources, so the default station cannot be what is played.
set(root ${WORK_DIR}/options)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/play)
file(WRITE ${root}/empty.txt "")
file(WRITE ${root}/game.txt "Go North\nQuit\nY\n")

# Runs the game with the arguments in ${ARGN}; sets status, out and err.
function(run_game input)
    execute_process(
        COMMAND ${GAME} ${ARGN}
        WORKING_DIRECTORY ${root}/play
        INPUT_FILE ${root}/${input}
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    set(status ${result} PARENT_SCOPE)
    set(out "${output}" PARENT_SCOPE)
    set(err "${errors}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(FATAL_ERROR "${what}:\n--- got:\n${actual}\n--- expected:\n${expected}")
    endif()
endfunction()

set(usage "usage: quillandrine [--station newdawn|halcyon] [--level FILE] [--transcript FILE]\n       quillandrine --help | --version\n")

run_game(empty.txt --version)
expect("--version status" "${status}" 0)
expect("--version output" "${out}" "quillandrine ${VERSION}\n")
expect("--version errors" "${err}" "")

run_game(empty.txt --help)
expect("--help status" "${status}" 0)
expect("--help errors" "${err}" "")
string(FIND "${out}" "${usage}\nPlays Quillandrine" at)
expect("--help begins with the usage" "${at}" 0)
string(FIND "${out}" "instead of\n                     ${DEFAULT_LEVEL}\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "--help does not name the default level ${DEFAULT_LEVEL}:\n${out}")
endif()

foreach(wrong "--bogus" "extra" "--level" "--transcript" "-h" "--help=1" "--station" "--station=bogus")
    run_game(empty.txt ${wrong})
    expect("${wrong}: status" "${status}" 2)
    expect("${wrong}: output" "${out}" "")
    expect("${wrong}: errors" "${err}" "${usage}")
endforeach()

# No argument: the default level, which this folder lacks, is refused as ever.
run_game(empty.txt)
expect("no argument: status" "${status}" 1)
expect("no argument: errors" "${err}" "${DEFAULT_LEVEL}: error: cannot read the level file\n")

# A station is looked for beside the default level, which this folder lacks too.
get_filename_component(station_dir "${DEFAULT_LEVEL}" DIRECTORY)
run_game(empty.txt --station halcyon)
expect("--station halcyon: status" "${status}" 1)
expect("--station halcyon: errors" "${err}"
    "${station_dir}/halcyonForge.xml: error: cannot read the level file\n")

run_game(empty.txt --level missing.xml)
expect("a missing --level: status" "${status}" 1)
expect("a missing --level: output" "${out}" "Initializing Game...\nLoading Game Level...\n")
expect("a missing --level: errors" "${err}" "missing.xml: error: cannot read the level file\n")

run_game(game.txt --level ${LEVEL})
expect("--level: status" "${status}" 0)
expect("--level: errors" "${err}" "")
string(FIND "${out}" "The hatch bay." at)
if(at EQUAL -1)
    message(FATAL_ERROR "--level did not play ${LEVEL}:\n${out}")
endif()
set(played "${out}")

# The transcript holds what was shown, with each typed line after its
# prompt, after what the file held before.
file(WRITE ${root}/play/bug.txt "my notes\n")
run_game(game.txt --transcript bug.txt --level=${LEVEL})
expect("--transcript: status" "${status}" 0)
expect("--transcript: the screen" "${out}" "${played}")
# Moves past the next prompt in rest, writing it and the line typed at it into done.
macro(type_at prompt line)
    string(FIND "${rest}" "${prompt}" at)
    string(LENGTH "${prompt}" length)
    math(EXPR cut "${at} + ${length}")
    string(SUBSTRING "${rest}" 0 ${cut} before)
    string(SUBSTRING "${rest}" ${cut} -1 rest)
    string(APPEND done "${before}${line}\n")
endmacro()
set(done "")
set(rest "${played}")
type_at("\n > " "Go North")
type_at("\n > " "Quit")
type_at("[Y/N]\n" "Y")
file(READ ${root}/play/bug.txt transcript)
expect("--transcript: the file" "${transcript}" "my notes\n${done}${rest}")
