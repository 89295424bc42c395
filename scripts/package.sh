#!/usr/bin/env bash
# Makes the Debian package a user installs: a Release build without sanitizers or tests in its
# own folder (default: build-package), then `cpack -G DEB`. The package is written into the
# second argument's folder (default: the build folder) and its path printed last.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-package}
case "$dir" in /*) ;; *) dir="$here/$dir" ;; esac
out=${2:-$dir}
# ccache finds the same compilations again whichever checkout or folder they come from.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$here")}
args=(-DCMAKE_BUILD_TYPE=Release -DKVR_SANITIZE=OFF -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF -DKVR_PCH=ON)
# The generator is chosen once, when the folder is first configured.
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then args+=(-G Ninja); fi
cmake -S "$here" -B "$dir" "${args[@]}" >&2
nice cmake --build "$dir" -j"$(nproc)" >&2
mkdir -p "$out"
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$out" >&2
ls -t "$out"/kvrdesk_*.deb | head -n1
