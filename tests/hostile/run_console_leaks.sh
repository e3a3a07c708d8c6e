#!/usr/bin/env bash
# The real game and quill-level where the shell leaves them short:
#   - standard output (and input, and error) closed: the transcript file does
#     not take descriptor 1, so it gets each line once;
#   - a Load that runs out of memory (a save of three million elements under
#     a limit of the address space): the game answers as for a wrong file
#     name and plays on;
#   - quill-level checking such a level under the same limit: an error, exit 1.
#
# Usage: run_console_leaks.sh GAME QUILL_LEVEL LEVEL SANITIZERS
# A build with sanitizers cannot run under a limit of the address space: the
# memory parts are skipped there.
set -euo pipefail

game=$1
quill_level=$2
level=$3
sanitizers=${4:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/quillandrine-leaks.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAILED: $*"
    for file in out err transcript.txt; do
        if [[ -f "$work/$file" ]]; then
            echo "--- $file (last lines):"
            tail -n 20 "$work/$file" | cut -c 1-200
        fi
    done
    exit 1
}
count_lines() { grep -c -F -- "$1" "$2" || true; }

# --- Standard output closed: the transcript holds each line once.
printf 'Help\nHelp\n' >input
status=0
timeout 60 "$game" --level "$level" --transcript transcript.txt <input >&- 2>err || status=$?
[[ $status -eq 0 ]] || fail "output closed: exit status $status"
[[ $(count_lines "Initializing Game..." transcript.txt) -eq 1 ]] ||
    fail "output closed: the opening is not in the transcript once"
[[ $(count_lines "You could use the commands" transcript.txt) -eq 2 ]] ||
    fail "output closed: the two Helps are not in the transcript once each"

# --- All three closed: the game starts, and ends at the end of its (absent) input.
status=0
timeout 60 "$game" --level "$level" --transcript transcript-all.txt <&- >&- 2>&- || status=$?
[[ $status -eq 0 ]] || fail "all closed: exit status $status"
[[ $(count_lines "Initializing Game..." transcript-all.txt) -eq 1 ]] ||
    fail "all closed: the opening is not in the transcript once"

if [[ -n $sanitizers ]]; then
    echo "passed: descriptors closed (memory limits skipped: built with $sanitizers)"
    exit 0
fi

# Three million elements: the XML reader needs some 300 MB for them, ten
# times the programs' own 30 MB or so; the limit lies between.
limit_kib=$((150 * 1024))
# yes ends on a broken pipe once head has its lines.
many_elements() { (yes '<a/>' || true) | head -n 3000000 | tr -d '\n'; }
{
    printf '<Player>'
    many_elements
    printf '</Player>'
} >big-save.xml
{
    printf '<Level>'
    many_elements
    printf '</Level>'
} >big-level.xml

# --- A Load that runs out of memory.
printf 'Load big-save.xml\nHelp\n' >input
status=0
(ulimit -v $limit_kib && exec timeout 60 "$game" --level "$level" <input >out 2>err) || status=$?
[[ $status -eq 0 ]] || fail "Load out of memory: exit status $status, not 0"
grep -q -F " Sorry ! Wrong file name big-save.xml" out ||
    fail "Load out of memory: not answered as a wrong file name"
[[ $(count_lines "You could use the commands" out) -eq 1 ]] ||
    fail "Load out of memory: the game did not play on"
[[ ! -s err ]] || fail "Load out of memory: something on standard error"

# --- quill-level out of memory.
status=0
(ulimit -v $limit_kib && exec timeout 60 "$quill_level" check big-level.xml >out 2>err) || status=$?
[[ $status -eq 1 ]] || fail "quill-level out of memory: exit status $status, not 1"
[[ $(cat err) == "quill-level: error: out of memory" ]] ||
    fail "quill-level out of memory: not the one error line"

echo "passed: descriptors closed, a Load and quill-level out of memory"
