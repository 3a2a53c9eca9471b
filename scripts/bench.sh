#!/usr/bin/env bash
# The project's benchmark command: set up the machine, build a release build if needed, run every
# benchmark program and print their figures against their goals as one table, also written to
# Saved/Benchmarks/report.md. Arguments go to every program (for example --benchmark_repetitions=20).
#
# Figures are ratios of paths measured side by side in one run, so a busy machine moves them less
# than absolute times; the table records how busy the machine was. Last, the demo in real windows on
# an X server of its own (Xvfb), paced and unpaced: its frame rate and CPU time per second; and the
# remote view's bytes a second, click latency, memory per viewer and time per frame (on the loopback).
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_BUILD_DIR:-$Root/build}"
Report="$Root/Saved/Benchmarks/report.md"
Programs=(DrawListConversionBenchmark FontAtlasBenchmark FrameOverheadBenchmark HostFrameBenchmark SDLRendererBackendBenchmark)

bash "$Root/scripts/bootstrap.sh" test
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_BUILD_BENCHMARKS=ON >/dev/null
Targets=()
for Program in "${Programs[@]}"; do
  # Game builds have no Play-In-Editor, so no host benchmark.
  if cmake --build "$Build" --target help | grep -q "^$Program:"; then
    Targets+=("$Program")
  fi
done
cmake --build "$Build" --parallel "$(nproc)" --target "${Targets[@]}"

mkdir -p "$(dirname "$Report")"
LoadBefore="$(cut -d' ' -f1-3 /proc/loadavg)"
Figures="$(mktemp)"
trap 'rm -f "$Figures"' EXIT
Status=0
for Program in "${Targets[@]}"; do
  echo "== $Program" >&2
  # The programs write their ini files and logs under the project's Saved folder.
  if ! (cd "$Root" && "$Build/Binaries/$Program" "$@") | tee /dev/stderr | grep -o 'figure | .*' >>"$Figures"; then
    echo "$Program failed" >&2
    Status=1
  fi
done

# A paced window run of the demo (-Window -PIE=2) under an X server of its own: its frame rate and
# the CPU time it takes per second, beside the same run without a cap (-MaxFPS=0). Each is taken
# from two runs of different lengths, so that start-up and shutdown cancel out.
window_run() { # frames, extra options -> "wall user system" in seconds
  local Frames="$1"
  shift
  local TIMEFORMAT='%3R %3U %3S'
  { time (cd "$Root" && DISPLAY=":$Display" "$Build/Binaries/TarnwickEditor" Tarnwick.uproject -PIE=2 -Window \
      "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput" -Frames="$Frames" "$@" >/dev/null 2>&1); } 2>&1
}
window_figures() { # name, extra options
  local Name="$1" Short Long
  shift
  echo "== window run: $Name" >&2
  Short="$(window_run 60 "$@")"
  Long="$(window_run 360 "$@")"
  echo "   60 frames: $Short; 360 frames: $Long (wall, user, system seconds)" >&2
  awk -v Name="$Name" -v Short="$Short" -v Long="$Long" -v Paced="$([ "$Name" = paced ] && echo 1 || echo 0)" 'BEGIN {
    split(Short, A, " "); split(Long, B, " ")
    Wall = B[1] - A[1]
    if (Wall <= 0) { print "figure | " Name " window run | not measured: no time between the runs | - | MISSED"; exit }
    Rate = 300 / Wall; Cpu = (B[2] + B[3] - A[2] - A[3]) / Wall
    if (Paced) {
      printf "figure | -Window -PIE=2 demo under Xvfb, paced (t.MaxFPS 60): frames a second | %.1f | 57 to 61 | %s\n", Rate, (Rate >= 57 && Rate <= 61) ? "met" : "MISSED"
      printf "figure | -Window -PIE=2 demo under Xvfb, paced: CPU seconds per second | %.2f | (for the record) | -\n", Cpu
    } else {
      printf "figure | -Window -PIE=2 demo under Xvfb, -MaxFPS=0: frames a second | %.1f | (for the record) | -\n", Rate
      printf "figure | -Window -PIE=2 demo under Xvfb, -MaxFPS=0: CPU seconds per second | %.2f | (for the record) | -\n", Cpu
    }
  }'
}
if [[ " ${Targets[*]} " == *" HostFrameBenchmark "* ]] && command -v Xvfb >/dev/null; then
  cmake --build "$Build" --parallel "$(nproc)" --target TarnwickEditor ImGui Tarnwick >/dev/null
  DisplayFile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$DisplayFile" 2>/dev/null &
  XvfbPid=$!
  trap 'rm -f "$Figures" "$DisplayFile"; kill "$XvfbPid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$DisplayFile" ] && break; sleep 0.1; done
  Display="$(head -n1 "$DisplayFile")"
  if [ -n "$Display" ]; then
    window_figures paced | tee /dev/stderr >>"$Figures"
    window_figures unpaced -MaxFPS=0 | tee /dev/stderr >>"$Figures"
  else
    echo "figure | -Window -PIE=2 demo under Xvfb | not measured: Xvfb did not start | - | MISSED" >>"$Figures"
  fi
  kill "$XvfbPid" 2>/dev/null || true
  wait "$XvfbPid" 2>/dev/null || true
