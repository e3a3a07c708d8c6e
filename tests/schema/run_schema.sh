#!/usr/bin/env bash
# Validates level files against docs/level.xsd with xmllint: the shipped
# station and every fixture level the game accepts must pass; levels with
# the mistakes the schema is there to catch must not. A level that names the
# schema in xsi:noNamespaceSchemaLocation, as LEVELS.md shows, must still be
# one the game accepts.
#
# Usage: run_schema.sh QUILL_LEVEL SCHEMA STATION FIXTURE_FOLDER...
# Exit status 77 (skipped) only where xmllint is missing.
set -euo pipefail

quill_level=$1
schema=$2
station=$3
shift 3

if ! command -v xmllint >/dev/null 2>&1; then
    echo "SKIPPED: xmllint is not installed (tools/install-deps.sh test installs it)"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillandrine-schema.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
validates() { xmllint --noout --schema "$schema" "$1" >"$work/xmllint.out" 2>&1; }

expect_valid() {
    if validates "$1"; then
        passed=$((passed + 1))
    else
        fail "$1 does not validate:"
        cat "$work/xmllint.out"
    fi
}

# Levels that are not text in UTF-8, or hold control characters, on purpose,
# are no XML for xmllint.
hostile=(hostile.xml terminal_escapes.xml)
is_hostile() {
    local name
    for name in "${hostile[@]}"; do
        [[ "$(basename "$1")" == "$name" ]] && return 0
    done
    return 1
}

expect_valid "$station"
for folder in "$@"; do
    for level in "$folder"/*.xml; do
        if is_hostile "$level" || ! "$quill_level" map "$level" >/dev/null 2>&1; then
            continue
        fi
        expect_valid "$level"
    done
done

# A small good level; each case below spoils it in one place.
good='<level>
  <pickables>
    <pickable type="weapon"><name>Pulse Rifle</name><damage>25</damage></pickable>
  </pickables>
  <specials><special><name>Left Thruster</name><description>A console.</description></special></specials>
  <friendlies>
    <friendly><name>Ambro</name><reward>Pulse Rifle</reward><dialog>Hi.</dialog><description>A man.</description></friendly>
  </friendlies>
  <rooms>
    <room name="Bay">
      <startRoom/>
      <description>The bay.</description>
      <action>You land.</action>
      <locked>No</locked>
      <pickables><object name="Pulse Rifle">1</object></pickables>
      <special>Left Thruster</special>
      <enemies><enemy type="Android">2</enemy></enemies>
      <waypoint><room direction="North">Hall</room><room direction="South"/></waypoint>
      <friendlies><friendly name="Ambro"/></friendlies>
    </room>
    <room name="Hall"><description>A hall.</description><action>Dust.</action><locked>Yes</locked><keycard>Pulse Rifle</keycard></room>
  </rooms>
</level>'

echo "$good" >"$work/good.xml"
expect_valid "$work/good.xml"
"$quill_level" map "$work/good.xml" >/dev/null || fail "the game refuses the good level"

# Each case: what is wrong, the text replaced in the good level, its replacement.
cases=(
    "no <action> in a room|<action>Dust.</action>|"
    "an empty room name|name=\"Hall\"|name=\"\""
    "a name of blanks only|<name>Ambro</name>|<name>  </name>"
    "a robot kind the game lacks|type=\"Android\"|type=\"Terminator\""
    "a damage that is no number|<damage>25</damage>|<damage>lots</damage>"
    "a damage past the 32-bit range|<damage>25</damage>|<damage>2147483648</damage>"
    "more than 1000 robots of a kind|>2</enemy>|>1001</enemy>"
    "a count that is no number|>1</object>|>one</object>"
    "an item without a type|<pickable type=\"weapon\">|<pickable>"
    "a way without a direction|<room direction=\"South\"/>|<room/>"
    "a character without his dialog|<dialog>Hi.</dialog>|"
    "a console without its description|<description>A console.</description>|"
    "an element the game does not know|<startRoom/>|<startroom/>"
    "two descriptions in a room|<description>The bay.</description>|<description>The bay.</description><description>Again.</description>"
    "a second item catalogue|<specials>|<pickables/><specials>"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what from to <<<"$case"
    spoiled=${good/"$from"/"$to"}
    [[ "$spoiled" != "$good" ]] || { fail "the case '$what' changes nothing"; continue; }
    echo "$spoiled" >"$work/spoiled.xml"
    if validates "$work/spoiled.xml"; then
        fail "$what: the schema lets it through"
    elif ! grep -q "Schemas validity error" "$work/xmllint.out"; then
        fail "$what: refused, but not by the schema:"
        cat "$work/xmllint.out"
    else
        passed=$((passed + 1))
    fi
done

# The schema named in the level, as an editor reads it: the game still plays it.
sed '0,/<level>/s||<level xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="'"$schema"'">|' \
    "$work/good.xml" >"$work/named.xml"
grep -q noNamespaceSchemaLocation "$work/named.xml" || fail "the schema location was not written"
expect_valid "$work/named.xml"
"$quill_level" map "$work/named.xml" >/dev/null || fail "the game refuses a level that names its schema"

echo "$passed passed, $failures failed"
((failures == 0))
