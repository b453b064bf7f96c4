# Recording with real input: xdotool clicks through the tour's Buttons
# section and presses Ctrl+Shift+E over the controls; the recording names
# the controls, holds the same value texts as the tour, and plays back.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"
export SDL_VIDEODRIVER=x11

# Where the runner's move_to puts the pointer, from its trace lines.
controls=(button1 button2 image_toggle radio1 radio2 counter counter_value)
{
  echo "window GuiEngine"
  for c in "${controls[@]}"; do printf 'move_to %s 0\nwait 0\n' "$c"; done
  echo finish
} >where.demo
GUI_DEMO_TRACE= "$TINDRAL" --still --testmode --demo where.demo --log where.log >/dev/null 2>&1
expect_code "the places are found" 0 $?
declare -A at
i=0
while read -r x y; do
  at[${controls[$i]}]="$x $y"
  i=$((i + 1))
done < <(grep -F ': wait 0 |' where.log | sed -E 's/.*Cursor ([-0-9]+),([-0-9]+) auf.*/\1 \2/')

"$TINDRAL" --still --record rec.demo --log rec.log >/dev/null 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^GuiEngine$' | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool windowfocus "$wid" 2>/dev/null

to() {  # to CONTROL: the real pointer onto the control
  local p=(${at[$1]})
  xdotool mousemove $((X + p[0])) $((Y + p[1]))
  sleep 0.15
}
click() { xdotool click 1; sleep 0.25; }
check() { xdotool key ctrl+shift+e; sleep 0.15; }

to button1; click
to button2; click; check
to image_toggle; click; check
to button2; check
to image_toggle; click; check
to button2; click; check; click; check
to radio1; click; check
to radio2; click; check
to radio1; check
to radio2; click; check
to counter; click
to counter_value; check
"$TINDRAL_XCLOSE" GuiEngine
wait "$pid"
expect_code "the recording program ends" 0 $?

sed 's/^/    | /' rec.demo
expect_line "starts in the main window" rec.demo "window GuiEngine"
expect_line "moves to the named button" rec.demo "move_to button1"
expect_line "ends with finish" rec.demo "finish"
got=$(grep '^expect ' rec.demo | tr '\n' ';')
wanted="expect button2 1;expect image_toggle 1;expect button2 0;expect image_toggle 0;expect button2 1;expect button2 0;"
wanted+="expect radio1 1;expect radio2 1;expect radio1 0;expect radio2 0;expect counter_value 1;"
if [ "$got" = "$wanted" ]; then ok "the expect lines hold the tour's value texts"; else bad "expect lines: $got"; fi

"$TINDRAL" --still --testmode --demo rec.demo --log replay.log >/dev/null 2>&1
expect_code "the recording plays back" 0 $?
expect_line "and passes" replay.log "Testmodus: bestanden"
finish
