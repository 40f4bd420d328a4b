#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer under the address and undefined-behaviour sanitizers, see
# scripts/build-sanitized.sh) and runs each for SECONDS (default 60):
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# Seeds come from tests/data, ../shared/fixtures (when present) and small files made here with
# ImageMagick and the project's own programs. Corpora grow in build-fuzz/corpus/TARGET; an
# input that fails is written to build-fuzz/crashes/ with the run's log, and the script exits
# non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
fixtures=$root/../shared/fixtures
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(spectrum replay pictures images sibling zip setup)
"$root/scripts/build-sanitized.sh" tessera-cli tessera-make-installer \
  $(printf 'fuzz_%s ' "${targets[@]}")
"$root/scripts/fuzz-seeds.sh" "$build"
declare -A fixtureSeeds=(
  [spectrum]="$fixtures/libspectrum $fixtures/libspectrum/szx-chunks"
  [replay]="$fixtures/libspectrum"
  [zip]="$root/tests/data/zip"
)
mkdir -p "$build/crashes"
failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  dirs=("$build/seeds/$target")
  for dir in ${fixtureSeeds[$target]:-}; do [ -d "$dir" ] && dirs+=("$dir"); done
  echo "== fuzz_$target for ${seconds}s"
  log=$build/crashes/$target.log
  if ASAN_OPTIONS=detect_leaks=1 "$build/bin/fuzz_$target" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "${dirs[@]}" >"$log" 2>&1; then
    grep -E '^Done|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
    grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [^ ]+'
  else
    failed=1
    tail -n 80 "$log"
  fi
done
exit $failed
