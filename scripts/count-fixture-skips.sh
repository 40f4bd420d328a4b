#!/usr/bin/env bash
# Prints one line counting the test cases of a CTest JUnit report that skipped because a shared
# fixture was absent (the reason tests/support/fixtures.h gives), or nothing when none did.
set -euo pipefail
report=$1
[ -f "$report" ] || exit 0
skipped=$(awk 'BEGIN { RS = "<testcase" } NR > 1 && /shared fixture absent: / { n++ }
               END { print n + 0 }' "$report")
case $skipped in
  0) ;;
  1) echo "1 test skipped: the shared fixtures (../shared/fixtures beside the repository) are absent" ;;
  *) echo "$skipped tests skipped: the shared fixtures (../shared/fixtures beside the repository) are absent" ;;
esac
