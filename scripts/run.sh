#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target Quorvantide
cd "${BUILD_DIR:-$root/build}/program"
exec ./Quorvantide "$@"
