#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it into the user's program folder
# (scripts/install.sh) and starts it there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target Quorvantide
folder=$("$root/scripts/install.sh")
cd "$folder"
exec ./Quorvantide "$@"
