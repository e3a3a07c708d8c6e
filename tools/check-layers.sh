#!/bin/bash
# Fails when a source folder includes a header of a folder above it, or of
# another folder on its own level. The layers, from the bottom:
#
#   files/                     file helpers that know nothing of the game
#   world/                     the records, the rules' names, the level loader
#   game/                      start-up, the main loop, the console, the parser
#   commands/  persistence/    the commands; Save, Load and the save file
#   tools/                     the level tools
#   bench/  fuzz/              benchmarks, fuzz targets
#   tests/                     everything may be tested
#
# Usage: check-layers.sh SOURCE_DIR
set -u

root=${1:?usage: check-layers.sh SOURCE_DIR}

declare -A rank=(
    [files]=0
    [world]=1
    [game]=2
    [commands]=3 [persistence]=3
    [tools]=4
    [bench]=5 [fuzz]=5
    [tests]=6
)

failed=0
for folder in "${!rank[@]}"; do
    [[ -d $root/$folder ]] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        [[ ${rest#*:} =~ \"([^\"]*)\" ]] || continue
        included=${BASH_REMATCH[1]}
        target=${included%%/*}
        [[ $included == */* && -n ${rank[$target]+set} ]] || continue
        if [[ $target != "$folder" ]] && ((rank[$target] >= rank[$folder])); then
            echo "${file#"$root"/}:$line: $folder/ includes $included, from a layer not below it"
            failed=1
        fi
    done < <(grep -rnE --include='*.cpp' --include='*.h' --include='*.in' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder")
done
exit $failed
