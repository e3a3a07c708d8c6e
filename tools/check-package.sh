#!/usr/bin/env bash
# Checks a built package as Debian would, and fails on any finding: lintian
# (no error, no warning), desktop-file-validate on its desktop entry (no
# message at all), and the packaged game loading libedit as a shared library.
# Usage: tools/check-package.sh quillandrine_VERSION_ARCH.deb
set -euo pipefail

deb=${1:?usage: check-package.sh DEB}
here=$(cd "$(dirname "$0")" && pwd)
failed=0

echo "lintian $deb"
if ! lintian --fail-on error,warning --display-level '>=warning' "$deb"; then
    echo "FAIL: lintian reports errors or warnings" >&2
    failed=1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

entry=$unpacked/usr/share/applications/quillandrine.desktop
echo "desktop-file-validate ${entry#"$unpacked"}"
if [[ ! -f $entry ]]; then
    echo "FAIL: the package has no desktop entry" >&2
    failed=1
elif findings=$(desktop-file-validate "$entry" 2>&1) && [[ -z $findings ]]; then
    :
else
    echo "$findings"
    echo "FAIL: desktop-file-validate has findings" >&2
    failed=1
fi

echo "ldd /usr/games/quillandrine"
"$here/check-shared-libedit.sh" "$unpacked/usr/games/quillandrine" || failed=1

exit $failed
