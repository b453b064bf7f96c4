# Without a window manager (the X server of this test has none) the window
# below a closed dialog gets the focus back, so the menu opened right after
# the dialog stays open: the dialog's late focus-lost must not close it.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# The message box opened with F4 and closed with Escape, back in the main window.
close_box() {
  printf '%s\n' "key F4" "wait_window Caption 3" "window Caption" "key escape" \
    "wait_window_closed Caption 3" "window GuiEngine"
}
{
  echo "window GuiEngine"
  close_box  # then at once "Datei" with Alt+D
  printf '%s\n' "key alt+d" "wait 0.5" "move_to file_open" "key escape"
  close_box  # then "Datei" by a click
  printf '%s\n' "move_to file" "click" "move_to file_open" "wait 0.5" "move_to file_save" "key escape" "finish"
} >focus.demo

for run in 1 2 3; do
  code=$(timeout 120 "$TINDRAL" --log "$WORK/run$run.log" --testmode --demo "$WORK/focus.demo" >/dev/null 2>&1; echo $?)
  expect_code "run $run" 0 "$code"
  expect_no_line "run $run: the menu stayed open" "run$run.log" "Demo-Fehler"
done

finish
