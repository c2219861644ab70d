#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (under Xvfb when it is there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The fuzz targets, a few seconds each over their seeds and kept crashing inputs, where clang is
# installed and the fuzz build exists (scripts/fuzz.sh makes it; CI makes it too). QV_FUZZ=0
# leaves them out.
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ "${QV_FUZZ:-1}" != 0 ] && command -v clang++ >/dev/null &&
    { [ -d "$fuzz_build" ] || [ -n "${CI:-}" ]; }; then
    "$root/scripts/fuzz.sh" --check
fi
cd "$build"
ctest_args=(--output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300)
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest "${ctest_args[@]}" "$@"
fi
exec ctest "${ctest_args[@]}" "$@"
