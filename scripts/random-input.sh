#!/usr/bin/env bash
# Drives the demo with random real X input on an X server of its own:
# clicks, double clicks, drags, wheel turns, key presses and typed text over
# the main window and every dialog it opens. The program is started again
# when it ends by itself (through "Beenden" or a closed window); now and then
# it closes the window under the pointer itself.
#
#   scripts/random-input.sh [--seconds N] [--seed N] [--growth-mb N] [PROGRAM]
#
# PROGRAM defaults to build-asan/tindral (the sanitizer build). Fails on a
# sanitizer report, a crash or other unexpected exit code, a hang (the screen
# unchanged for 10 s while the demo's image swings), or resident memory that
# grows by more than --growth-mb (default 64) after the program's first minute.
# Every action goes to the action log, so a failing run can be read back.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
seed=$$
growth_mb=64
program="$root/build-asan/tindral"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --growth-mb) growth_mb="$2"; shift 2 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) program="$1"; shift ;;
  esac
done
for n in "$seconds" "$seed" "$growth_mb"; do
  case "$n" in ''|*[!0-9]*) echo "not a whole number: $n" >&2; exit 2 ;; esac
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
program="$(readlink -f "$program")"
RANDOM=$seed

work="$(mktemp -d)"
actions="$work/actions.log"
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "random input: FAILED: $1 (seed $seed)"
  echo "-- last actions:"; tail -n 25 "$actions"
  for log in "$work"/run*.log; do
    [ -f "$log" ] || continue
    echo "-- $(basename "$log") (last lines):"; tail -n 40 "$log"
  done
  exit 1
}

# An X server of our own; -displayfd tells which display it took.
mkfifo "$work/display"
exec 9<>"$work/display"
Xvfb -displayfd 9 -screen 0 1920x1080x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&9 || fail "Xvfb did not start"
export DISPLAY=":$display_number"

runs=0
start_demo() {
  runs=$((runs + 1))
  log="$work/run$runs.log"
  (cd "$(dirname "$program")" && exec "$program") >"$log" 2>&1 &
  demo_pid=$!
  demo_started=$SECONDS
  rss_at_minute=""
  for _ in $(seq 1 100); do
    main_window="$(xdotool search --name '^GuiEngine$' 2>/dev/null | head -n 1)"
    [ -n "$main_window" ] && break
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$main_window" ] || fail "the demo window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  win_x=$X; win_y=$Y; win_w=$WIDTH; win_h=$HEIGHT
  echo "start $runs: window $main_window at $win_x,$win_y ${win_w}x$win_h" >>"$actions"
}

# Reports in the log of the current run count as failures at once.
check_log() {
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|Segmentation fault|terminate called' "$log"; then
    fail "sanitizer or crash report in $(basename "$log")"
  fi
}

# The program ended: a clean end (exit 0) is followed by a new start.
check_exit() {
  kill -0 "$demo_pid" 2>/dev/null && return 0
  wait "$demo_pid"; code=$?
  demo_pid=""
  check_log
  [ "$code" -eq 0 ] || fail "the demo ended with exit code $code"
  echo "ended by itself (exit 0), starting again" >>"$actions"
  start_demo
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$demo_pid/status" 2>/dev/null || echo 0; }

check_memory() {
  local age=$((SECONDS - demo_started)) now
  now="$(rss_kb)"
  if [ "$age" -ge 60 ] && [ -z "$rss_at_minute" ]; then
    rss_at_minute="$now"
    echo "rss after one minute: $now kB" >>"$actions"
  elif [ -n "$rss_at_minute" ] && [ "$now" -gt $((rss_at_minute + growth_mb * 1024)) ]; then
    fail "resident memory grew from $rss_at_minute kB to $now kB"
  fi
  [ "$now" -gt "${peak_rss:-0}" ] && peak_rss="$now"
}

last_picture=""
last_change=$SECONDS
check_screen() {
  local picture
  picture="$(xwd -root -silent 2>/dev/null | md5sum)"
  if [ "$picture" != "$last_picture" ]; then
    last_picture="$picture"
    last_change=$SECONDS
  elif [ $((SECONDS - last_change)) -ge 10 ]; then
    fail "the screen did not change for 10 s"
  fi
}

pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }
texts=("Hallo" "Grüße" "äöüß" "€ 42" "日本" "x" "Zeile eins" "ÆØÅ æøå")
keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 Escape Escape Return Tab shift+Tab BackSpace Delete
      Left Right Up Down Home End Page_Up Page_Down space alt+d alt+h alt+a alt+b
      ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z)

