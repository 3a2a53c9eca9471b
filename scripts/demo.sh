#!/usr/bin/env bash
# Runs the project as a person would: the editor with two Play-In-Editor instances, Dear ImGui's
# demo controls switched on ("ImGui.ToggleDemo") and input mode on ("ImGui.ToggleInput").
#
# With a display the viewports open as real windows for a person to use (close the last one to
# end). Headless, scripts/demo.input plays a person's part: it opens the demo window in both
# viewports, drags windows and opens a few sections; each viewport's last frame is written to
# Screenshots/. The script names the items it clicks by their windows and labels, so it does the
# same from any layout the contexts saved in earlier runs (Saved/ImGui is kept); from an empty
# Saved/ it makes the README's picture. Extra arguments go to the host.
#
# The set-up installs only what the build and the demo need (the bootstrap's demo profile); the
# build makes the host and everything it loads: the engine, the plugin and every module that
# Tarnwick.uproject lists.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_BUILD_DIR:-$Root/build}"
Shots="$Root/Screenshots"

bash "$Root/scripts/bootstrap.sh" demo
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$Build" --parallel "$(nproc)" --target TarnwickEditor

cd "$Root"
Host=("$Build/Binaries/TarnwickEditor" Tarnwick.uproject -PIE=2 "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${Host[@]}" -Window "$@"
fi
"${Host[@]}" -Input="$Root/scripts/demo.input" -Screenshot="$Shots" "$@"
echo "demo: the viewports' last frames are $Shots/PIEContext0.png and $Shots/PIEContext1.png"
