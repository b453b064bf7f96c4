# The window manager's close button on a dialog cancels it, as Escape does,
# and the program goes on; a Yes/No question without Cancel stays open, so
# that a close never answers it. The shell sends the closes (xclose) while
# the screenplay waits for each dialog to go.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# close_when_shown TITLE: closes the window soon after it appears (the
# screenplay must see it open first).
close_when_shown() {
  local i pattern
  # xdotool may see the title in another encoding: letters beyond ASCII match anything.
  pattern="^$(printf '%s' "$1" | LC_ALL=C sed 's/[^ -~]\+/.*/g')\$"
  for i in $(seq 1 150); do
    if xdotool search --name "$pattern" >/dev/null 2>&1; then
      sleep 0.5
      "$TINDRAL_XCLOSE" "$1" && return 0
    fi
    sleep 0.1
  done
  echo "no window $1 to close" >>"$WORK/closer.log"
}

# open_and_expect HOW TITLE LOG-LINE: the dialog opened, closed from outside.
open_and_expect() {
  printf '%s\n' "$1" "wait_window \"$2\" 5" "set log \"\"" "wait_window_closed \"$2\" 10" "window GuiEngine" \
    "expect log \"$3\""
}
menu() { printf 'move_to dialogs\nclick\nmove_to %s\nclick' "$1"; }
{
  echo "window GuiEngine"
  open_and_expect "key F4" Caption "Dialog: OK"
  open_and_expect "key F8" "Datei speichern" "GuiSaveFileDialog: abgebrochen"
  open_and_expect "key F7" "Datei öffnen" "GuiOpenFileDialog: abgebrochen"
  open_and_expect "key F9" "Farbe wählen" "GuiColorPickerDialog: abgebrochen"
  open_and_expect "$(menu dlg_input)" Eingabe "GuiInputDialog: abgebrochen"
  open_and_expect "$(menu dlg_msg_ok_cancel)" "Bestätigung" "Dialog: Abbrechen"
  open_and_expect "$(menu dlg_msg_yes_no_cancel)" Frage "Dialog: Abbrechen"
  # The Yes/No question ignores the close and is still there to answer.
  printf '%s\n' "$(menu dlg_msg_yes_no)" "wait_window Frage 5" "set log \"\"" "wait 1.5" "window Frage" \
    "move_to yes" "click" "wait_window_closed Frage 3" "window GuiEngine" "expect log \"Dialog: Ja\"" "finish"
} >close.demo

(
  for title in Caption "Datei speichern" "Datei öffnen" "Farbe wählen" Eingabe "Bestätigung" Frage Frage; do
    close_when_shown "$title"
    sleep 0.3
  done
) &
closer=$!
code=$(timeout 120 "$TINDRAL" --log "$WORK/run.log" --testmode --demo "$WORK/close.demo" >"$WORK/out.log" 2>&1; echo $?)
wait "$closer"
expect_code "every dialog closed from outside, the program goes on" 0 "$code"
[ "$code" = 0 ] || tail -n 30 "$WORK/run.log"
expect_no_line "every dialog was there to close" closer.log "no window" 2>/dev/null
finish
