#!/usr/bin/env bash
# Runs each fuzz target for a while, one after the other, with one worker each.
# Usage: fuzz/run.sh BUILD_DIR OUT_DIR SECONDS [TARGET...]
#
# New inputs and crash artifacts go to OUT_DIR/<target>/ (git-ignored); the
# seed corpus under fuzz/corpus/<target> is read, never written. Seeds that
# live elsewhere in the repository (the shipped level, the test fixtures and
# saves, the generated stations, the walkthroughs and the typed lines of the
# transcripts) are gathered anew each run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Absolute paths: the fuzz targets work in a scratch folder of their own.
build=$(realpath "$1") out=$(realpath -m "$2") seconds=$3
shift 3
targets=("${@:-level save command tool}")
read -r -a targets <<<"${targets[*]}"

# Save syncs every file it writes to the disk; in memory that costs nothing.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

gather_seeds() {
    local target=$1 seeds=$2
    rm -rf "$seeds"
    mkdir -p "$seeds"
    case $target in
        level | tool)
            cp Resources/gameLevel.xml "$seeds/shipped.xml"
            if [[ $target == tool ]]; then
                cp fuzz/corpus/level/generated/*.xml "$seeds/"
            fi
            find tests/fixtures -name '*.xml' -not -path 'tests/fixtures/saves/*' -print0 |
                while IFS= read -r -d '' fixture; do
                    cp "$fixture" "$seeds/$(echo "$fixture" | tr '/' '_')"
                done
            ;;
        save)
            if [[ -d tests/fixtures/saves ]]; then
                cp tests/fixtures/saves/*.xml "$seeds/" 2>/dev/null || true
            fi
            ;;
        command)
            for walkthrough in tests/*walkthrough*.txt; do
                [[ -e $walkthrough ]] && cp "$walkthrough" "$seeds/$(basename "$walkthrough")"
            done
            if [[ -d tests/transcripts ]]; then
                find tests/transcripts -name '*.txt' -print0 | while IFS= read -r -d '' transcript; do
                    sed -n '/^----$/q; s/^> \{0,1\}//p' "$transcript" \
                        >"$seeds/transcript-$(echo "$transcript" | tr '/' '_')"
                done
            fi
            ;;
    esac
    return 0
}

failed=()
for target in "${targets[@]}"; do
    fuzzer=$build/fuzz/fuzz_$target
    [[ -x $fuzzer ]] || { echo "no fuzz target $fuzzer; build it first" >&2; exit 2; }
    work=$out/$target
    mkdir -p "$work/corpus"
    gather_seeds "$target" "$work/seeds"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$work/")
    [[ -f fuzz/$target.dict ]] && options+=(-dict="$PWD/fuzz/$target.dict")
    echo "== fuzzing $target for ${seconds}s (log: $work/log)"
    status=0
    "$fuzzer" "${options[@]}" "$work/corpus" "$PWD/fuzz/corpus/$target" "$work/seeds" >"$work/log" 2>&1 ||
        status=$?
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb|new_units_added)' \
        "$work/log" | sed 's/^/   /' || true
    grep -E '(cov|ft): ' "$work/log" | tail -n 1 | sed 's/^/   last: /' || true
    if [[ $status -ne 0 ]]; then
        echo "   FAILED with status $status; the end of the log:"
        tail -n 40 "$work/log" | sed 's/^/   | /'
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing found faults in: ${failed[*]} (reproducers in $out/<target>/crash-*, leak-*, timeout-*)"
    exit 1
fi
echo "fuzzing found no fault"
