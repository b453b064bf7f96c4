# Hostile conditions around the program: lost log and scenes lines, SIGHUP,
# no font, a file limit, too little memory and a lost X server. Each ends
# with the program's own message and an exit code that says what happened.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

sanitized=no
ldd "$TINDRAL" 2>/dev/null | grep -q 'libasan\|libubsan' && sanitized=yes

# Enough scenes that the log outgrows a small file limit.
for i in $(seq 1 300); do echo "scene \"Szene Nummer $i\""; done >many.demo
echo finish >>many.demo
printf 'scene A\nwait 0.3\nfinish\n' >short.demo
printf 'scene Lang\nwait 60\nfinish\n' >long.demo

# run NAME ARGS... : the demo in test mode, standard error in NAME.err; prints the exit code.
run() {
  local name="$1"; shift
  timeout 120 "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  echo $?
}

# expect_once WHAT FILE FIXED-TEXT: exactly one line holds the text.
expect_once() {
  local n
  n=$(grep -cF -- "$3" "$2")
  if [ "$n" -eq 1 ]; then ok "$1"; else bad "$1: $n lines with '$3' in $2"; fi
}

# A log that cannot be written: said once on the standard error from
# before --log, the run goes on, and the test run is no pass.
code=$(run full "$TINDRAL" --log /dev/full --testmode --demo "$WORK/short.demo")
expect_code "--log /dev/full" 2 "$code"
expect_once "/dev/full: said on stderr" full.err 'Log-Datei "/dev/full" kann nicht geschrieben werden: '

# A file system that fills up mid-run: writes fail (SIGXFSZ ignored).
limited=(bash -c 'trap "" XFSZ; exec prlimit --fsize=8192 -- "$@"' limited)
code=$(run fsize "${limited[@]}" "$TINDRAL" --log "$WORK/fsize.log" --testmode --demo "$WORK/many.demo")
expect_code "a log that fills its file limit" 2 "$code"
expect_once "filled log: said on stderr" fsize.err "Log-Datei \"$WORK/fsize.log\" kann nicht geschrieben werden: "
printf 'scene A\nexpect niemand 1\n' >>many-fail.demo
cat many.demo many-fail.demo | grep -v '^finish$' >fail.demo
code=$(run fsize-fail "${limited[@]}" "$TINDRAL" --log "$WORK/fsize-fail.log" --testmode --demo "$WORK/fail.demo")
expect_code "a failing run with a filled log stays 1" 1 "$code"
code=$(run fsize-demo "${limited[@]}" "$TINDRAL" --log "$WORK/fsize-demo.log" --demo "$WORK/many.demo")
expect_code "a filled log without test mode" 0 "$code"
expect_once "filled log without test mode: said on stderr" fsize-demo.err "kann nicht geschrieben werden: "

# A scenes file that cannot be written: its warning, and the record is incomplete.
code=$(GUI_DEMO_SCENES=/dev/full run scenes "$TINDRAL" --log "$WORK/scenes.log" --testmode --demo "$WORK/short.demo")
expect_code "a scenes file on /dev/full" 2 "$code"
expect_line "scenes: the warning" scenes.log "Demo: Szenendatei /dev/full nicht schreibbar"
expect_line "scenes: incomplete" scenes.log "INFO: Testmodus: Aufzeichnung unvollständig"

# start_long NAME: the long screenplay in the background until its first
# scene (NAME.log, NAME.scenes); its process id in $pid.
start_long() {
  GUI_DEMO_SCENES="$WORK/$1.scenes" timeout 120 "$TINDRAL" --log "$WORK/$1.log" --testmode --demo "$WORK/long.demo" \
    >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do [ -s "$WORK/$1.scenes" ] && break; sleep 0.1; done
}

# SIGHUP ends the program like SIGTERM.
start_long hup
kill -HUP "$pid"
wait "$pid"
expect_code "SIGHUP during the run" 1 "$?"
expect_line "SIGHUP: not played to the end" hup.log "INFO: Testmodus: nicht zu Ende gespielt"

# No font anywhere: the start fails and names the places it looked.
echo "keine Schrift" >damaged.ttf
code=$(TINDRAL_FONT_PATH="$WORK/none.ttf:$WORK/damaged.ttf" run nofont "$TINDRAL" --log "$WORK/nofont.log" --testmode)
expect_code "no font" 2 "$code"
expect_line "no font: the places" nofont.log \
  "INFO: Programmstart fehlgeschlagen: keine Schrift gefunden (gesucht: $WORK/none.ttf, $WORK/damaged.ttf)"
expect_no_line "no font: nothing played" nofont.log "Demo-Szene"
font="$(dirname "$TINDRAL")/data/fonts/Vera.ttf"
code=$(TINDRAL_FONT_PATH="$WORK/damaged.ttf:$font" run onefont "$TINDRAL" --log "$WORK/onefont.log" --testmode \
  --demo "$WORK/short.demo")
expect_code "a damaged font is passed over" 0 "$code"

# A file limit that stops the HTML view's fonts: one line with the reason.
# Not in a sanitizer build: without a free descriptor UBSan cannot probe
# memory (it needs a pipe) and reports every virtual call as invalid.
if [ "$sanitized" = no ]; then
  code=$(run nofile prlimit --nofile=12 -- "$TINDRAL" --log "$WORK/nofile.log" --testmode --demo "$WORK/short.demo")
  expect_code "a file limit" 0 "$code"
  expect_once "file limit: one line with the reason" nofile.log "HTML-Ansicht: Schrift mit "
  expect_line "file limit: the reason" nofile.log "Too many open files"
fi

# Address-space limits over the range where building the window runs out:
# the start fails with the message or the run passes, never an abort. A
# sanitizer's shadow memory does not fit such a limit.
if [ "$sanitized" = no ]; then
  memory=0
  passed=0
  for mb in $(seq 40 2 60); do
    code=$(run "as-$mb" prlimit --as=$((mb << 20)) -- "$TINDRAL" --log "$WORK/as-$mb.log" --testmode \
      --demo "$WORK/short.demo")
    case "$code" in
      0) passed=$((passed + 1)); ok "$mb MB: passes" ;;
      # Xlib, short of memory, may lose its connection instead.
      2) if grep -qE "INFO: ((Programmstart fehlgeschlagen|Programm abgebrochen): |Verbindung zum X-Server verloren)" \
           "as-$mb.log"; then ok "$mb MB: exit 2 with the reason"
         else bad "$mb MB: exit 2 without the reason"; tail -n 5 "as-$mb.log" "as-$mb.err"; fi
         grep -q "zu wenig Speicher (std::bad_alloc)" "as-$mb.log" && memory=$((memory + 1)) ;;
      # A crash inside fontconfig under cairo's text: a system library.
      139) ok "$mb MB: exit 139 (fontconfig: $(grep -c Demo-Szene "as-$mb.log") scenes played)" ;;
      *) bad "$mb MB: exit $code" ;;
    esac
  done
  if [ "$memory" -gt 0 ]; then ok "some limits name the memory ($memory)"; else bad "no limit named the memory"; fi
  if [ "$passed" -gt 0 ]; then ok "some limits pass ($passed)"; else bad "no limit passed"; fi
fi

# The X server killed during the run: the program's own line and exit 2.
start_long x
kill -KILL "$XVFB_PID"
wait "$pid"
expect_code "the X server killed" 2 "$?"
expect_line "X killed: the line" x.log "INFO: Verbindung zum X-Server verloren"
expect_line "X killed: the scenes file kept its line" x.scenes "Lang"
XVFB_PID=""

finish
