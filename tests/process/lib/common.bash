# Shared helpers for the process tests; source it, then call `finish` at the end.
# $TINDRAL is the demo program; every run gets a fresh scratch folder in $WORK.
set -u
TINDRAL="$(readlink -f "$1")"
WORK="$(mktemp -d)"
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

# Every process test runs on an X server of its own, so that tests running in
# parallel never see (or close) each other's windows. The server picks a free
# display itself (-displayfd): a number chosen by the test could collide.
# XVFB_SCREEN, set before sourcing, gives another screen size. -noreset: a
# server that resets when its last client leaves refuses a program that
# connects in that moment (one start in a hundred, more on a busy machine),
# and would drop the resources xrdb sets.
start_own_x_server() {
  mkfifo "$WORK/display"
  exec 8<>"$WORK/display"
  Xvfb -displayfd 8 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -noreset -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t 30 number <&8; then
    echo "FAILED: Xvfb did not start"
    cat "$WORK/xvfb.log"
    exit 1
  fi
  exec 8>&-
  export DISPLAY=":$number"
  unset XAUTHORITY
}
start_own_x_server
failures=0
checks=0

ok() { checks=$((checks + 1)); echo "ok: $1"; }
bad() { checks=$((checks + 1)); failures=$((failures + 1)); echo "FAILED: $1"; }

# expect_code WHAT WANTED ACTUAL
expect_code() {
  if [ "$2" = "$3" ]; then ok "$1: exit $3"; else bad "$1: exit $3, wanted $2"; fi
}

# expect_line WHAT FILE FIXED-TEXT: some line of FILE contains the text.
expect_line() {
  if grep -qF -- "$3" "$2"; then ok "$1"; else bad "$1: no line with '$3' in $2"; sed 's/^/    | /' "$2" | tail -n 20; fi
}

# expect_no_line WHAT FILE FIXED-TEXT
expect_no_line() {
  if grep -qF -- "$3" "$2"; then bad "$1: unexpected '$3'"; else ok "$1"; fi
}

# play_demo NAME ARGS... : runs the demo with its log in $WORK/NAME.log; prints the exit code.
# PLAY_TIMEOUT (seconds, 120 unless set) bounds the run.
play_demo() {
  local name="$1"; shift
  timeout "${PLAY_TIMEOUT:-120}" "$TINDRAL" --log "$WORK/$name.log" "$@" >/dev/null 2>&1
  echo $?
}

# The sanitizer build plays the whole tour in one test only
# (screenplay_exit_codes.sh); the others play a short screenplay there, and
# the whole tour in the plain build.
in_sanitizer_build() { [ "${TINDRAL_SANITIZED:-0}" = 1 ]; }
# short_demo NAME : a screenplay that shows the demo's main window and ends.
short_demo() {
  printf 'window GuiEngine\nwait 0.5\nfinish\n' >"$WORK/$1.demo"
  echo "$WORK/$1.demo"
}

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
