#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Warnings are errors when CI is set. QV_PCH=OFF
# builds without the precompiled header, so that several build folders share ccache's objects.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# CI builds from scratch, where compiling the sources in batches (QV_UNITY) halves the time; an
# edit then recompiles its whole batch, so a developer's build compiles each source alone.
unity=${QV_UNITY:-$([ -n "${CI:-}" ] && echo ON || echo OFF)}
launcher=()
# ccache caches compiles that use a precompiled header only with these sloppiness settings; the
# header is included with -include, which ccache needs to find it.
command -v ccache >/dev/null &&
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
    -DQV_WERROR=$werror -DQV_PCH=${QV_PCH:-ON} -DQV_UNITY=$unity "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" "$@"
