#!/usr/bin/env bash
# The player's part of the manual as HTML for the page's How to play panel:
# each station's briefing, then playing in a browser, the first steps, the
# commands with their examples, combat, saving in a browser and the end of
# the mission, cut from docs/MANUAL.md by their headings and turned into HTML
# by cmark-gfm with its table extension (which leaves out any raw HTML). The
# parts written for the game outside a browser (starting it, saving to files)
# are left out. Each part taken is a third-level heading, under the panel's
# own, with its own parts under it. Each briefing is in a block named by its
# station (game/Stations.h), which the page shows while that station is
# played. A part missing from the manual fails the build.
# Usage: tools/web/manual.sh MANUAL.md >manual.html
set -euo pipefail
manual=${1:?usage: manual.sh MANUAL.md}

# parts "HEADING|HEADING..." [STOP]: the manual's parts under those headings,
# a part ending early at the heading STOP.
parts() {
    awk -v wanted="$1" -v stop="${2:-}" '
        BEGIN {
            split(wanted, list, "|")
            for (i in list) keep[list[i]] = 1
        }
        /^```/ { fenced = !fenced }
        !fenced && /^#+ / {
            depth = index($0, " ") - 1
            if ($0 in keep) { taking = depth; found[$0] = 1 }
            else if ($0 == stop || (taking && depth <= taking)) { taking = 0 }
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
    ' "$manual"
}

html() {
    cmark-gfm --extension table
}

# briefing STATION SHOWN|hidden HEADING [STOP]
briefing() {
    local text
    text=$(parts "$3" "${4:-}")
    printf '<div class="briefing" data-station="%s"%s>\n' "$1" "$([[ $2 == hidden ]] && echo ' hidden')"
    html <<<"$text"
    printf '</div>\n'
}

briefing newdawn shown "## Briefing"
briefing halcyon hidden "## Briefing for the Halcyon Forge" "### Map of the Halcyon Forge"
text=$(parts "### Playing in a browser|### First steps|### Commands|### Combat|### Saving and loading in a browser|### The end of the mission|### Tips")
html <<<"$text"
