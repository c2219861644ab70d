#!/usr/bin/env bash
# Runs a command under an X server of its own with one screen of the given size:
#   with_x_screen.sh WIDTHxHEIGHT command [arguments...]
# The server picks a free display number itself and tells it (-displayfd), so runs in parallel
# never take the same one.
set -euo pipefail
size=$1
shift
if ! command -v Xvfb >/dev/null; then
    echo "with_x_screen.sh: Xvfb is not installed (package xvfb)" >&2
    exit 1
fi
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
display=
read -r display <"$work/display" || true
if [ -z "$display" ]; then
    echo "with_x_screen.sh: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
