# The scale factor: the tour passes at scale 2 on a screen of 3840x2160 (the
# sanitizer build shows the demo there without its tour), and
# without GUI_SCALE the X server's Xft.dpi decides (set with xrdb); a bad
# GUI_SCALE is named and left to the X resources.
XVFB_SCREEN=3840x2160x24
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=x11
cd "$WORK"

if in_sanitizer_build; then
  code=$(GUI_SCALE=2 play_demo tour-2 --testmode --demo "$(short_demo scaled)")
  expect_code "the demo at scale 2 (the tour: plain build)" 0 "$code"
else
  # The whole tour takes 90 s or more at this size; a busy machine adds to it.
  code=$(GUI_SCALE=2 PLAY_TIMEOUT=270 play_demo tour-2 --testmode)
  expect_code "the tour at scale 2" 0 "$code"
fi
[ "$code" = 0 ] || tail -n 20 "$WORK/tour-2.log"
expect_line "at scale 2" tour-2.log "Scale factor 2 from GUI_SCALE"

printf 'window GuiEngine\nwait 0.2\nfinish\n' >"$WORK/short.demo"
code=$(play_demo plain --testmode --demo "$WORK/short.demo")
expect_code "without Xft.dpi" 0 "$code"
expect_no_line "at scale 1" plain.log "Scale factor"

if command -v xrdb >/dev/null; then
  echo "Xft.dpi: 144" | xrdb -merge
  code=$(env -u GUI_SCALE "$TINDRAL" --log "$WORK/dpi.log" --testmode --demo "$WORK/short.demo" >/dev/null 2>&1; echo $?)
  expect_code "Xft.dpi 144" 0 "$code"
  expect_line "gives 1.5" dpi.log "Scale factor 1.5 from Xft.dpi 144"
  code=$(GUI_SCALE=abc play_demo bad --testmode --demo "$WORK/short.demo")
  expect_code "a bad GUI_SCALE" 0 "$code"
  expect_line "is named" bad.log 'GUI_SCALE "abc" is no scale factor between 0.5 and 4'
  expect_line "and Xft.dpi decides" bad.log "Scale factor 1.5 from Xft.dpi 144"
  code=$(GUI_SCALE=1 play_demo one --testmode --demo "$WORK/short.demo")
  expect_code "GUI_SCALE=1 over Xft.dpi" 0 "$code"
  expect_no_line "stays at 1" one.log "Scale factor"
else
  bad "xrdb is missing (x11-xserver-utils)"
fi
finish
