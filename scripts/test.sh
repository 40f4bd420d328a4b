#!/usr/bin/env bash
# Builds everything and runs every test; window tests run on the offscreen platform. Extra
# arguments configure a new build folder, as for scripts/build.sh. The run ends with a line
# counting the tests that skipped because the shared fixtures (files made by other projects,
# kept outside the repository) are absent, so a clone on its own says what it did not check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
cd "$build"
results=$build/test-results.xml
rm -f "$results"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 \
  --output-junit "$results" || status=$?
"$root/scripts/count-fixture-skips.sh" "$results"
exit "$status"
