#!/usr/bin/env bash
# Brings a fresh machine to the point where the project builds: Debian packages, then the Dear ImGui
# sources from Debian's source package. Idempotent: it prints one line for each step that has work
# to do, and nothing when everything is already there.
#
#   bash scripts/bootstrap.sh [demo|test]
#
# demo (the default): what the build of the engine, the plugin, the game's modules and the host
# needs, which is all that scripts/demo.sh runs, and the fonts the project's Config/DefaultImGui.ini
# names (DejaVu, the Font Awesome icons and the CJK font). test: also what the tests, the
# benchmarks and the fuzzers need (GoogleTest, Google Benchmark, clang with libFuzzer, an X server
# with xdotool and xwd for the test that drives a real window).
set -euo pipefail

Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Deps="$Root/.deps"
Profile="${1:-demo}"

DemoPackages=(cmake g++ ninja-build pkg-config libsdl2-dev libstb-dev fonts-dejavu-core fonts-font-awesome fonts-wqy-microhei
              nlohmann-json3-dev xz-utils libcivetweb-dev zlib1g-dev)
TestPackages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps clang libclang-rt-dev chromium python3-websocket)
case "$Profile" in
  demo) Packages=("${DemoPackages[@]}") ;;
  test) Packages=("${DemoPackages[@]}" "${TestPackages[@]}") ;;
  *) echo "bootstrap: unknown profile '$Profile' (demo or test)" >&2; exit 2 ;;
esac

ImGuiVersion="1.86"
ImGuiSourceVersion="1.86+ds-1"
ImGuiDir="$Deps/imgui-$ImGuiVersion"

missing=()
for p in "${Packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bootstrap: missing packages for the $Profile profile; run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "bootstrap: installing ${#missing[@]} Debian packages for the $Profile profile: ${missing[*]}"
  apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

[ -f "$ImGuiDir/imgui.h" ] && exit 0
echo "bootstrap: fetching Dear ImGui $ImGuiVersion from Debian's source package into ${ImGuiDir#"$Root"/}"

# The source package comes from the same archives and suites as the machine's binary packages. The
# lists are written into a folder of our own, so the machine's apt configuration stays untouched.
Apt="$Deps/apt"
rm -rf "$Apt"
mkdir -p "$Apt/parts" "$Apt/lists/partial" "$Apt/download"

for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$Apt/parts/machine-src.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas: keep those that carry binary packages and ask for their sources instead.
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
    > "$Apt/parts/$(basename "$f")"
done

AptOptions=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$Apt/parts"
            -o "Dir::State::Lists=$Apt/lists" -o "APT::Sandbox::User=root" -qq)
apt-get "${AptOptions[@]}" update >/dev/null
(cd "$Apt/download" && apt-get "${AptOptions[@]}" source --download-only "imgui=$ImGuiSourceVersion" >/dev/null)

# apt has checked the archive's signature and the files' checksums against the signed .dsc.
Orig=$(ls "$Apt/download"/imgui_*.orig.tar.* | head -n 1)
Unpack="$Deps/imgui-unpack"
rm -rf "$Unpack" && mkdir -p "$Unpack"
tar -xf "$Orig" -C "$Unpack"
Top=$(find "$Unpack" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -f "$Top/imgui.h" ] || { echo "bootstrap: imgui.h not found in $Orig"; exit 1; }
rm -rf "$ImGuiDir"
mv "$Top" "$ImGuiDir"
rm -rf "$Unpack" "$Apt"
