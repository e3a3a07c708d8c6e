#!/usr/bin/env bash
# Installs the Debian packages a build needs, skipping those already present.
# Usage: tools/install-deps.sh [build|test|bench|sanitize|map|package|web]...
set -euo pipefail

declare -A groups=(
    [build]="cmake ninja-build g++ make pkg-config libtinyxml2-dev libedit-dev"
    [test]="libgtest-dev libgmock-dev libbenchmark-dev valgrind tmux libxml2-utils groff-base graphviz"
    [bench]="libbenchmark-dev"
    [sanitize]="clang libclang-rt-14-dev"
    [map]="graphviz"
    [package]="dpkg-dev file gzip lintian desktop-file-utils"
    # The web edition: Emscripten, apt-get source for tinyxml2, the zip for a
    # games site, cmark for the manual in the page, node and npm for its
    # tests, Chromium that they drive.
    [web]="emscripten cmark dpkg-dev zip nodejs npm chromium"
)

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

[[ ${#wanted[@]} -eq 0 ]] && exit 0

echo "Installing: ${wanted[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq </dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${wanted[@]}" </dev/null
