#!/usr/bin/env bash
# Start-up and pacing figures of the game window, two builds side by side under Xvfb (540x960, software
# renderer, no sound card so the silent-audio fallback runs): first frame (from --frame-stats), CPU on an
# idle title over 10 s, CPU while the dice turn. Runs are interleaved; medians are printed.
# Usage: window_startup.sh BEFORE_BINARY AFTER_BINARY [RUNS=11]
set -euo pipefail
if [ "${4:-}" != "--inside" ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    WORK="$work" xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$(realpath "$1")" "$(realpath "$2")" "${3:-11}" --inside
    exit
fi
before="$1" after="$2" runs="$3"
export XDG_CACHE_HOME="$WORK/cache" MESA_SHADER_CACHE_DIR="$WORK/cache/mesa" SDL_RENDER_DRIVER=software
unset SDL_AUDIODRIVER
START=(270 750) ROLL=(270 885) # the title's start button and the Roll button, in window points
IDLE_SECONDS=10 TURN_SECONDS=1.5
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

one_run() { # binary label
    local data="$WORK/data-$2" log="$WORK/$2.log" game window idle turn first
    rm -rf "$data"
    "$1" --data-dir "$data" --seed 5 --window 540x960 --frame-stats >"$log" 2>&1 &
    game=$!
    window="$(timeout 20 xdotool search --sync --name '^SixDice$' | head -1)"
    sleep 2 # the title settles (the ad SDK's start-up callbacks come within a second)
    idle="$(cpu_percent "$game" "$IDLE_SECONDS")"
    xdotool mousemove --window "$window" "${START[@]}" click 1
    sleep 1
    xdotool mousemove --window "$window" "${ROLL[@]}" click 1
    sleep 0.1
    turn="$(cpu_percent "$game" "$TURN_SECONDS")"
    kill -TERM "$game"
    wait "$game" || true
    first="$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' "$log")"
    echo "$2 $first $idle $turn" >>"$WORK/results"
}

for ((i = 0; i < runs; i++)); do
    one_run "$before" before
    one_run "$after" after
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf "%-8s %16s %14s %18s\n" build "first frame ms" "idle CPU %" "dice-turn CPU %"
for label in before after; do
    printf "%-8s %16s %14s %18s\n" "$label" \
        "$(awk -v l="$label" '$1 == l { print $2 }' "$WORK/results" | median)" \
        "$(awk -v l="$label" '$1 == l { print $3 }' "$WORK/results" | median)" \
        "$(awk -v l="$label" '$1 == l { print $4 }' "$WORK/results" | median)"
done
