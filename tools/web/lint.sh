#!/usr/bin/env bash
# ESLint over the page's modules, its service worker and the web tests (tests/web/eslint.config.mjs):
# above all, no import circle in web/src. Installs the tests' npm packages
# (package-lock.json) when they are not there yet.
# Usage: tools/web/lint.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ ! -x "$root/tests/web/node_modules/.bin/eslint" ]]; then
    (cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error </dev/null)
fi
cd "$root"
tests/web/node_modules/.bin/eslint --max-warnings=0 --config tests/web/eslint.config.mjs \
    web/src web/sw.js tests/web/*.mjs tools/web/*.mjs </dev/null
echo "eslint: web/src, web/sw.js, tests/web and tools/web are clean"
