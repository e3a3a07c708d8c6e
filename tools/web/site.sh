#!/usr/bin/env bash
# Puts the web edition's site together: the page's files and the engine in
# SITE, and the same as a zip with index.html at its root, for a games site.
# Usage: tools/web/site.sh ENGINE_JS SITE ZIP
set -euo pipefail
engine=$1 site=$2 zip=$(realpath -m "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$site" && mkdir -p "$site"
cp "$root"/web/style.css "$site"/
cp "$root"/cmake/package/quillandrine.svg "$site/icon.svg"
# The How to play panel: the player's part of the manual, made into the page.
manual=$(mktemp)
trap 'rm -f "$manual"' EXIT
"$root"/tools/web/manual.sh "$root"/docs/MANUAL.md >"$manual"
sed -e "/@QUILL_MANUAL@/{r $manual" -e 'd}' "$root/web/index.html" >"$site/index.html"
cp "$engine" "$site/quill.js"
# The page's modules (web/src) in one classic script, so that the site also
# plays from file://, where the browser refuses modules. The resume record
# names the build it was made by; a record from another build is not replayed.
build=$(cat "$engine" "$root"/web/src/*.js | sha256sum | cut -c1-16)
esbuild "$root/web/src/main.js" --bundle --format=iife --target=es2020 --log-level=warning \
    --define:QUILL_BUILD="\"$build\"" --outfile="$site/page.js"
rm -f "$zip"
(cd "$site" && zip -q -X -r "$zip" .)
echo "web edition: $site/index.html and $zip"
