#!/usr/bin/env bash
# Runs the project as a person would: the editor with two Play-In-Editor instances. With a display
# the viewports open as real windows (close the last one to end); headless, a few frames are run and
# each viewport's last frame is written to Screenshots/. Extra arguments go to the host.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_BUILD_DIR:-$Root/build}"

bash "$Root/scripts/bootstrap.sh"
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$Build" --parallel "$(nproc)" --target TarnwickEditor

cd "$Root"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$Build/Binaries/TarnwickEditor" Tarnwick.uproject -PIE=2 -Window "$@"
fi
exec "$Build/Binaries/TarnwickEditor" Tarnwick.uproject -PIE=2 -Frames=60 -Screenshot="$Root/Screenshots" "$@"
