# Themes from the command line and the environment: --theme checks its
# value, the tour passes in the dark theme (the sanitizer build shows the
# demo in it without the tour), and GUI_THEME reaches any
# program (read back from the screen) or says what is wrong with it.
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=x11
cd "$WORK"

"$TINDRAL" --theme sepia >"$WORK/sepia.out" 2>"$WORK/sepia.err"
expect_code "--theme sepia" 2 $?
expect_line "names the choices" sepia.err "--theme braucht light oder dark"
"$TINDRAL" --theme >"$WORK/last.out" 2>"$WORK/last.err"
expect_code "--theme without a value" 2 $?
expect_line "says so" last.err "--theme braucht einen Wert"

if in_sanitizer_build; then
  code=$(GUI_THEME=dark play_demo dark-tour --testmode --demo "$(short_demo dark)")
  expect_code "the demo in the dark theme (the tour: plain build)" 0 "$code"
else
  code=$(GUI_THEME=dark PLAY_TIMEOUT=270 play_demo dark-tour --testmode)
  expect_code "the tour in the dark theme" 0 "$code"
fi
[ "$code" = 0 ] || tail -n 20 "$WORK/dark-tour.log"

# The hello example's empty text field: white in the light theme, dark in
# the dark one; a theme file that cannot be read leaves it light.
hello="$(dirname "$TINDRAL")/examples/hello"
if [ -x "$hello" ]; then
  printf 'window Hello\nwait 3\nfinish\n' >"$WORK/wait.demo"
  # field_level LOG: the field's grey while hello waits (the lightest of a
  # few looks: before its first frame the window is black)
  field_level() {
    "$hello" "$WORK/wait.demo" >"$WORK/$1" 2>&1 &
    local pid=$! level="" best=none
    # Sampled while hello runs: on a busy machine its window may come late.
    for _ in $(seq 1 150); do
      kill -0 "$pid" 2>/dev/null || break
      if level=$("$TINDRAL_XDARKEST" Hello 200 79 40 16 2>/dev/null); then
        { [ "$best" = none ] || [ "$level" -gt "$best" ]; } && best=$level
      fi
      sleep 0.1
    done
    wait "$pid"
    echo "$best"
  }
  dark=$(GUI_THEME=dark field_level hello-dark.log)
  light=$(field_level hello-light.log)
  if [ "$dark" != none ] && [ "$light" != none ] && [ "$dark" -lt 60 ] && [ "$light" -gt 200 ]; then
    ok "GUI_THEME=dark darkens the field (dark $dark, light $light)"
  else
    bad "GUI_THEME=dark: field dark $dark, light $light"
  fi
  missing=$(GUI_THEME="$WORK/none.theme" field_level hello-missing.log)
  expect_line "a theme file that cannot be read is named" hello-missing.log "GUI_THEME: cannot read theme file \"$WORK/none.theme\""
  [ "$missing" != none ] && [ "$missing" -gt 200 ] && ok "and the light theme stays" || bad "field $missing after a bad GUI_THEME"
fi
finish
