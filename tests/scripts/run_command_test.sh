#!/usr/bin/env bash
# The run command builds the program's target and installs from the staging folder: building that
# target must assemble the whole folder (the PDF-to-image program and the shipped files included)
# and the installer.
set -euo pipefail
build=$1
inputs=$(ninja -C "$build" -t inputs Quorvantide)
status=0
for needed in program/KRX/KRX src/app/program_files program-install; do
    if ! grep -qx "$needed" <<<"$inputs"; then
        echo "building Quorvantide does not build $needed" >&2
        status=1
    fi
done
exit $status
