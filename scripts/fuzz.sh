#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for SECONDS (default 60), seeded from the shared fixtures where they exist.
# Corpora grow in build-fuzz/corpus/TARGET; crashes are written to build-fuzz/crashes/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
fixtures=$root/../shared/fixtures
"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTESSERA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
declare -A seeds=(
  [spectrum]="$fixtures/libspectrum $fixtures/libspectrum/szx-chunks"
  [zip]="$fixtures/zip"
  [tes]=""
  [images]=""
)
cmake --build "$build" --target $(for t in "${!seeds[@]}"; do printf 'fuzz_%s ' "$t"; done)
mkdir -p "$build/crashes"
for target in "${!seeds[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  existing=()
  for dir in ${seeds[$target]}; do [ -d "$dir" ] && existing+=("$dir"); done
  echo "== fuzz_$target for ${seconds}s"
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "${existing[@]}"
done
