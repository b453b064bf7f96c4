# --report writes a JUnit report that XML tools read: well-formed, one case
# per scene, counts that agree with the run, and the failing line.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# count FILE XPATH
count() { xmllint --xpath "$2" "$1" 2>/dev/null; }

expect_count() {  # expect_count WHAT FILE XPATH WANTED
  local got
  got=$(count "$2" "$3")
  if [ "$got" = "$4" ]; then ok "$1: $got"; else bad "$1: $got, wanted $4"; sed 's/^/    | /' "$2"; fi
}

printf '%s\n' 'window GuiEngine' 'scene "Eins"' 'move_to button1' 'click' 'wait_command button button1 2' \
  'scene "Zwei"' 'expect button2 0' 'scene "Drei"' 'finish' >pass.demo
code=$(play_demo pass --testmode --still --demo pass.demo --report pass.xml)
expect_code "a passing run" 0 "$code"
if xmllint --noout pass.xml 2>xmllint.err; then ok "the report is well-formed"; else bad "not well-formed: $(cat xmllint.err)"; fi
expect_count "one case per scene and one before them" pass.xml 'count(//testsuite/testcase)' 4
expect_count "the suite counts its cases" pass.xml 'string(//testsuite/@tests)' 4
expect_count "no failures" pass.xml 'count(//failure)' 0
expect_count "the suite is named after the file" pass.xml 'string(//testsuite/@name)' pass.demo
expect_count "the click scene took time" pass.xml 'boolean(//testcase[@name="Eins"]/@time > 0.1)' true

printf '%s\n' 'scene "Eins"' 'expect button2 0' 'scene "Zwei"' 'expect button2 1' 'scene "Drei"' 'finish' >fail.demo
code=$(play_demo fail --testmode --still --demo fail.demo --report fail.xml)
expect_code "a failing run" 1 "$code"
if xmllint --noout fail.xml 2>xmllint.err; then ok "the failing report is well-formed"; else bad "not well-formed: $(cat xmllint.err)"; fi
expect_count "one failure" fail.xml 'string(//testsuite/@failures)' 1
expect_count "the failure is in its scene" fail.xml 'string(//testcase[failure]/@name)' Zwei
expect_count "with the line and message" fail.xml 'string(//failure/@message)' 'Zeile 4: "button2" hat "0" statt "1"'
expect_count "the scene after it is skipped" fail.xml 'string(//testsuite/@skipped)' 1
expect_count "counts agree" fail.xml 'count(//testcase[skipped])' 1

printf 'scene Eins\nklick\n' >bad.demo
code=$(play_demo bad --testmode --demo bad.demo --report bad.xml)
expect_code "a screenplay that does not load" 2 "$code"
expect_count "its load error is the failure" bad.xml 'string(//failure/@message)' 'Zeile 2: unbekannter Befehl klick'

# Closed while it plays: the report still comes, with the run unfinished.
printf '%s
' 'scene "Lang"' 'wait 60' 'finish' >long.demo
timeout 120 "$TINDRAL" --log "$WORK/long.log" --testmode --demo long.demo --report long.xml >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do grep -qF "Demo-Szene: Lang" long.log 2>/dev/null && break; sleep 0.1; done
"$TINDRAL_XCLOSE" GuiEngine
wait "$pid"
expect_code "a run closed before its end" 1 $?
expect_count "its scene fails as unfinished" long.xml 'string(//testcase[@name="Lang"]/failure/@message)'   'nicht zu Ende gespielt'

code=$(play_demo alone --report alone.xml)
expect_code "--report without a screenplay" 2 "$code"
expect_line "says so" alone.log "--report nur zusammen mit --demo oder --testmode"
finish
