# The editor example: its screenplay saves a file, compared byte for
# byte; closing the window over unsaved text asks first (Cancel keeps the
# program, Yes chains the save dialog, which has the keyboard: a typed name
# and Return save the file). Without a window manager and with openbox.
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=x11
editor="$PWD/examples/editor"
src="$TINDRAL_SOURCE_DIR/examples/editor"
mkdir -p "$WORK/play"

(cd "$WORK/play" && "$editor" "$src/editor.demo") >"$WORK/play.log" 2>&1
code=$?
expect_code "editor plays editor.demo" 0 "$code"
[ "$code" = 0 ] || tail -n 20 "$WORK/play.log"
printf 'First line\nZweite Zeile: \xc3\xa4\xc3\xb6\xc3\xbc' >"$WORK/expected.txt"
if cmp -s "$WORK/expected.txt" "$WORK/play/saved.txt"; then ok "saved.txt holds the typed text, byte for byte"
else bad "saved.txt differs"; od -c "$WORK/play/saved.txt" 2>&1 | head -5; fi
[ -s "$WORK/play.log" ] && bad "nothing on standard output with errors only: $(head -c 200 "$WORK/play.log")" || ok "quiet output"

# wait_for TITLE: true once a window with the title is there.
wait_for() {
  local i
  for i in $(seq 1 100); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# The real keyboard: xdotool types into whatever window has the X focus.
close_over_unsaved() {  # close_over_unsaved LABEL
  local dir="$WORK/$1" pid
  mkdir -p "$dir"
  (cd "$dir" && exec "$editor") >"$dir/out.log" 2>&1 &
  pid=$!
  wait_for "Notes .* untitled" || { bad "$1: no window"; kill "$pid"; return; }
  sleep 0.5
  xdotool search --name "^Notes .* untitled\$" windowfocus >/dev/null 2>&1
  sleep 0.3
  xdotool type --delay 20 "hello"
  wait_for "Notes .* untitled \\*" || bad "$1: the title shows no unsaved mark"
  "$TINDRAL_XCLOSE" "Notes – untitled *"
  wait_for Notes && ok "$1: the close asks first" || bad "$1: no question"
  # A click into the deaf main window hands the keyboard back to the question.
  main=$(xdotool search --name "^Notes .* untitled \\*\$" | head -n 1)
  xdotool mousemove --window "$main" 200 250 click 1
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  kill -0 "$pid" 2>/dev/null && ok "$1: Cancel keeps the program running" || bad "$1: the program ended"
  "$TINDRAL_XCLOSE" "Notes – untitled *"
  wait_for Notes || bad "$1: no second question"
  sleep 0.3
  xdotool key Return  # Yes, the default
  wait_for "Save as" && ok "$1: Yes opens the save dialog" || bad "$1: no save dialog"
  sleep 0.5
  xdotool type --delay 20 "chain"
  xdotool key Return
  local i
  for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then bad "$1: still running after the save"; kill "$pid"; fi
  wait "$pid"
  expect_code "$1: the program ends after the save" 0 $?
  if [ "$(cat "$dir/chain.txt" 2>/dev/null)" = hello ]; then ok "$1: chain.txt saved"
  else bad "$1: chain.txt missing or wrong"; ls "$dir"; fi
}
close_over_unsaved no-wm

openbox >"$WORK/openbox.log" 2>&1 &
wm=$!
sleep 1
close_over_unsaved openbox
kill "$wm" 2>/dev/null
finish
