#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build/fuzz) and runs each for SECONDS_PER_TARGET
# (default 60) over a scratch copy of its committed corpus, at most four at once, one job each.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]. Findings land in build/fuzz/findings/<target>/; add each
# one, once fixed, to tests/fuzz/corpus/<target>/ so that the replay test keeps it fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET, a whole number, default 60]" >&2
    exit 2
fi

# clang, libFuzzer's runtime (clang only recommends it) and llvm-symbolizer for readable stacks.
"$root/scripts/install-deps.sh" clang libclang-rt-dev llvm

# Debug keeps the asserts (a broken one is a finding too); -O1 makes the runs several times faster.
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DSIXDICE_FUZZ=ON -DSIXDICE_BUILD_BENCH=OFF >/dev/null

# Each target and its longest input: the real scene file is 64 KiB, the other inputs are small.
targets=(scene_file packed_text settings_file ad_settings)
declare -A max_len=([scene_file]=131072 [packed_text]=8192 [settings_file]=4096 [ad_settings]=4096)
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}"

# The targets write their input files for every run: in memory when /dev/shm allows, so that the settings
# store's fsync costs nothing.
if scratch="$(mktemp -d /dev/shm/sixdice-fuzz.XXXXXX 2>/dev/null)"; then
    trap 'rm -rf "$scratch"' EXIT
else
    scratch="$build/tmp"
fi

run_target() {
    local name="$1"
    local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
    rm -rf "$corpus" "$findings"
    mkdir -p "$corpus" "$findings" "$build/logs" "$scratch"
    cp -L "$root/tests/fuzz/corpus/$name"/* "$corpus/" # -L: the real assets the corpus links to
    local status=0
    TMPDIR="$scratch" UBSAN_OPTIONS=print_stacktrace=1 "$build/tests/fuzz/fuzz_$name" "$corpus" \
        -max_total_time="$seconds" -max_len="${max_len[$name]}" -timeout=5 -rss_limit_mb=2048 \
        -dict="$root/tests/fuzz/dict/$name.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$log" 2>&1 || status=$?
    echo "$status" >"$build/logs/$name.status"
}

echo "Fuzzing ${targets[*]} for $seconds s each (logs in $build/logs)"
for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge 4 ]; do
        wait -n || true
    done
    run_target "$name" &
done
wait

# One line per target: libFuzzer's final statistics and the coverage it reached (edges covered of those
# instrumented, and features: edges with their hit counts).
final_stat() {
    sed -n "s/^stat::$2: *//p" "$1" | tail -n 1
}
row='%-14s %7s %10s %7s %12s %9s %7s\n'
# shellcheck disable=SC2059 # the format is the one above
printf "$row" target status runs runs/s edges/total features rss_mb
failed=0
for name in "${targets[@]}"; do
    log="$build/logs/$name.log"
    status="$(cat "$build/logs/$name.status")"
    edges="$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)"
    total="$(sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -n 1)"
    features="$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)"
    # shellcheck disable=SC2059
    printf "$row" "$name" "$status" "$(final_stat "$log" number_of_executed_units)" \
        "$(final_stat "$log" average_exec_per_sec)" "${edges:-?}/${total:-?}" "${features:-?}" \
        "$(final_stat "$log" peak_rss_mb)"
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$build/findings/$name")" ]; then
        failed=1
        echo "  finding(s) of $name (see $log); replay one with $build/tests/fuzz/fuzz_$name FILE:" >&2
        find "$build/findings/$name" -type f -printf '    %p\n' >&2
    fi
done
exit "$failed"