# Keyboard focus to the window under the pointer: there is no window manager.
focus_under_pointer() {
  local WINDOW=""
  eval "$(xdotool getmouselocation --shell 2>/dev/null)"
  [ -n "$WINDOW" ] && xdotool windowfocus "$WINDOW" 2>/dev/null
}

random_point() {
  px=$((win_x + RANDOM % win_w))
  py=$((win_y + RANDOM % win_h))
}

# Now and then the window under the pointer is asked to close, as a window
# manager's close button would (the tests' xclose beside the program).
closer="$(dirname "$program")/tests/xclose"
close_under_pointer() {
  local WINDOW="" name
  eval "$(xdotool getmouselocation --shell 2>/dev/null)"
  [ -n "$WINDOW" ] || return 0
  name="$(xdotool getwindowname "$WINDOW" 2>/dev/null)" || return 0
  [ -n "$name" ] || return 0
  echo "close window '$name'" >>"$actions"
  "$closer" "$name" >/dev/null 2>&1
}

act() {
  random_point
  if [ -x "$closer" ] && [ $((RANDOM % 250)) -eq 0 ]; then
    xdotool mousemove "$px" "$py"
    close_under_pointer
    return
  fi
  case $((RANDOM % 10)) in
    0|1|2) echo "click $px $py" >>"$actions"
           xdotool mousemove "$px" "$py" click 1 ;;
    3) echo "double click $px $py" >>"$actions"
       xdotool mousemove "$px" "$py" click --repeat 2 --delay 60 1 ;;
    4) local tx=$((px + RANDOM % 200 - 100)) ty=$((py + RANDOM % 120 - 60))
       [ "$tx" -lt 0 ] && tx=0
       [ "$ty" -lt 0 ] && ty=0
       echo "drag $px $py -> $tx $ty" >>"$actions"
       xdotool mousemove "$px" "$py" mousedown 1 mousemove "$tx" "$ty" mouseup 1 ;;
    5) local b; b=$(pick 4 5 4 5 6 7)
       echo "wheel $b at $px $py" >>"$actions"
       xdotool mousemove "$px" "$py" click --repeat $((1 + RANDOM % 4)) "$b" ;;
    6|7) local k; k="$(pick "${keys[@]}")"
         echo "key $k at $px $py" >>"$actions"
         xdotool mousemove "$px" "$py"; focus_under_pointer; xdotool key "$k" ;;
    8) local t; t="$(pick "${texts[@]}")"
       echo "type '$t' at $px $py" >>"$actions"
       xdotool mousemove "$px" "$py"; focus_under_pointer; xdotool type --delay 5 "$t" ;;
    9) echo "right click $px $py" >>"$actions"
       xdotool mousemove "$px" "$py" click $(pick 2 3) ;;
  esac
}

start_demo
count=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  act 2>/dev/null
  count=$((count + 1))
  sleep 0.0$((RANDOM % 5))
  check_log
  check_exit
  if [ $((count % 20)) -eq 0 ]; then
    check_screen
    check_memory
  fi
done
check_exit
kill -TERM "$demo_pid" 2>/dev/null
wait "$demo_pid" 2>/dev/null
demo_pid=""
check_log
echo "random input: passed: $count actions in $seconds s, $runs start(s), peak RSS ${peak_rss:-0} kB (seed $seed)"
