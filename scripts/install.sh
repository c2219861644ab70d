#!/usr/bin/env bash
# Installs the built program into the user's program folder, $QV_PROGRAM_DIR or else
# ${XDG_DATA_HOME:-$HOME/.local/share}/quorvantide, and prints that folder. The executables are
# replaced; shipped data files and folders are added only where the user has none of that name, so
# a catalogue, notes or projects the user changed or made are never replaced. The program's menu
# entry and icon go into the user's XDG data folder, so the desktop's menu starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# A relative XDG_DATA_HOME is invalid by the XDG rules; the desktops and the program ignore it.
data=${XDG_DATA_HOME:-}
[[ $data == /* ]] || data=$HOME/.local/share
folder=${QV_PROGRAM_DIR:-$data/quorvantide}
"$build/program-install" "$build/program" "$build/program-manifest.txt" "$folder" "$data"
printf '%s\n' "$folder"
