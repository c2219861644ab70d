#!/usr/bin/env bash
# Runs a command under an X server of its own with one screen of the given size and a window
# manager (openbox) managing it, as a user's desktop frames, stacks and focuses the windows:
#   with_x_screen.sh [--bare] WIDTHxHEIGHT command [arguments...]
# --bare leaves the window manager out: the screen is Xvfb's alone.
# The server picks a free display number itself and tells it (-displayfd), so runs in parallel
# never take the same one. The command starts once the window manager manages the screen.
set -euo pipefail
bare=
if [ "${1:-}" = --bare ]; then
    bare=1
    shift
fi
size=$1
shift
for program in Xvfb:xvfb openbox:openbox; do
    [ -n "$bare" ] && [ "${program%%:*}" = openbox ] && continue
    if ! command -v "${program%%:*}" >/dev/null; then
        echo "with_x_screen.sh: ${program%%:*} is not installed (package ${program##*:})" >&2
        exit 1
    fi
done
work=$(mktemp -d)
mkfifo "$work/display"
server=
manager=
stop() {
    [ -n "$manager" ] && { kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; }
    [ -n "$server" ] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
    rm -rf "$work"
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
display=
read -r display <"$work/display" || true
if [ -z "$display" ]; then
    echo "with_x_screen.sh: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
if [ -z "$bare" ]; then
    # Openbox runs its start-up command once it has taken the screen over. It keeps the settings it
    # comes with (a user's first desktop): none of the user's own is read.
    DISPLAY=":$display" XDG_CONFIG_HOME="$work" openbox --sm-disable --startup "touch $work/managed" \
        >"$work/manager.log" 2>&1 &
    manager=$!
    for _ in $(seq 1 200); do
        [ -e "$work/managed" ] && break
        if ! kill -0 "$manager" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if [ ! -e "$work/managed" ]; then
        echo "with_x_screen.sh: openbox did not take the screen over:" >&2
        cat "$work/manager.log" >&2
        exit 1
    fi
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
