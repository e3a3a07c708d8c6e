#!/usr/bin/env bash
# Writes the generated stations of the level target's seed corpus,
# fuzz/corpus/level/generated/rooms-N-seed-S.xml, with bin/quill-levelgen N S
# (build it first: `make`). A test (levelgen.cli_and_generated_seeds) fails
# when a file there is no longer what the generator makes; run this again then.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=fuzz/corpus/level/generated
mkdir -p "$folder"
rm -f "$folder"/rooms-*-seed-*.xml
for size in "8 2" "12 3" "30 4" "60 5"; do
    read -r rooms seed <<<"$size"
    bin/quill-levelgen "$rooms" "$seed" >"$folder/rooms-$rooms-seed-$seed.xml"
done
