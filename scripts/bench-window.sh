#!/usr/bin/env bash
# The game's costs in a real window under a private Xvfb: the CPU share of the
# game process and of the X server over MW_WINDOW_SECONDS (default 30) after a
# short warm-up, as a share of one core, on the still title scene (with its
# music and with the music switched off), during the
# automatic player's game and during the replay of a recorded game; and the
# game's peak resident memory in each. The seed is the one the benchmark
# suite records its game with, so its recording replays as it was played.
# Then, in the same series (MW_BENCH_PEERS=0 leaves them out), two other
# bubble shooters from Debian, on their menus and in a game played by keys
# (scripts/setup-bench.sh installs them).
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

# The CPU time of a process's threads in clock ticks: from the scheduler's
# own account (schedstat, nanoseconds) where the kernel keeps one, which sees
# short wake-ups that the ticks of utime + stime (sampled) miss or overcount;
# otherwise utime + stime (the name field holds no spaces here).
ticks() {
  if [ -r "/proc/$1/task/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk -v hz="$hz" '{ns += $1} END {printf "%.3f\n", ns * hz / 1e9}'
  else
    awk '{print $14 + $15}' "/proc/$1/stat"
  fi
}

# report NAME BUDGET_PERCENT PID: the CPU share of process PID and of the X
# server over the measured seconds after the warm-up, and PID's peak memory;
# then ends PID. A budget of "-" is none.
report() {
  local name="$1" budget="$2" pid="$3"
  sleep "$warmup"
  local g0 x0 t0 g1 x1 t1 rss
  g0="$(ticks "$pid")"; x0="$(ticks "$xpid")"; t0="$(date +%s.%N)"
  sleep "$seconds"
  g1="$(ticks "$pid")"; x1="$(ticks "$xpid")"; t1="$(date +%s.%N)"
  rss="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v b="$budget" -v g="$(awk -v a="$g0" -v b="$g1" 'BEGIN {print b - a}')" \
      -v x="$(awk -v a="$x0" -v b="$x1" 'BEGIN {print b - a}')" -v t0="$t0" -v t1="$t1" \
      -v hz="$hz" -v rss="$rss" 'BEGIN {
    wall = t1 - t0; gs = 100 * g / hz / wall; xs = 100 * x / hz / wall; all = gs + xs
    verdict = b == "-" ? "" : sprintf("budget <= %s %%   %s", b, (all <= b ? "met" : "MISSED"))
    printf "%-34s game %6.2f %%   X server %6.2f %%   together %6.2f %%   %s   peak RSS %.1f MB\n",
           n, gs, xs, all, verdict, rss / 1024 }'
}

# measure NAME BUDGET_PERCENT ARGS...: runs the game in the window with ARGS.
measure() {
  local name="$1" budget="$2"
  shift 2
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$exe" --verbose --data-dir "$work/data-$name" --seed 20240611 "$@" \
    >"$work/$name.log" 2>&1 &
  report "$name" "$budget" $!
  drawing "$work/$name.log"
}

# peer NAME KEYS COMMAND...: another bubble shooter under the same X server,
# played by pressing KEYS (xdotool key names; none: left alone) every 0.35 s,
# about as often as the recorded game shoots.
peer() {
  local name="$1" keys="$2"
  shift 2
  HOME="$work/home-$name" DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  local driver=""
  if [ -n "$keys" ]; then
    (
      sleep 2
      # No window manager: keys go to the window under the pointer, at the top left.
      DISPLAY=":$display" xdotool mousemove 60 60 2>/dev/null || true
      while kill -0 "$pid" 2>/dev/null; do
        # shellcheck disable=SC2086
        DISPLAY=":$display" xdotool key $keys 2>/dev/null || true
        sleep 0.35
      done
    ) &
    driver=$!
  fi
  report "$name" - "$pid"
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
}

# drawing LOG: what the game's drawing cost over its whole run, from the line
# the game logs when it closes its window.
drawing() {
  grep -q "drawing: .* frames drawn" "$1" || return 0 # a build that does not log it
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
# The same with the music switched off in the options, as the settings store keeps it.
printf 'set MusicEnable false\nquit\n' >"$work/music-off.script"
"$exe" --script "$work/music-off.script" --data-dir "$work/data-still title, music off" >/dev/null 2>&1
measure "still title, music off" 0.2
printf 'scene classic 2\nseed 7\nautoplay\nquit\n' >"$work/autoplay.script"
measure "automatic player's game" 2 --script "$work/autoplay.script" --window
# The same after the loading and title scenes, as a player comes to a game.
printf 'scene loading\nframes 150\nscene classic 2\nseed 7\nautoplay\nquit\n' >"$work/from-title.script"
measure "the same, from the title" 2 --script "$work/from-title.script" --window
if [ -n "$recording" ] && [ -f "$recording" ]; then
  measure "replay of a recorded game" 1.5 --script "$recording" --window
fi

if [ "${MW_BENCH_PEERS:-1}" != "0" ]; then
  bash "$root/scripts/setup-bench.sh" >/dev/null
  echo "the same series, other bubble shooters from Debian (the game column is theirs):"
  peer "Frozen Bubble, menu" "" /usr/games/frozen-bubble --no-sound --no-fullscreen
  peer "Frozen Bubble, solo game" "Left Up Right Up" /usr/games/frozen-bubble --no-sound --no-fullscreen --solo
  peer "XBubble, menu" "" /usr/games/xbubble
  peer "XBubble, game" "Return Left Up Right Up" /usr/games/xbubble
fi
