# The demo's command line: options, messages, log file, exit codes.
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=dummy  # no window is needed until the last checks
cd "$WORK"

run() {  # run NAME ARGS... : output in $WORK/NAME.out (stdout) and .err (stderr)
  local name="$1"; shift
  "$TINDRAL" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  echo $?
}

# --help before a bad option wins; after it, the bad option wins.
code=$(run help --help --bogus)
expect_code "--help then a bad option" 0 "$code"
expect_line "usage on standard output" help.out "Aufruf: tindral [--window-size BREITExHOEHE|fullscreen]"
expect_line "usage ends with its last line" help.out "Skalierung über 100 % aber kleiner); anderswo ohne Wirkung"
code=$(run bogus --bogus --help)
expect_code "bad option then --help" 2 "$code"
expect_line "the bad option is named" bogus.err "Unbekannte Option: --bogus"
expect_line "then the usage text" bogus.err "Aufruf: tindral"

# Each bad option with its message.
while IFS='|' read -r name message args; do
  # shellcheck disable=SC2086
  code=$(run "$name" $args)
  expect_code "$name" 2 "$code"
  expect_line "$name: message" "$name.err" "$message"
done <<'TABLE'
log-last|--log braucht einen Wert|--log
l-last|-l braucht einen Wert|-t -l
demo-last|--demo braucht einen Wert|--demo
speed-last|--demo-speed braucht einen Wert|--demo --x --demo-speed
speed-zero|--demo-speed braucht einen positiven Faktor|--demo-speed 0
speed-text|--demo-speed braucht einen positiven Faktor|--demo-speed abc
speed-alone|--demo-speed nur zusammen mit --demo oder --testmode|--demo-speed 2
size-bad|--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen|--window-size 0x600
size-missing|--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen|--window-size
size-twice|--window-size darf nur einmal angegeben werden|--window-size 10x10 --window-size 20x20
unknown-short|Unbekannte Option: -x|-x
joined|Unbekannte Option: --log=x|--log=x
TABLE
expect_line "engine rejection is followed by the usage" size-bad.err "Aufruf: tindral"

# The log file: created new, emptied when it exists, banner first, line format.
echo "old content" >"$WORK/existing.log"
code=$(run logged --log "$WORK/existing.log" --window-size 1x0)
expect_code "--log with a rejected window size" 2 "$code"
expect_no_line "an existing log is emptied" existing.log "old content"
first=$(grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} [A-Z]+: ' existing.log | head -n 1)
case "$first" in
  *" INFO: Tindral "*", Build "[0-9]*) ok "banner is the first log line" ;;
  *) bad "banner is the first log line: '$first'" ;;
esac
expect_line "debug lines land in the log too" existing.log "info: Initializing GuiEngine"
expect_line "the engine's message lands in the log" existing.log "--window-size braucht BREITExHOEHE"
code=$(run fresh -l "$WORK/new.log" --bogus)
expect_code "-l with a bad option" 2 "$code"
expect_line "a new log file gets the error" new.log "INFO: Unbekannte Option: --bogus"

code=$(run unwritable --log "$WORK/no/such/dir/x.log")
expect_code "unwritable log path" 2 "$code"
expect_line "unwritable log path: message" unwritable.err "Log-Datei \"$WORK/no/such/dir/x.log\" kann nicht angelegt werden"

# A normal start: the window opens; closing it ends the program with 0.
unset SDL_VIDEODRIVER
start_and_close() {  # start_and_close HOW
  "$TINDRAL" --log "$WORK/run-$1.log" &
  local pid=$! i
  for i in $(seq 1 100); do
    grep -q "Renderer-info" "$WORK/run-$1.log" 2>/dev/null && break
    sleep 0.1
  done
  sleep 0.3
  if [ "$1" = close ]; then "$TINDRAL_XCLOSE" GuiEngine; else kill -TERM "$pid"; fi
  for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  echo $?
}
code=$(start_and_close close)
expect_code "window closed by its close button" 0 "$code"
expect_line "the main loop ended" "$WORK/run-close.log" "Leaving loop"
code=$(start_and_close term)
expect_code "SIGTERM ends the program normally" 0 "$code"

finish
