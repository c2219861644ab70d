#!/usr/bin/env bash
# Installs the built program into the user's program folder, $QV_PROGRAM_DIR or else
# ${XDG_DATA_HOME:-$HOME/.local/share}/quorvantide, and prints that folder. The executables are
# replaced; shipped data files and folders are added only where the user has none of that name, so
# a catalogue, notes or projects the user changed or made are never replaced.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
folder=${QV_PROGRAM_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvantide}
"$build/program-install" "$build/program" "$build/program-manifest.txt" "$folder"
printf '%s\n' "$folder"
