#!/usr/bin/env bash
# Builds tinyxml2 for WebAssembly from Debian's own source package, into
# OUT/include and OUT/lib. The deb-src lines reuse the URIs, suites and keys of
# the machine's own apt sources; apt reads them, and keeps its lists, in a
# folder under OUT, so the machine's configuration is left as it is.
# Usage: tools/web/tinyxml2.sh OUT
set -euo pipefail
out=$(realpath -m "${1:?usage: tinyxml2.sh OUT}")
[[ -f "$out/lib/libtinyxml2.a" && -f "$out/include/tinyxml2.h" ]] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$out/src"

# One deb-src line for each Debian suite and component the machine installs from,
# with the key the machine trusts for it.
: >"$apt_dir/sources.list"
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(TARGET_OF)' \
        'Created-By: Packages' 2>/dev/null | sort -u |
    while read -r uri suite component kind; do
        [[ "$kind" == deb ]] || continue
        echo "deb-src $uri $suite $component"
    done | sort -u >"$apt_dir/sources.list"
[[ -s "$apt_dir/sources.list" ]] || { echo "tinyxml2.sh: no apt sources to take deb-src from" >&2; exit 1; }

apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" update -qq </dev/null
rm -rf "$out/src" && mkdir -p "$out/src"
(cd "$out/src" && apt-get "${apt_options[@]}" source -qq tinyxml2 </dev/null)
source_dir=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'tinyxml2-*' | head -n 1)
[[ -f "$source_dir/tinyxml2.cpp" ]] || { echo "tinyxml2.sh: no tinyxml2.cpp in the source package" >&2; exit 1; }

mkdir -p "$out/include" "$out/lib"
em++ -O2 -std=c++17 -c "$source_dir/tinyxml2.cpp" -o "$out/src/tinyxml2.o"
emar rcs "$out/lib/libtinyxml2.a" "$out/src/tinyxml2.o"
cp "$source_dir/tinyxml2.h" "$out/include/"
echo "tinyxml2 $(basename "$source_dir") built for WebAssembly in $out"
