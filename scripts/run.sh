#!/usr/bin/env bash
# Installs what is needed, builds, delivers an empty price.mdb beside the program when none is
# there, and starts kvrdesk.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting kvrdesk on a virtual display (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/bin/kvrdesk"
fi
exec "$here/build/bin/kvrdesk"
