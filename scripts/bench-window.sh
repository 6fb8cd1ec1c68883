#!/usr/bin/env bash
# The game's costs in a real window under a private Xvfb: the CPU share of the
# game process and of the X server over MW_WINDOW_SECONDS (default 30) after a
# short warm-up, as a share of one core, on the still title scene, during the
# automatic player's game and during the replay of a recorded game; and the
# game's peak resident memory in each. The seed is the one the benchmark
# suite records its game with, so its recording replays as it was played.
# Usage: scripts/bench-window.sh [BUILD_DIR] [RECORDED_SCRIPT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${MW_BUILD_DIR:-$root/build}}"
recording="${2:-}"
exe="$build/bin/marblewick"
seconds="${MW_WINDOW_SECONDS:-30}"
warmup=3
hz="$(getconf CLK_TCK)"
work="$(mktemp -d /tmp/mw-window-XXXXXX)"

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
cleanup() { kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

# utime + stime of a process, in clock ticks (the name field holds no spaces here).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME BUDGET_PERCENT ARGS...: runs the game in the window with ARGS.
measure() {
  local name="$1" budget="$2"
  shift 2
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$exe" --verbose --data-dir "$work/data-$name" --seed 20240611 "$@" \
    >"$work/$name.log" 2>&1 &
  local gpid=$!
  sleep "$warmup"
  local g0 x0 t0 g1 x1 t1 rss
  g0="$(ticks "$gpid")"; x0="$(ticks "$xpid")"; t0="$(date +%s.%N)"
  sleep "$seconds"
  g1="$(ticks "$gpid")"; x1="$(ticks "$xpid")"; t1="$(date +%s.%N)"
  rss="$(awk '/VmHWM/ {print $2}' "/proc/$gpid/status")"
  kill "$gpid" 2>/dev/null || true
  wait "$gpid" 2>/dev/null || true
  awk -v n="$name" -v b="$budget" -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" \
      -v hz="$hz" -v rss="$rss" 'BEGIN {
    wall = t1 - t0; gs = 100 * g / hz / wall; xs = 100 * x / hz / wall; all = gs + xs
    printf "%-34s game %6.2f %%   X server %6.2f %%   together %6.2f %%   budget <= %s %%   %s   peak RSS %.1f MB\n",
           n, gs, xs, all, b, (all <= b ? "met" : "MISSED"), rss / 1024 }'
  drawing "$work/$name.log"
}

# drawing LOG: what the game's drawing cost over its whole run, from the line
# the game logs when it closes its window.
drawing() {
  awk '/drawing: .* frames drawn/ {
    for (i = 1; i <= NF; ++i) {
      if ($i == "frames") frames = $(i - 1)
      if ($i == "whole;") whole = $(i - 3)
      if ($i == "painted") painted = $(i - 2)
      if ($i == "repainted") repainted = $(i - 1)
    }
    printf "%-34s %d frames drawn, %.1f %% of them whole (budget <= 1 %%), %.2f pixels painted a pixel repainted (budget <= 1.3)\n",
           "", frames, 100 * whole / (frames > 0 ? frames : 1), painted / (repainted > 0 ? repainted : 1) }' "$1"
}

echo
echo "window under Xvfb, CPU share of one core over ${seconds} s:"
measure "still title" 0.2
printf 'scene classic 2\nseed 7\nautoplay\nquit\n' >"$work/autoplay.script"
measure "automatic player's game" 2 --script "$work/autoplay.script" --window
if [ -n "$recording" ] && [ -f "$recording" ]; then
  measure "replay of a recorded game" 1.5 --script "$recording" --window
fi
