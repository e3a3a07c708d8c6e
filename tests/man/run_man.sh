#!/usr/bin/env bash
# Renders the man pages with groff, as man does, and fails on any warning;
# then checks that each page names every option its program's own usage
# lists, so that a new option cannot be left out of its page.
#
# Usage: run_man.sh MAN_FOLDER GAME QUILL_LEVEL QUILL_LEVELGEN
# Exit status 77 (skipped) only where groff is missing.
set -euo pipefail

man_folder=$1
game=$2
quill_level=$3
quill_levelgen=$4

if ! command -v groff >/dev/null 2>&1; then
    echo "SKIPPED: groff is not installed"
    exit 77
fi

failures=0
passed=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The page as a terminal shows it, without the hyphenation and adjustment
# that would break option names apart.
render() { groff -man -Tutf8 -P-cbou -rHY=0 -dAD=l "$1" 2>/dev/null | tr -s ' '; }

# The options ("--x") and words a usage text lists.
options_of() { grep -oE -- '--[a-z]+' | sort -u; }

check_page() {
    local page=$1 usage=$2
    local warnings
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [[ -n "$warnings" ]]; then
        fail "$(basename "$page") renders with warnings:"
        echo "$warnings"
        return
    fi
    local text option
    text=$(render "$page")
    for option in $(options_of <<<"$usage"); do
        grep -qF -- "$option" <<<"$text" || { fail "$(basename "$page") lacks $option"; return; }
    done
    passed=$((passed + 1))
}

game_help=$("$game" --help)
level_usage=$("$quill_level" --help)
levelgen_usage=$("$quill_levelgen" 2>&1 || true)
[[ -n "$(options_of <<<"$game_help")" ]] || fail "the game's --help lists no option"

check_page "$man_folder/quillandrine.6" "$game_help"
check_page "$man_folder/quill-level.1" "$level_usage"
check_page "$man_folder/quill-levelgen.1" "$levelgen_usage"
for word in check map; do
    # Without -q: grep leaving early would fail the pipe for a long page.
    render "$man_folder/quill-level.1" | grep -w -- "$word" >/dev/null || fail "quill-level.1 lacks the command $word"
done

echo "$passed passed, $failures failed"
((failures == 0))
