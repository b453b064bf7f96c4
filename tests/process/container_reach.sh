# Widgets scrolled out of the scrolled panel or on a hidden notebook page
# cannot be reached by a screenplay; scrolling or showing the page makes
# them reachable.
source "$(dirname "$0")/lib/common.bash"
# The dummy video driver keeps the system's OpenGL out of the sanitizer runs.
export SDL_VIDEODRIVER=dummy
cd "$WORK"

play() {  # play NAME LINES... : exit code of a test-mode run, log in $WORK/NAME.log
  local name="$1"; shift
  printf '%s\n' "window GuiEngine" "$@" "finish" >"$WORK/$name.demo"
  timeout -k 5 120 "$TINDRAL" --log "$WORK/$name.log" --testmode --demo "$WORK/$name.demo" >/dev/null 2>&1
  echo $?
}

code=$(play scrolled-out "move_to row9")
expect_code "row9 before scrolling" 1 "$code"
expect_line "row9 is out of reach" scrolled-out.log 'Demo-Fehler in Zeile 2: Control "row9" nicht erreichbar'

code=$(play scrolled-in "move_to row0" "wheel -10" "move_to row9" "click" "wait_command button row9 2")
expect_code "row9 after a wheel turn" 0 "$code"

code=$(play hidden-page "move_to cell1")
expect_code "a widget on a hidden page" 1 "$code"
expect_line "cell1 is out of reach" hidden-page.log 'Demo-Fehler in Zeile 2: Control "cell1" nicht erreichbar'

code=$(play shown-page "set notebook tab_sizer" "move_to cell1" "click" "wait_command button cell1 2")
expect_code "the same widget once its page is shown" 0 "$code"
finish
