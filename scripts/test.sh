#!/usr/bin/env bash
# The project's test command: set up the machine for the tests (the bootstrap's test profile),
# configure, build with every core, run all tests.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
Build="${TARNWICK_BUILD_DIR:-$Root/build}"

bash "$Root/scripts/bootstrap.sh" test
cmake -S "$Root" -B "$Build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$Build" --parallel "$(nproc)"
# A build without GoogleTest has no tests: that is a failure here, not a pass.
cd "$Build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --no-tests=error
