#!/usr/bin/env bash
# The test command with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer: its own
# build folder (build-asan unless TARNWICK_ASAN_BUILD_DIR says otherwise), the whole suite, and
# every sanitizer report stops the process it happens in, so the test fails.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TARNWICK_BUILD_DIR="${TARNWICK_ASAN_BUILD_DIR:-$Root/build-asan}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
exec bash "$Root/scripts/test.sh" -DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_BENCHMARKS=OFF
