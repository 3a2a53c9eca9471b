#!/usr/bin/env bash
# Builds the libFuzzer targets (Tests/Fuzz) with clang and AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, then runs each for the given time.
#
#   bash scripts/fuzz.sh <seconds> [target ...]     (default: every target)
#
# TARNWICK_FUZZ_JOBS=N runs N targets at once (default 1). Each target's corpus grows in
# <build>/Corpus/<target> (seeded from Tests/Fuzz/Seeds/<target>); a finding is written to
# <build>/Findings/ and fails the run. The last line of each run says how many inputs it tried.
# libFuzzer's longest input is its corpus's longest, at least 4 KiB; the descriptor's is 256 KiB, so
# a value nested 100,000 arrays deep is in reach.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_FUZZ_BUILD_DIR:-$Root/build-fuzz}"
Seconds="${1:?usage: scripts/fuzz.sh <seconds> [target ...]}"
shift
Targets=("$@")
if [ ${#Targets[@]} -eq 0 ]; then
  Targets=(FuzzConfig FuzzFontEntries FuzzImGuiIni FuzzInputScript FuzzHostOptions FuzzProjectDescriptor FuzzImGuiInput FuzzImGuiRemoteMessage)
fi
Jobs="${TARNWICK_FUZZ_JOBS:-1}"

bash "$Root/scripts/bootstrap.sh" test
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTARNWICK_FUZZ=ON -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$Build" --parallel "$(nproc)" --target "${Targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$Build/Findings" "$Build/Logs"

RunOne() {
  local Target="$1"
  local Corpus="$Build/Corpus/$Target"
  mkdir -p "$Corpus"
  if [ -d "$Root/Tests/Fuzz/Seeds/$Target" ]; then
    cp -n "$Root/Tests/Fuzz/Seeds/$Target"/* "$Corpus"/ 2>/dev/null || true
  fi
  local Options=()
  if [ "$Target" = FuzzProjectDescriptor ]; then
    Options+=(-max_len=262144)
  fi
  # A scratch folder per run: the targets write their files under the temporary folder.
  local Status=0
  local Scratch
  Scratch="$(mktemp -d)"
  TMPDIR="$Scratch" "$Build/Binaries/$Target" "$Corpus" -max_total_time="$Seconds" -timeout=20 "${Options[@]}" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$Build/Findings/$Target-" \
    >"$Build/Logs/$Target.log" 2>&1 || Status=$?
  rm -rf "$Scratch"
  local Executions
  Executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$Build/Logs/$Target.log" | tail -n 1)
  if [ "$Status" -ne 0 ]; then
    echo "fuzz: $Target FAILED after ${Executions:-?} inputs (log: $Build/Logs/$Target.log)"
    tail -n 40 "$Build/Logs/$Target.log"
    return 1
  fi
  echo "fuzz: $Target ran ${Seconds} s, ${Executions:-?} inputs, no finding"
}

Failed=0
Running=0
for Target in "${Targets[@]}"; do
  RunOne "$Target" &
  Running=$((Running + 1))
  if [ "$Running" -ge "$Jobs" ]; then
    wait -n || Failed=1
    Running=$((Running - 1))
  fi
done
while [ "$Running" -gt 0 ]; do
  wait -n || Failed=1
  Running=$((Running - 1))
done
exit "$Failed"
