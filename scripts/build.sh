#!/usr/bin/env bash
# Installs what is missing, configures once and builds. BUILD_DIR and extra CMake arguments
# may be given: scripts/build.sh [cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
# Let automoc look at every header again: a new Q_OBJECT header in an existing build
# folder is otherwise missed until the folder is configured afresh.
rm -f "$build"/*_autogen/timestamp
cmake --build "$build" --parallel "$(nproc)"
