#!/usr/bin/env bash
# Checks that a built game loads libedit as a shared library: ldd finds it,
# and the game takes the line editor's functions from it instead of holding
# their code itself (which Debian forbids: a fix to libedit would never reach
# the game). Used by `make test` on bin/quillandrine and by `make package` on
# the packaged game.
# Usage: tools/check-shared-libedit.sh GAME
set -euo pipefail

game=${1:?usage: check-shared-libedit.sh GAME}
[[ -x $game ]] || { echo "not a program: $game" >&2; exit 1; }

libraries=$(ldd "$game")
echo "$libraries"
if ! grep -Eq '^[[:space:]]*libedit\.so\.[0-9]+ => /[^ ]+ \(0x' <<<"$libraries"; then
    echo "FAIL: ldd does not show libedit loaded as a shared library by $game" >&2
    exit 1
fi
# The dynamic symbol table names the functions the game takes from shared
# libraries as undefined; linked in whole they would be defined in it.
symbols=$(nm -D "$game")
for function in el_init el_gets history_init; do
    if ! grep -Eq "^[[:space:]]+U ${function}(@|$)" <<<"$symbols"; then
        echo "FAIL: $game does not take $function from a shared library" >&2
        exit 1
    fi
done
echo "libedit is loaded as a shared library by $game"
