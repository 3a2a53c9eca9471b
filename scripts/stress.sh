#!/usr/bin/env bash
# The stress run: 10,000 frames of random input across an editor with four Play-In-Editor
# instances, input mode on and the demo windows open, the session ending and starting again and
# the plugin reloaded every 1,000 frames. It prints the resident memory every 1,000 frames and
# fails when memory grows after the warm-up, a binding made before the first reload is no longer
# called, or the process crashes.
#
#   bash scripts/stress.sh [options of ImGuiStressRun]       (e.g. -Seed=7 -Script=stress.input)
#
# TARNWICK_STRESS_SANITIZED=1 runs it on the sanitizer build (build-asan) instead, where any
# report ends the run. Resident memory there also holds the sanitizer's quarantine of freed blocks
# (up to 256 MB) and its shadow of everything, so it gets a wide allowance; the heap in use, from
# the sanitizer's allocator, is judged as in the normal build.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Jobs="$(nproc)"
[ "$Jobs" -gt 8 ] && Jobs=8

if [ "${TARNWICK_STRESS_SANITIZED:-0}" = 1 ]; then
  Build="${TARNWICK_ASAN_BUILD_DIR:-$Root/build-asan}"
  Configure=(-DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_BENCHMARKS=OFF)
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  Allowance=(-MaxGrowthMB=512)
else
  Build="${TARNWICK_BUILD_DIR:-$Root/build}"
  Configure=()
  Allowance=()
fi

bash "$Root/scripts/bootstrap.sh" test
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${Configure[@]}" >/dev/null
cmake --build "$Build" --parallel "$Jobs" --target ImGuiStressRun

cd "$Root"
export TARNWICK_BINARIES_DIR="$Build/Binaries"
exec "$Build/Binaries/ImGuiStressRun" -Frames=10000 -ReloadEvery=1000 -Checkpoint=1000 -WarmUp=2000 "${Allowance[@]}" "$@"
