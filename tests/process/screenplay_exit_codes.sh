# Screenplay start-up and test mode: which screenplay plays, and the exit
# code that follows from how it ended.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# play NAME ARGS... : runs the demo with its log in $WORK/NAME.log; prints the exit code.
play() {
  local name="$1"; shift
  timeout 300 "$TINDRAL" --log "$WORK/$name.log" "$@" >/dev/null 2>&1
  echo $?
}

screenplay() {  # screenplay FILE LINES...
  local file="$1"; shift
  printf '%s\n' "$@" >"$file"
}

# The tour beside the executable passes.
code=$(play tour --testmode)
expect_code "--testmode plays the tour" 0 "$code"
expect_line "the tour is named" tour.log "Testmodus: Drehbuch $(dirname "$TINDRAL")/demo/rundgang.demo"
expect_line "the tour passes" tour.log "INFO: Testmodus: bestanden"

# A failing step: exit 1 with the step's message and no verdict line.
screenplay fail.demo "wait 0" "expect niemand 1" "finish"
code=$(play fail --testmode --demo "$WORK/fail.demo")
expect_code "a failing step" 1 "$code"
expect_line "the failure names its line" fail.log 'Demo-Fehler in Zeile 2: Control "niemand" nicht gefunden'
expect_no_line "no verdict after a failure" fail.log "Testmodus: bestanden"
expect_no_line "no verdict after a failure (2)" fail.log "Testmodus: nicht zu Ende gespielt"
code=$(play fail-demo --demo "$WORK/fail.demo")
expect_code "a failing step without test mode" 1 "$code"

# start_playing NAME ARGS... : starts the demo in the background with its log
# in $WORK/NAME.log and returns once the first scene has been played; the
# process id is in $pid.
start_playing() {
  local name="$1"; shift
  GUI_DEMO_SCENES="$WORK/$name.scenes" timeout 300 "$TINDRAL" --log "$WORK/$name.log" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    [ -s "$WORK/$name.scenes" ] && break
    sleep 0.1
  done
}

# Quit while the screenplay still plays: not finished.
screenplay long.demo "scene Lang" "wait 60" "finish"
for signal in INT TERM; do
  start_playing "long-$signal" --testmode --demo "$WORK/long.demo"
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  expect_code "SIG$signal before the end" 1 "$code"
  expect_line "SIG$signal: not played to the end" "long-$signal.log" "INFO: Testmodus: nicht zu Ende gespielt"
done

# A test run whose steps run out without finish ends by itself and passes.
while IFS='|' read -r name text; do
  printf '%b' "$text" >"$WORK/$name.demo"
  code=$(timeout 60 "$TINDRAL" --log "$WORK/$name.log" --testmode --demo "$WORK/$name.demo" >/dev/null 2>&1; echo $?)
  expect_code "$name: ends by itself" 0 "$code"
  expect_line "$name: notice" "$name.log" "INFO: Testmodus: Drehbuch endet ohne finish"
  expect_line "$name: passed" "$name.log" "INFO: Testmodus: bestanden"
done <<'TABLE'
no-finish|scene Ohne\nwait 0.2\n
empty|
comments-only|# nur ein Kommentar\n\n# und noch einer\n
TABLE

# Without test mode the program stays open after the last step, until it is
# closed; then the screenplay counts as played.
screenplay open.demo "scene Offen" "wait 0.1"
start_playing open --demo "$WORK/open.demo"
sleep 1.5
if kill -0 "$pid" 2>/dev/null; then ok "--demo without finish stays open"; else bad "--demo without finish stays open"; fi
kill -TERM "$pid"
wait "$pid"
code=$?
expect_code "--demo without finish, then SIGTERM" 0 "$code"
expect_no_line "--demo without finish: no notice" open.log "Testmodus:"

# Malformed screenplays are refused before anything plays, without a window.
while IFS='|' read -r name message text; do
  printf '%b' "$text" >"$WORK/$name.demo"
  code=$(play "$name" --testmode --demo "$WORK/$name.demo")
  expect_code "$name" 2 "$code"
  expect_line "$name: message" "$name.log" "INFO: $message"
  expect_no_line "$name: no window" "$name.log" "Renderer-info"
  expect_no_line "$name: nothing played" "$name.log" "Demo-Szene"
done <<'TABLE'
bad-time|Zeile 3: ungültige Zeit|scene A\n\nwait 1s\nfinish\n
bad-quote|Zeile 1: Anführungszeichen nicht geschlossen|# "offen\nscene A\n
bad-keyword|Zeile 2: unbekannter Befehl Scene|scene A\nScene B\n
bad-count|Zeile 1: falsche Anzahl Argumente für scene|scene Zwei Wörter\n
TABLE
code=$(play unreadable --testmode --demo "$WORK/nowhere.demo")
expect_code "an unreadable screenplay" 2 "$code"
expect_line "unreadable: message" unreadable.log "Drehbuch nicht lesbar: $WORK/nowhere.demo"

# A relative --demo path is taken from the start directory, not the executable's.
mkdir -p "$WORK/start"
screenplay "$WORK/start/relativ.demo" "scene Relativ" "finish"
code=$(cd "$WORK/start" && play relative --testmode --demo relativ.demo)
expect_code "a relative --demo path" 0 "$code"
expect_line "relative path made absolute" relative.log "Testmodus: Drehbuch $WORK/start/relativ.demo"
expect_line "relative screenplay played" relative.log "Demo-Szene: Relativ"

# --demo-speed scales waits: 4 s at speed 4 take one second. Measured
# between two scenes, so a slow start (sanitizers, a busy machine) does not count.
screenplay speed.demo "scene Start" "wait 4" "scene Ende" "finish"
export GUI_DEMO_SCENES="$WORK/speed.scenes"
code=$(play speed --demo "$WORK/speed.demo" --demo-speed 4)
unset GUI_DEMO_SCENES
expect_code "--demo with --demo-speed" 0 "$code"
start=$(sed -n 1p "$WORK/speed.scenes" | cut -f1)
end=$(sed -n 2p "$WORK/speed.scenes" | cut -f1)
ms=$(( ${end:-0} - ${start:-0} ))
if [ -n "$start" ] && [ -n "$end" ] && [ "$ms" -ge 950 ] && [ "$ms" -lt 3000 ]; then ok "speed 4: 4 s wait in $ms ms"; else bad "speed 4: 4 s wait in '$ms' ms ($start, $end)"; fi
expect_no_line "no verdict without test mode" speed.log "Testmodus:"

# Without a test screenplay beside the executable: exit 2 before any window.
mkdir -p "$WORK/alone/x/y"
cp "$TINDRAL" "$WORK/alone/x/y/tindral"
code=$(timeout 300 "$WORK/alone/x/y/tindral" --testmode --log "$WORK/alone.log" >/dev/null 2>&1; echo $?)
expect_code "test screenplay missing" 2 "$code"
expect_line "missing: message" alone.log "--testmode: demo/rundgang.demo nicht gefunden (neben $WORK/alone/x/y)"
expect_no_line "missing: no window" alone.log "Renderer-info"

# Two levels above the executable also counts, named in normal form.
mkdir -p "$WORK/alone/demo"
screenplay "$WORK/alone/demo/rundgang.demo" "finish"
code=$(timeout 300 "$WORK/alone/x/y/tindral" --testmode --log "$WORK/above.log" >/dev/null 2>&1; echo $?)
expect_code "test screenplay two levels above" 0 "$code"
expect_line "above: normalised path" above.log "Testmodus: Drehbuch $WORK/alone/demo/rundgang.demo"

finish
