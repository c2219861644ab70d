#!/usr/bin/env bash
# The package step of the run and test commands, for a user who is not root and has no sudo:
# it names the missing packages and the command to run as root, and tries nothing itself.
set -euo pipefail
. "$(dirname "$0")/script_support.sh"

# A machine where nothing is installed, the user is not root and there is no sudo: the only
# programs on the path are these stand-ins and grep.
bin=$tmp/bin
mkdir -p "$bin"
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\necho "deinstall ok config-files"\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$tmp/tried" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
ln -s "$(command -v grep)" "$bin/grep"
set +e
PATH=$bin "$(command -v bash)" "$root/scripts/install-deps.sh" >"$tmp/out" 2>"$tmp/err"
code=$?
set -e
[ "$code" -ne 0 ] || fail "it ended as if the packages were installed"
[ ! -e "$tmp/tried" ] || fail "it ran $(cat "$tmp/tried")"
grep -q "sudo is not installed" "$tmp/err" || fail "it does not say why: $(cat "$tmp/err")"
grep -q "apt-get update && apt-get install -y --no-install-recommends cmake ninja-build" \
    "$tmp/err" || fail "it does not say what to run: $(cat "$tmp/err")"
! grep -q "command not found" "$tmp/err" || fail "a bare error: $(cat "$tmp/err")"
exit $status
