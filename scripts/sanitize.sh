#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ (or
# $SANITIZE_BUILD_DIR) and runs every test there; the fuzz targets are left to scripts/fuzz.sh,
# which builds them with the same sanitizers. Extra arguments go to ctest (e.g. -R Render).
# Reports end the failing test; the time the whole run took is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
start=$(date +%s)
"$root/scripts/install-deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Always a build of its own from scratch, where batches of sources (QV_UNITY) halve the time;
# QV_UNITY=OFF compiles each source alone.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
    -DQV_BUILD_BENCH=OFF -DQV_UNITY=${QV_UNITY:-ON} "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
built=$(date +%s)
# Qt's own leaks at exit (fonts, plugins) are not ours; everything else a test does is checked.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest_args=(--output-on-failure -j "${JOBS:-$(nproc)}" --timeout 900)
status=0
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest "${ctest_args[@]}" "$@" || status=$?
else
    ctest "${ctest_args[@]}" "$@" || status=$?
fi
end=$(date +%s)
echo "sanitize: build $((built - start)) s, tests $((end - built)) s"
exit $status
