#!/usr/bin/env bash
# Plays a whole game with the real game binary, from bin/, under valgrind's
# memcheck: any memory error or any block definitely lost fails. The game keeps
# its singletons until the process ends, so "still reachable" is expected.
# Usage: run_memcheck.sh GAME BIN_DIR SANITIZERS INPUT
set -euo pipefail
readonly skip=77
game=$1 bin_dir=$2 sanitizers=$3 input=$4

if [[ -n $sanitizers ]]; then
    echo "SKIPPED: this game is built with the sanitizers ($sanitizers), which valgrind cannot run"
    exit $skip
fi
if ! command -v valgrind >/dev/null; then
    echo "SKIPPED: valgrind is not installed (tools/install-deps.sh test installs it)"
    exit $skip
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A save and a load first, so that the save file code runs under memcheck too.
{
    echo "Save $scratch/memcheck.xml"
    echo "Load $scratch/memcheck.xml"
    cat "$input"
} >"$scratch/input.txt"

echo "playing $input under memcheck"
status=0
(cd "$bin_dir" && valgrind --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --log-file="$scratch/memcheck.log" "$game") \
    <"$scratch/input.txt" >"$scratch/output.txt" || status=$?
cat "$scratch/memcheck.log"
if [[ $status -ne 0 ]]; then
    echo "the game under memcheck exited with $status; the end of its output:"
    tail -n 20 "$scratch/output.txt"
    exit 1
fi
if ! grep -q " Successfully Loaded $scratch/memcheck.xml" "$scratch/output.txt"; then
    echo "the game did not play the input; its output:"
    head -n 40 "$scratch/output.txt"
    exit 1
fi
grep -E 'ERROR SUMMARY|definitely lost' "$scratch/memcheck.log"
