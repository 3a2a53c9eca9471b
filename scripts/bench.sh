#!/usr/bin/env bash
# The project's benchmark command: set up the machine, build a release build if needed, run every
# benchmark program and print their figures against their goals as one table, also written to
# Saved/Benchmarks/report.md. Arguments go to every program (for example --benchmark_repetitions=20).
#
# Figures are ratios of paths measured side by side in one run, so a busy machine moves them less
# than absolute times; the table records how busy the machine was.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_BUILD_DIR:-$Root/build}"
Report="$Root/Saved/Benchmarks/report.md"
Programs=(DrawListConversionBenchmark FrameOverheadBenchmark HostFrameBenchmark SDLRendererBackendBenchmark)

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
