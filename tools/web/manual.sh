#!/usr/bin/env bash
# The player's part of the manual as HTML for the page's How to play panel:
# the briefing, playing in a browser, the first steps, the commands with
# their examples, combat, saving in a browser and the end of the mission,
# cut from docs/MANUAL.md by their headings and turned into HTML by
# cmark-gfm with its table extension (which leaves out any raw HTML). The
# parts written for the game outside a browser (starting it, saving to files)
# are left out. Each part taken is a third-level heading, under the panel's
# own, with its own parts under it. A part missing from the manual fails the
# build.
# Usage: tools/web/manual.sh MANUAL.md >manual.html
set -euo pipefail
manual=${1:?usage: manual.sh MANUAL.md}
part=$(mktemp)
trap 'rm -f "$part"' EXIT
awk '
    BEGIN {
        split("## Briefing|### Playing in a browser|### First steps|### Commands|### Combat|" \
              "### Saving and loading in a browser|### The end of the mission|### Tips", wanted, "|")
        for (i in wanted) keep[wanted[i]] = 1
    }
    /^```/ { fenced = !fenced }
    !fenced && /^#+ / {
        depth = index($0, " ") - 1
        if ($0 in keep) { taking = depth; found[$0] = 1 }
        else if (taking && depth <= taking) { taking = 0 }
        if (taking) {
            level = depth - taking + 3
            printf "%s%s\n", substr("######", 1, level), substr($0, depth + 1)
            next
        }
    }
    taking { print }
    END {
        for (heading in keep) {
            if (!found[heading]) { print "manual.sh: no \"" heading "\" in the manual" >"/dev/stderr"; exit 1 }
        }
    }
' "$manual" >"$part"
cmark-gfm --extension table "$part"
