#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
# them. Usage:
#   scripts/fuzz.sh                 every target for $FUZZ_SECONDS (default 600) each, one by one
#   scripts/fuzz.sh TARGET...       only those (names without "fuzz_", e.g. project_parse)
#   scripts/fuzz.sh --check         each target over its seeds and kept crashing inputs, then a
#                                   short run of $FUZZ_SECONDS (default 3); what scripts/test.sh calls
# New inputs go to build-fuzz/corpus/TARGET, crashes to build-fuzz/crashes/; a crashing input that
# is fixed belongs in fuzz/regressions/TARGET/ so every check runs it again. A run logs to
# build-fuzz/crashes/TARGET.log, a check to TARGET-known.log and TARGET-check.log; a build that
# fails keeps its log as build-fuzz/build-*.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
check=0
if [ "${1:-}" = "--check" ]; then
    check=1
    shift
fi
seconds=${FUZZ_SECONDS:-$([ $check = 1 ] && echo 3 || echo 600)}
all=(project_parse project_round_trip component_suite settings_file text_fields table_load
     save_history export_profiles krx_log plan_picture plan_render line_library supplier_data
     document_design design_render project_list project_import tip_file export_lines
     sample_cost_items)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed" >&2
    exit 2
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Batches of sources, as the program's own build on CI (scripts/build.sh).
unity=${QV_UNITY:-$([ -n "${CI:-}" ] && echo ON || echo OFF)}
mkdir -p "$build"
# Each run logs its build on its own, and kept only when the build fails.
build_log=$(mktemp "$build/build-XXXXXX.log")
# Runs that share the folder configure and build one after the other: two cmake runs at once in
# one folder overwrite each other's files. The lock ends with the subshell.
if ! (
    flock 9
    CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja "${launcher[@]}" \
        -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >"$build_log" 2>&1 &&
        cmake --build "$build" -j "${JOBS:-$(nproc)}" >>"$build_log" 2>&1
) 9>"$build/fuzz-build.lock"; then
    # The build's output only when it fails, so a broken target says why.
    grep -E "error|undefined|Error" "$build_log" | head -40 >&2 || true
    echo "fuzz: the fuzz targets do not build (see $build_log)" >&2
    exit 1
fi
rm -f "$build_log"

# Seeds: the test fixtures and the starter suite, by the kind of file each target reads.
seeds_of() {
    local fixtures=$root/tests/fixtures
    case $1 in
    project_parse | project_round_trip) echo "$fixtures/project" ;;
    component_suite) echo "$fixtures/catalogue $root/resources/program/Components/Components.txt" ;;
    settings_file) echo "$fixtures/shell" ;;
    table_load) echo "$fixtures/platform/table" ;;
    text_fields | save_history) echo "$fixtures/project $fixtures/shell" ;;
    export_profiles) echo "$fixtures/documents" ;;
    krx_log) echo "$root/fuzz/seeds/krx_log" ;;
    plan_picture) echo "$root/fuzz/seeds/plan_picture" ;;
    plan_render) echo "$fixtures/project $root/fuzz/seeds/plan_render" ;;
    line_library) echo "$fixtures/cabling" ;;
    supplier_data) echo "$fixtures/catalogue/supplier $root/fuzz/seeds/supplier_data" ;;
    document_design | design_render) echo "$root/fuzz/seeds/document_design" ;;
    project_list | project_import) echo "$fixtures/project" ;;
    tip_file) echo "$root/resources/program/Tips" ;;
    export_lines) echo "$root/fuzz/seeds/export_lines" ;;
    sample_cost_items) echo "$root/fuzz/seeds/sample_cost_items" ;;
    esac
}

# What the system libraries keep to the end is not reported as a leak of ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
status=0
for target in "${targets[@]}"; do
    binary=$build/fuzz_$target
    corpus=$build/corpus/$target
    regressions=$root/fuzz/regressions/$target
    mkdir -p "$corpus" "$build/crashes"
    # A check has logs of its own, so it can run beside a long run of the same target.
    log=$build/crashes/$target.log
    [ $check = 1 ] && log=$build/crashes/$target-check.log
    # shellcheck disable=SC2046
    inputs=($(seeds_of "$target"))
    [ -d "$regressions" ] && inputs+=("$regressions")
    files=()
    for input in "${inputs[@]}"; do
        if [ -d "$input" ]; then
            while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$input" -type f -print0)
        else
            files+=("$input")
        fi
    done
    if [ $check = 1 ]; then
        echo "fuzz_$target: ${#files[@]} known inputs, then ${seconds}s"
        if ! "$binary" -runs=1 "${files[@]}" >"$build/crashes/$target-known.log" 2>&1; then
            echo "fuzz_$target failed on a known input; see $build/crashes/$target-known.log" >&2
            status=1
            continue
        fi
    fi
    # The known inputs start the corpus (named by content, so runs do not pile up copies).
    for f in "${files[@]}"; do
        cp -f "$f" "$corpus/seed-$(sha1sum "$f" | cut -c1-16)"
    done
    echo "fuzz_$target: fuzzing for ${seconds}s"
    # The renderer paints a small plan: a record that takes it gigabytes is a fault.
    budget=(-timeout=20 -rss_limit_mb=3000)
    [ "$target" = plan_render ] && budget=(-timeout=20 -rss_limit_mb=1500)
    if ! "$binary" -max_total_time="$seconds" "${budget[@]}" -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" "$corpus" \
        >"$log" 2>&1; then
        echo "fuzz_$target found a failure; see $log" >&2
        status=1
    fi
    grep -h "stat::number_of_executed_units\|stat::peak_rss_mb" "$log" |
        sed "s/^/  /" || true
done
exit $status
