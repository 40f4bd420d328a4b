#!/usr/bin/env bash
# The hardening run: builds everything under the sanitizers in build-fuzz/, runs every test
# there, then runs each fuzz target for FUZZ_SECONDS (default 15). Any sanitizer report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
"$root/scripts/build-sanitized.sh"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" \
  --timeout 600 --output-junit "$build/test-results.xml")
"$root/scripts/count-fixture-skips.sh" "$build/test-results.xml"
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-15}"
