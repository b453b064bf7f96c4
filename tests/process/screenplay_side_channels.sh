# The runner's side channels, switched on by environment variables: trace
# lines, the scenes file, the start gate and the window-id file.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"
unset GUI_DEMO_TRACE GUI_DEMO_SCENES GUI_DEMO_START_GATE GUI_DEMO_WINDOW_ID_FILE

play() {  # play NAME ARGS... : log in $WORK/NAME.log; prints the exit code
  local name="$1"; shift
  timeout 300 "$TINDRAL" --log "$WORK/$name.log" "$@" >/dev/null 2>&1
  echo $?
}

printf '%s\n' 'scene "Erste Szene"' 'move 100 80 0.1' 'wait 0.2' 'scene Zweite' 'finish' >short.demo

# Trace lines, also with an empty value.
code=$(GUI_DEMO_TRACE= play trace --demo "$WORK/short.demo")
expect_code "trace run" 0 "$code"
expect_line "a trace line per step" trace.log "Demo-Trace Zeile 1: scene Erste Szene | Frame "
if grep -qE 'Demo-Trace Zeile 2: move 100 80 0\.1 \| Frame [0-9]+, [0-9]+ ms \| Fenster -?[0-9]+,-?[0-9]+ 1900x960 \| Cursor 950,480 auf .+' trace.log
then ok "trace line format"; else bad "trace line format"; grep 'Demo-Trace' trace.log; fi
expect_line "cursor after the move" trace.log "Demo-Trace Zeile 3: wait 0.2 | "
expect_line "the move's end point" trace.log "| Cursor 100,80 auf "
code=$(play notrace --demo "$WORK/short.demo")
expect_no_line "no trace without the variable" notrace.log "Demo-Trace"
expect_line "scene titles are logged" notrace.log "INFO: Demo-Szene: Erste Szene"

# The scenes file: emptied at the start, one line per scene.
echo "alter Inhalt" >scenes.txt
code=$(GUI_DEMO_SCENES="$WORK/scenes.txt" play scenes --demo "$WORK/short.demo")
expect_code "scenes run" 0 "$code"
if [ "$(wc -l <scenes.txt)" -eq 2 ]; then ok "two scene lines"; else bad "two scene lines"; cat scenes.txt; fi
if grep -qP '^[0-9]{1,3}\tErste Szene$' scenes.txt  # start-up time under load stays well below a second
then ok "first scene at the start"; else bad "first scene at the start"; cat scenes.txt; fi
second=$(grep -P '\tZweite$' scenes.txt | cut -f1)
if [ -n "$second" ] && [ "$second" -ge 300 ]; then ok "second scene after the waits ($second ms)"; else bad "second scene at '$second' ms"; fi
code=$(GUI_DEMO_SCENES="$WORK/no/such/dir/scenes.txt" play noscenes --demo "$WORK/short.demo")
expect_code "an unwritable scenes file does not stop playback" 0 "$code"
expect_line "unwritable scenes file" noscenes.log "Demo: Szenendatei $WORK/no/such/dir/scenes.txt nicht schreibbar"

# The start gate holds playback while the file exists.
touch gate
GUI_DEMO_START_GATE="$WORK/gate" GUI_DEMO_SCENES="$WORK/gate.scenes" \
  timeout 300 "$TINDRAL" --log "$WORK/gate.log" --demo "$WORK/short.demo" >/dev/null 2>&1 &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null && [ ! -e gate.scenes ]; then ok "waits while the gate exists"; else bad "waits while the gate exists"; fi
rm gate
wait "$pid"
code=$?
expect_code "plays after the gate is gone" 0 "$code"
expect_line "gate run played" gate.log "Demo-Szene: Zweite"

# The window-id file: the main window's X11 id in decimal.
code=$(GUI_DEMO_WINDOW_ID_FILE="$WORK/window.id" play winid --demo "$WORK/short.demo")
expect_code "window-id run" 0 "$code"
if grep -qxE '[0-9]+' window.id && [ "$(wc -l <window.id)" -eq 1 ]; then ok "decimal id on one line"; else bad "decimal id on one line"; cat window.id; fi
# Where no native id exists the notice is logged once.
code=$(SDL_VIDEODRIVER=dummy WINEUSERNAME=test GUI_DEMO_WINDOW_ID_FILE="$WORK/dummy.id" play dummyid --demo "$WORK/short.demo")
expect_code "window-id run without X11" 0 "$code"
n=$(grep -cF "Demo: X11-Fenster-ID nicht verfügbar ($WORK/dummy.id)" dummyid.log)
if [ "$n" -eq 1 ]; then ok "one notice without a native id"; else bad "notice logged $n times"; fi
if [ ! -e dummy.id ]; then ok "no id file without a native id"; else bad "no id file without a native id"; fi

finish
