#!/bin/sh
# Measured runs of the full solve: wall time on 15 threads and on one, peak resident memory, each repeated
# (median reported), with the machine's load before every run. Usage: bench/solver_run.sh [REPEATS]
# from the checkout, after the release build (build/release).
set -eu
repeats=${1:-3}
binary=build/release/src/app/sixdice
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for threads in 15 1; do
    : >"$out/times"
    : >"$out/rss"
    i=0
    while [ "$i" -lt "$repeats" ]; do
        echo "load before a run on $threads threads:$(uptime | sed 's/.*load average://')"
        /usr/bin/time -f "%M" -o "$out/time" "$binary" solve --threads "$threads" --out "$out/table" >"$out/log"
        sed -n 's/^solved in \([0-9.]*\) s.*/\1/p' "$out/log" >>"$out/times"
        cat "$out/time" >>"$out/rss"
        i=$((i + 1))
    done
    echo "$threads threads: solve $(median <"$out/times") s (runs: $(tr '\n' ' ' <"$out/times")), peak RSS $(median <"$out/rss") kB"
done
grep '^optimal' "$out/log"
