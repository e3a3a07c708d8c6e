#!/usr/bin/env bash
# The web edition's browser tests (tests/web/*.test.mjs), after ESLint over
# the page's modules (tools/web/lint.sh): Playwright
# from npm drives Debian's Chromium; the native game in bin/ gives the
# expected transcripts. Screenshots are left in WEB_DIR/screenshots.
# Usage: tools/web/browser-tests.sh WEB_DIR
set -euo pipefail
web_dir=$(realpath -m "${1:?usage: browser-tests.sh WEB_DIR}")
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root/tests/web"
# The versions in package-lock.json, never a browser download of their own.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error </dev/null
# Each of them must run on this Node.js and on the oldest one we support.
node "$root/tools/web/check-engines.mjs" . </dev/null
node --test --test-reporter=spec engines.test.mjs replay.test.mjs </dev/null
"$root/tools/web/lint.sh"
QUILL_SITE="$web_dir/site" QUILL_GAME="$root/bin/quillandrine" QUILL_OUTPUT="$web_dir/screenshots" \
    node --test --test-concurrency=1 --test-reporter=spec browser.test.mjs keeping.test.mjs updates.test.mjs undo.test.mjs phone.test.mjs reading.test.mjs offline.test.mjs sharing.test.mjs stations.test.mjs </dev/null
echo "screenshots: $web_dir/screenshots"
