#!/usr/bin/env bash
# Builds the editor and starts it; arguments go to the editor (a file to open).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/bin/tessera" "$@"
