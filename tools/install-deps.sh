#!/usr/bin/env bash
# Installs the Debian packages a build needs, skipping those already present.
# Usage: tools/install-deps.sh [build|test|bench|sanitize|map|package|web]...
set -euo pipefail

declare -A groups=(
    [build]="cmake ninja-build g++ make pkg-config libtinyxml2-dev libedit-dev"
    [test]="libgtest-dev libgmock-dev libbenchmark-dev valgrind tmux libxml2-utils groff-base graphviz"
    [bench]="libbenchmark-dev graphviz"
    [sanitize]="clang libclang-rt-14-dev"
    [map]="graphviz"
    [package]="dpkg-dev file gzip lintian desktop-file-utils"
    # The web edition: Emscripten, apt-get source for tinyxml2, the zip for a
    # games site, esbuild that bundles the page, cmark-gfm for the manual in it,
    # node and npm for its tests, Chromium that they drive, rsvg-convert that
    # draws the icon in the sizes an installed app needs.
    [web]="emscripten esbuild cmark-gfm dpkg-dev zip nodejs npm chromium librsvg2-bin"
)
# The oldest Node.js the web tests run on: Debian 12's (18.19). tests/web/package.json
# states the same in its engines range, and its packages are held to it; ESLint
# needs 18.18.
node_needed=(18 18)

# Fails, saying what to do, when the machine's node is older than we support.
check_node() {
    local version
    version=$(node --version 2>/dev/null) || version=none
    local major minor rest=${version#v}
    major=${rest%%.*}
    rest=${rest#*.}
    minor=${rest%%.*}
    if [[ ! "$major" =~ ^[0-9]+$ || ! "$minor" =~ ^[0-9]+$ ]] || ((major < node_needed[0] ||
        (major == node_needed[0] && minor < node_needed[1]))); then
        echo "The web edition's tests need Node.js ${node_needed[0]}.${node_needed[1]} or later, but node --version says: $version." >&2
        echo "Debian 12's nodejs package is recent enough; remove or update the Node.js that comes first in PATH." >&2
        exit 1
    fi
}

wanted=()
for group in "${@:-build}"; do
    [[ -n "${groups[$group]+x}" ]] || { echo "unknown package group: $group" >&2; exit 2; }
    for package in ${groups[$group]}; do
        # Node.js from elsewhere brings its own npm, which Debian's would conflict with.
        [[ "$package" == npm ]] && command -v npm >/dev/null && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            wanted+=("$package")
        fi
    done
done

if [[ ${#wanted[@]} -gt 0 ]]; then
    echo "Installing: ${wanted[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq </dev/null
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${wanted[@]}" </dev/null
fi

[[ " $* " == *" web "* ]] && check_node
exit 0