fi

# The sections-open frame at 8 rasterising threads on a set of 8 cores (the first 8 of those this
# script may use), quiet and with one busy thread pinned to one of the 8 cores (the load a person's
# other program puts on a core). The figure names the load average during each run.
Cores="$(taskset -pc $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' | awk -F- '{ if ($2 == "") print $1; else for (C = $1; C <= $2; ++C) print C }' | head -n 8 | paste -sd, -)"
if [ -n "$Cores" ] && [[ " ${Targets[*]} " == *" SDLRendererBackendBenchmark "* ]]; then
  frame_ms() { # -> median wall milliseconds of the sections-open frame at 8 threads
    (cd "$Root" && taskset -c "$Cores" "$Build/Binaries/SDLRendererBackendBenchmark" --benchmark_filter='BM_PluginPath/SectionsOpen/8/' \
      --benchmark_repetitions=5 --benchmark_min_time=0.3 2>/dev/null) | sed 's/\x1b\[[0-9;]*m//g' | awk '/_median/ { print $2; exit }'
  }
  Quiet="$(frame_ms)"
  QuietLoad="$(cut -d' ' -f1 /proc/loadavg)"
  BusyCore="${Cores%%,*}"
  taskset -c "$BusyCore" sh -c 'while :; do :; done' &
  BusyPid=$!
  Loaded="$(frame_ms)"
  LoadedLoad="$(cut -d' ' -f1 /proc/loadavg)"
  kill "$BusyPid" 2>/dev/null || true
  wait "$BusyPid" 2>/dev/null || true
  awk -v Quiet="$Quiet" -v Loaded="$Loaded" -v QL="$QuietLoad" -v LL="$LoadedLoad" -v Busy="$BusyCore" 'BEGIN {
    if (Quiet <= 0 || Loaded <= 0) { print "figure | sections-open frame at 8 raster threads under load | not measured | at most 1.50 | MISSED"; exit }
    Ratio = Loaded / Quiet
    printf "figure | sections-open frame at 8 raster threads, a busy thread pinned to core %s / quiet (load %s / %s) | %.2f (%.2f ms / %.2f ms) | at most 1.50 | %s\n", Busy, LL, QL, Ratio, Loaded, Quiet, Ratio <= 1.5 ? "met" : "MISSED"
  }' | tee /dev/stderr >>"$Figures"

fi

# The remote view on the loopback (editor builds: it needs Play-In-Editor).
if [[ " ${Targets[*]} " == *" HostFrameBenchmark "* ]]; then
  cmake --build "$Build" --parallel "$(nproc)" --target TarnwickEditor ImGui ImGuiRemote Tarnwick >/dev/null
  echo "== remote view" >&2
  if ! /usr/bin/python3 "$Root/Benchmarks/RemoteView/RemoteViewBench.py" "$Build/Binaries/TarnwickEditor" "$Root" | tee /dev/stderr | grep -o 'figure | .*' >>"$Figures"; then
    echo "remote view measurement failed" >&2
    Status=1
  fi
fi

LoadAfter="$(cut -d' ' -f1-3 /proc/loadavg)"

{
  echo "# Benchmarks"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average before $LoadBefore, after $LoadAfter; $(git -C "$Root" rev-parse --short HEAD 2>/dev/null || echo 'no git')."
  echo
  echo "| Figure | Measured | Goal | |"
  echo "|---|---|---|---|"
  sed -e 's/^figure | /| /' -e 's/$/ |/' "$Figures"
} >"$Report"
cat "$Report"
echo
echo "Written to $Report; goals missed: $(grep -c '| MISSED |' "$Report" || true)"
exit "$Status"
