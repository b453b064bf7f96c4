# The example programs, started from another directory, play their
# screenplays and pass; the first one's text field shows its caret, read
# back from the screen. In the sanitizer build they also run under the leak
# checker: nothing they build is freed by hand.
source "$(dirname "$0")/lib/common.bash"
# A real X window, or a clear start failure: never SDL's silent offscreen fallback.
export SDL_VIDEODRIVER=x11
examples="$PWD/examples"
src="$TINDRAL_SOURCE_DIR/examples"
mkdir -p "$WORK/elsewhere"

for name in hello dialogs; do
  (cd "$WORK/elsewhere" && "$examples/$name" "$src/$name/$name.demo") >"$WORK/$name.log" 2>&1
  code=$?
  expect_code "$name plays $name.demo" 0 "$code"
  [ "$code" = 0 ] || tail -n 20 "$WORK/$name.log"
  expect_no_line "$name finds its font" "$WORK/$name.log" "Schriftart konnte nicht geladen werden"
done

# The caret blinks: look again and again while the program waits. The
# field is empty and white, so anything dark in its first pixels is the caret.
printf 'window Hello\nwait 12\nfinish\n' >"$WORK/wait.demo"
(cd "$WORK/elsewhere" && "$examples/hello" "$WORK/wait.demo") >"$WORK/caret.log" 2>&1 &
pid=$!
caret=255 field=0
while kill -0 "$pid" 2>/dev/null && [ "$caret" -ge 60 ]; do
  if level=$("$TINDRAL_XDARKEST" Hello 23 79 8 16 2>"$WORK/xdarkest.err"); then
    # There is no window manager here to give the new window the focus; a
    # focus asked for before the window is ready is lost, so ask until the
    # caret shows.
    xdotool search --name '^Hello$' windowfocus >/dev/null 2>&1
    [ "$level" -lt "$caret" ] && caret=$level
    level=$("$TINDRAL_XDARKEST" Hello 200 79 40 16 2>/dev/null) && [ "$level" -gt "$field" ] && field=$level
  fi
  sleep 0.2
done
wait "$pid"
expect_code "hello waits and ends" 0 $?
if [ "$caret" -lt 60 ] && [ "$field" -gt 200 ]; then
  ok "the text field shows its caret (darkest $caret, field $field)"
else
  bad "no caret in the text field (darkest $caret, field $field)"
  sed 's/^/    | /' "$WORK/xdarkest.err" "$WORK/caret.log" | tail -n 20
fi
# The real keyboard (xdotool into the X window; a screenplay would stop at
# real input): Alt with a menu's letter opens the menu and types nothing
# into the focused field, Escape closes it; File's last item, reached by
# Up, quits. Opened by Alt+F, and by F10.
quit_by_keys() {  # quit_by_keys LABEL KEY...
  local label="$1" pid i level
  shift
  (cd "$WORK/elsewhere" && exec "$examples/hello") >"$WORK/$label.log" 2>&1 &
  pid=$!
  for i in $(seq 1 50); do xdotool search --name '^Hello$' >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 0.5
  xdotool search --name '^Hello$' windowfocus >/dev/null 2>&1
  sleep 0.3
  for i in 1 2 3 4 5 6; do xdotool key alt+f Escape alt+e Escape; done
  sleep 0.3
  # Twelve letters typed would reach past x=40; the field stays white there.
  level=$("$TINDRAL_XDARKEST" Hello 40 79 60 16 2>/dev/null) || level=none
  [ "$level" != none ] && [ "$level" -gt 200 ] && ok "$label: Alt+F and Alt+E type nothing into the field" \
    || bad "$label: the field shows something after Alt+letters (darkest $level)"
  xdotool key "$@"
  for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then bad "$label: hello still runs after $*"; kill "$pid"; fi
  wait "$pid"
  expect_code "$label: $* quits hello" 0 $?
}
quit_by_keys alt alt+f Up Return
quit_by_keys f10 F10 Up Return
finish
