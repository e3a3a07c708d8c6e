#!/usr/bin/env bash
# Puts the web edition's site together: the page's files and the engine in
# SITE, and the same as a zip with index.html at its root, for a games site.
# Usage: tools/web/site.sh ENGINE_JS SITE ZIP
set -euo pipefail
engine=$1 site=$2 zip=$(realpath -m "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$site" && mkdir -p "$site"
# The build: what the site is made of. The resume record names the build it
# was made by, the service worker keeps each build's files in a cache of its
# own, and the page names its files with it, so that a page of a new build
# never gets an older build's files.
build=$(cat "$engine" "$root"/web/src/*.js "$root"/web/index.html "$root"/web/style.css \
    "$root"/web/sw.js "$root"/web/manifest.webmanifest "$root"/docs/MANUAL.md \
    "$root"/cmake/package/quillandrine.svg "$0" | sha256sum | cut -c1-16)
cp "$root"/web/style.css "$site"/
cp "$root"/web/manifest.webmanifest "$site"/
cp "$root"/cmake/package/quillandrine.svg "$site/icon.svg"
# The icon an installed app needs, besides the drawing: a PNG of 192 pixels.
rsvg-convert -w 192 -h 192 "$root"/cmake/package/quillandrine.svg -o "$site/icon-192.png"
# The How to play panel: the player's part of the manual, made into the page.
manual=$(mktemp)
trap 'rm -f "$manual"' EXIT
"$root"/tools/web/manual.sh "$root"/docs/MANUAL.md >"$manual"
sed -e "/@QUILL_MANUAL@/{r $manual" -e 'd}' \
    -e "s/\(src\|href\)=\"\(quill\.js\|page\.js\|style\.css\)\"/\1=\"\2?v=$build\"/" \
    "$root/web/index.html" >"$site/index.html"
cp "$engine" "$site/quill.js"
# The page's modules (web/src) in one classic script, so that the site also
# plays from file://, where the browser refuses modules.
esbuild "$root/web/src/main.js" --bundle --minify --format=iife --target=es2020 --log-level=warning \
    --define:QUILL_BUILD="\"$build\"" --outfile="$site/page.js"
# The worker caches the page's files of this build (its own file aside).
files="'index.html', 'style.css?v=$build', 'quill.js?v=$build', 'page.js?v=$build', 'icon.svg', 'icon-192.png', 'manifest.webmanifest'"
sed -e "s/@QUILL_BUILD@/$build/" -e "s/\['@QUILL_FILES@'\]/[$files]/" "$root/web/sw.js" >"$site/sw.js"
for file in index.html style.css quill.js page.js icon.svg icon-192.png manifest.webmanifest sw.js; do
    [[ -f "$site/$file" ]] || { echo "site.sh: $site/$file is missing" >&2; exit 1; }
done
for file in "$site"/*; do
    name=$(basename "$file")
    [[ "$name" == sw.js || "$files" == *"'$name"* ]] || { echo "site.sh: the worker does not cache $name" >&2; exit 1; }
done
grep -q "page.js?v=$build" "$site/index.html" || { echo "site.sh: index.html does not name page.js of this build" >&2; exit 1; }
rm -f "$zip"
(cd "$site" && zip -q -X -r "$zip" .)
echo "web edition: $site/index.html and $zip"
