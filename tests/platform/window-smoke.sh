#!/usr/bin/env bash
# The window's smoke test: starts the game on a virtual X display, clicks Start and Roll with real X
# events, and checks that the window is not blank, that the dice changed after the roll, and that the
# game exits cleanly when asked to stop. Needs xvfb-run, xdotool and ImageMagick.
# Usage: window-smoke.sh path/to/sixdice
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="$(realpath "$1")"

if [ "${2:-}" != "--inside" ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    WORK="$work" xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$binary" --inside
    exit
fi

# Inside the virtual display from here on.
export XDG_CACHE_HOME="$WORK/cache" MESA_SHADER_CACHE_DIR="$WORK/cache/mesa" SDL_RENDER_DRIVER=software
export LSAN_OPTIONS="suppressions=$here/lsan-system.supp"
fail() { echo "window smoke test: $*" >&2; [ -f "$WORK/game.log" ] && tail -20 "$WORK/game.log" >&2; exit 1; }

# The window is 540x960 points: canvas units halved, y from the top.
START=(270 750)   # the title panel's start button
ROLL=(270 885)    # the Roll button
DICE="400x270+70+560" # the dice tray

"$binary" --data-dir "$WORK/data" --seed 5 --window 540x960 >"$WORK/game.log" 2>&1 &
game=$!
window="$(timeout 20 xdotool search --sync --name '^SixDice$' | head -1)" || fail "no window appeared"
sleep 1
shot() { import -window "$window" "$WORK/$1.png"; }
spread() { convert "$WORK/$1.png" -colorspace Gray -format "%[fx:standard_deviation]" info:; }

shot title
awk -v s="$(spread title)" 'BEGIN { exit !(s > 0.05) }' || fail "the title screen is blank"
xdotool mousemove --window "$window" "${START[@]}" click 1
sleep 0.7
shot before
xdotool mousemove --window "$window" "${ROLL[@]}" click 1
sleep 3
shot after
awk -v s="$(spread after)" 'BEGIN { exit !(s > 0.05) }' || fail "the game screen is blank"
changed="$(compare -metric AE -fuzz 10% "$WORK/before.png[$DICE]" "$WORK/after.png[$DICE]" null: 2>&1 || true)"
[ "${changed%% *}" -gt 2000 ] 2>/dev/null || fail "the dice did not change after the roll ($changed pixels)"

kill -TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
if grep -q "ERROR: AddressSanitizer\|runtime error:" "$WORK/game.log"; then
    fail "sanitizer reports"
fi
echo "window smoke test: title and roll drawn, $changed dice pixels changed, clean exit"
