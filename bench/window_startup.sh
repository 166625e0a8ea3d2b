#!/usr/bin/env bash
# Start-up, memory and pacing figures of the game window: two builds and the floor program
# (bench/floor_window: a bare window with the title backdrop and one label) run interleaved under Xvfb
# (540x960, no sound card). Per program, the medians of: first frame (the --frame-stats line), peak RSS
# on the settled title, CPU on the idle title over 10 s, CPU while the dice turn, frame median and 99th
# percentile, heap allocations per frame after the first (median, max); then after/before and after/floor.
# Usage: bench/window_startup.sh [--renderer software|opengl] BEFORE_BINARY AFTER_BINARY [RUNS=11]
#   The software renderer is the default; the floor program is the one of this checkout's build/release.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${SIXDICE_BENCH_WORK:-}" ]; then
    renderer=software
    if [ "${1:-}" = "--renderer" ]; then
        renderer="${2:?--renderer needs software or opengl}"
        shift 2
    fi
    case "$renderer" in software | opengl) ;; *) echo "--renderer: software or opengl, not $renderer" >&2; exit 2 ;; esac
    if [ $# -lt 2 ]; then
        sed -n '7,8s/^# \{0,1\}//p' "$0" >&2
        exit 2
    fi
    floor="$here/../build/release/bench/floor_window"
    [ -x "$floor" ] || { echo "build the floor program first: cmake --build build/release --target floor_window" >&2; exit 2; }
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    SIXDICE_BENCH_WORK="$work" SDL_RENDER_DRIVER="$renderer" xvfb-run -a -s "-screen 0 1080x1920x24" \
        "$0" "$(realpath "$1")" "$(realpath "$2")" "$(realpath "$floor")" "${3:-11}"
    exit
fi

before="$1" after="$2" floor="$3" runs="$4" WORK="$SIXDICE_BENCH_WORK"
backdrop="$here/../assets/UI/MainMenu_slices/bg_2x.png"
export XDG_CACHE_HOME="$WORK/cache" MESA_SHADER_CACHE_DIR="$WORK/cache/mesa"
unset SDL_AUDIODRIVER
START=(270 750) ROLL=(270 885) # the title's start button and the Roll button, in window points
SETTLE_SECONDS=2 IDLE_SECONDS=10 TURN_SECONDS=1.5
tick="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core the process used over the next $2 seconds.
cpu_percent() {
    local start end
    start="$(cpu_ticks "$1")"
    sleep "$2"
    end="$(cpu_ticks "$1")"
    awk -v a="$start" -v b="$end" -v s="$2" -v t="$tick" 'BEGIN { printf "%.1f", 100 * (b - a) / t / s }'
}
peak_rss_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# The number after $2 in the log's frame line, or "-" when the line lacks it.
figure() { sed -n "s/.*$2 \([0-9.]*\).*/\1/p" "$1" | grep . || echo -; }

# program label window-name [arguments...]: starts it, lets the title settle, reads memory and idle CPU.
start_and_idle() {
    local program="$1" label="$2" name="$3"
    shift 3
    "$program" "$@" >"$WORK/$label.log" 2>&1 &
    pid=$!
    window="$(timeout 20 xdotool search --sync --name "^$name\$" | head -1)"
    sleep "$SETTLE_SECONDS" # the game's ad SDK start-up callbacks come within a second
    rss="$(peak_rss_mib "$pid")"
    idle="$(cpu_percent "$pid" "$IDLE_SECONDS")"
}

stop() {
    kill -TERM "$pid"
    wait "$pid" || true
}

game_run() { # binary label
    local log="$WORK/$2.log" turn
    rm -rf "$WORK/data-$2"
    start_and_idle "$1" "$2" SixDice --data-dir "$WORK/data-$2" --seed 5 --window 540x960 --frame-stats
    xdotool mousemove --window "$window" "${START[@]}" click 1
    sleep 1
    xdotool mousemove --window "$window" "${ROLL[@]}" click 1
    sleep 0.1
    turn="$(cpu_percent "$pid" "$TURN_SECONDS")"
    stop
    echo "$2 $(figure "$log" "first frame presented") $rss $idle $turn $(figure "$log" "frames, median")" \
        "$(figure "$log" "99th percentile") $(figure "$log" "per frame median") $(figure "$log" ", max")" \
        >>"$WORK/results"
}

floor_run() {
    start_and_idle "$floor" floor "SixDice floor" "$backdrop"
    stop
    echo "floor $(figure "$WORK/floor.log" "first frame presented") $rss $idle - - - - -" >>"$WORK/results"
}

for ((i = 0; i < runs; i++)); do
    game_run "$before" before
    game_run "$after" after
    floor_run
done

# First frame (ms), peak RSS (MiB), idle and dice-turn CPU (% of a core), frame median and p99 (ms),
# heap allocations per frame after the first (median, max).
COLUMNS=(first-ms rss-MiB idle-% turn-% frame-ms p99-ms allocs max-allocs)
median() { { grep -v '^-$' || true; } | sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }'; }
declare -A value
for label in before after floor; do
    for ((c = 0; c < ${#COLUMNS[@]}; c++)); do
        value[$label,$c]="$(awk -v l="$label" -v f=$((c + 2)) '$1 == l { print $f }' "$WORK/results" | median)"
    done
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
echo "renderer: ${SDL_RENDER_DRIVER}; medians of $runs interleaved runs"
row() { printf "%-12s" "$1"; shift; printf " %10s" "$@"; printf "\n"; }
row program "${COLUMNS[@]}"
for label in before after floor; do
    cells=()
    for ((c = 0; c < ${#COLUMNS[@]}; c++)); do cells+=("${value[$label,$c]}"); done
    row "$label" "${cells[@]}"
done
for pair in after/before after/floor; do
    cells=()
    for ((c = 0; c < ${#COLUMNS[@]}; c++)); do
        cells+=("$(ratio "${value[${pair%/*},$c]}" "${value[${pair#*/},$c]}")")
    done
    row "$pair" "${cells[@]}"
done
