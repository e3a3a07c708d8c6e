#!/usr/bin/env bash
# The real game against hostile input and a hostile transcript file:
#   - lines ended CR LF and a line of 3 MiB, piped in;
#   - --transcript onto a FIFO that no program reads: refused at once;
#   - a transcript reader that goes away in the middle of the game, and a
#     transcript that meets a file-size limit: said once, and the game plays
#     on to its Save and its Quit;
#   - a level whose texts hold control characters, its output piped: every
#     byte comes out as it is (stand-ins are for terminals only).
#
# Usage: run_hostile_io.sh GAME LEVEL ESCAPES_LEVEL
set -euo pipefail

game=$1
level=$2
escapes_level=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/quillandrine-hostile.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/Resources"
cp "$level" "$work/Resources/gameLevel.xml"
cd "$work/bin"

fail() {
    echo "FAILED: $*"
    for file in out err; do
        if [[ -f "$work/$file" ]]; then
            echo "--- $file (last lines):"
            tail -n 20 "$work/$file" | cut -c 1-200
        fi
    done
    exit 1
}

# Runs the game with the input file and any arguments, its output in $work/out
# and $work/err; a minute at most, so that a hang fails instead of stalling.
status=0
play() {
    local input=$1
    shift
    status=0
    timeout 60 "$game" "$@" <"$input" >"$work/out" 2>"$work/err" || status=$?
}
count_lines() { grep -c -F -- "$1" "$2" || true; }

# --- Lines ended CR LF, and a line of 3 MiB with a carriage return at its end.
{
    printf 'Examine Room\r\n'
    head -c $((3 * 1024 * 1024)) /dev/zero | tr '\0' 'x'
    # Were "Y\r" not Y, the game would go on to the Help after it.
    printf '\r\nHelp\r\nQuit\r\nY\r\nHelp\n'
} >"$work/input"
play "$work/input"
[[ $status -eq 0 ]] || fail "CR LF input: exit status $status, not 0 from Quit and Y"
[[ ! -s "$work/err" ]] || fail "CR LF input: something on standard error"
[[ $(count_lines "Invalid Command" "$work/out") -eq 1 ]] ||
    fail "CR LF input: the long line was not refused exactly once"
[[ $(count_lines "You could use the commands" "$work/out") -eq 1 ]] ||
    fail "CR LF input: Help did not run once, before Quit and Y"
[[ $(wc -c <"$work/out") -lt 100000 ]] || fail "CR LF input: the long line was printed"

# --- A FIFO that no program reads is refused, at once, with status 2.
mkfifo "$work/no-reader"
printf 'Help\n' >"$work/input"
play "$work/input" --transcript "$work/no-reader"
[[ $status -eq 2 ]] || fail "FIFO without a reader: exit status $status, not 2"
grep -q -F "no program reads the FIFO $work/no-reader" "$work/err" ||
    fail "FIFO without a reader: no message"
[[ ! -s "$work/out" ]] || fail "FIFO without a reader: the game started"

# --- A reader that goes away in the middle of the game.
mkfifo "$work/transcript" "$work/commands"
head -c 100 <"$work/transcript" >"$work/read-by-head" &
reader=$!
pids+=("$reader")
status=0
timeout 60 "$game" --transcript "$work/transcript" <"$work/commands" >"$work/out" 2>"$work/err" &
player=$!
pids+=("$player")
exec 3>"$work/commands"
printf 'Examine Room\n' >&3
# The reader has its 100 bytes and is gone; everything the game writes from
# now on meets a closed FIFO.
wait "$reader" || true
printf 'Help me\nHelp me\nSave game.xml\nQuit\nY\n' >&3
exec 3>&-
wait "$player" || status=$?
[[ $status -eq 0 ]] || fail "reader gone: exit status $status, not 0 from Quit and Y (141 is SIGPIPE)"
[[ -f game.xml ]] || fail "reader gone: the Save after it did not happen"
grep -q -F " Progress Saved ! " "$work/out" || fail "reader gone: the Save said nothing"
[[ $(count_lines "You could use the commands" "$work/out") -eq 2 ]] ||
    fail "reader gone: the screen lacks what came after"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "reader gone: not one line on standard error"
grep -q -x -F "quillandrine: the transcript $work/transcript stopped: Broken pipe; the game goes on without it" "$work/err" ||
    fail "reader gone: the message does not say the transcript stopped, and why"
[[ $(head -c 14 "$work/read-by-head") == "Initializing G" ]] || fail "reader gone: the reader got nothing"
rm -f game.xml

# --- A transcript that meets the file-size limit.
{
    for _ in $(seq 20); do printf 'Help me\n'; done
    printf 'Quit\nY\n'
} >"$work/input"
# Only the game is limited; what it shows goes through a pipe to a program that is not.
(ulimit -f 2 && exec timeout 60 "$game" --transcript "$work/limited.txt" <"$work/input" 2>"$work/err") |
    cat >"$work/out"
status=${PIPESTATUS[0]}
[[ $status -eq 0 ]] || fail "file-size limit: exit status $status, not 0"
[[ $(count_lines "You could use the commands" "$work/out") -eq 20 ]] ||
    fail "file-size limit: the game did not play on"
grep -q -x -F "quillandrine: the transcript $work/limited.txt stopped: File too large; the game goes on without it" "$work/err" ||
    fail "file-size limit: the message does not say the transcript stopped, and why"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "file-size limit: not one line on standard error"
[[ $(wc -c <"$work/limited.txt") -eq 2048 ]] || fail "file-size limit: the transcript is not 2 KiB long"

# --- Control characters reach a pipe byte for byte.
printf 'Examine Room\n' >"$work/input"
play "$work/input" --level "$escapes_level"
[[ $status -eq 0 ]] || fail "control characters: exit status $status"
grep -q -F $'The core room.\e]2;pwned\a\e[2J A hatch leads North.\xc2\x9b31m Still here.' "$work/out" ||
    fail "control characters: the description did not come out byte for byte"
grep -q -F $'Chip\rTwo\tThree' "$work/out" || fail "control characters: the item's name did not come out byte for byte"
grep -q -F '^[' "$work/out" && fail "control characters: a stand-in in piped output"

echo "passed: control characters piped as they are, CR LF and long lines, a FIFO without a reader, a reader gone, a file-size limit"
