# Hostile screenplays: endless streams, huge lines and titles, zero and
# control bytes are refused quickly, with bounded memory and a message that
# names the fault (exit 2, as for an unreadable screenplay).
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# An address-space limit cannot hold a sanitizer build (its shadow memory
# alone is larger); peak memory is measured there instead.
sanitized=no
ldd "$TINDRAL" 2>/dev/null | grep -q 'libasan\|libubsan' && sanitized=yes

# play NAME ARGS... : the demo in test mode with its log in NAME.log and its
# peak memory (KB) in NAME.rss; prints the exit code.
play() {
  local name="$1"; shift
  /usr/bin/time -o "$WORK/$name.rss" -f %M timeout 60 "$TINDRAL" --log "$WORK/$name.log" --testmode "$@" \
    >/dev/null 2>&1
  echo $?
}

# expect_peak_below NAME MB
expect_peak_below() {
  local kb
  kb=$(tail -n 1 "$WORK/$1.rss")
  if [ "$kb" -lt $(($2 * 1024)) ]; then ok "$1: peak $((kb / 1024)) MB"; else bad "$1: peak $((kb / 1024)) MB, wanted < $2"; fi
}

# An endless stream stops at the bound, under a limit it used to run into.
limit=()
[ "$sanitized" = no ] && limit=(prlimit --as=$((1024 << 20)) --)
start=$(date +%s)
code=$(timeout 60 "${limit[@]}" "$TINDRAL" --log "$WORK/zero.log" --testmode --demo /dev/zero >/dev/null 2>&1; echo $?)
expect_code "--demo /dev/zero" 2 "$code"
expect_line "/dev/zero: the bound" zero.log "INFO: Drehbuch zu groß: /dev/zero (mehr als 64 MB)"
elapsed=$(($(date +%s) - start))
if [ "$elapsed" -lt 20 ]; then ok "/dev/zero: ends after ${elapsed}s"; else bad "/dev/zero: ends after ${elapsed}s"; fi

# A FIFO without a writer waits, and a signal still ends the program.
mkfifo "$WORK/pipe.demo"
timeout 60 "$TINDRAL" --log "$WORK/pipe.log" --testmode --demo "$WORK/pipe.demo" >/dev/null 2>&1 &
pid=$!
sleep 1
if kill -0 "$pid" 2>/dev/null; then ok "a FIFO without writer waits"; else bad "a FIFO without writer waits"; fi
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 124 ] && [ "$code" -ne 134 ]; then ok "the waiting program ends on SIGTERM (exit $code)"; else bad "FIFO: exit $code"; fi

# A 60 MB scene title: within the file bound, refused by the line bound
# before it is tokenised or copied.
head -c $((60 << 20)) /dev/zero | tr '\0' 'x' | sed '1s/^/scene "/' >"$WORK/title.demo"
code=$(play title --demo "$WORK/title.demo")
expect_code "a 60 MB scene title" 2 "$code"
expect_line "60 MB title: line too long" title.log "INFO: Zeile 1: Zeile zu lang (mehr als 65536 Bytes)"
expect_peak_below title 600

while IFS='|' read -r name message text; do
  printf '%b' "$text" >"$WORK/$name.demo"
  code=$(play "$name" --demo "$WORK/$name.demo")
  expect_code "$name" 2 "$code"
  expect_line "$name: message" "$name.log" "INFO: $message"
  expect_no_line "$name: nothing played" "$name.log" "Demo-Szene"
done <<'TABLE'
nul-type|Zeile 2: NUL-Byte in Spalte 8|wait 0\ntype "a\0b"\nfinish\n
nul-key|Zeile 1: NUL-Byte in Spalte 6|key F\0x\n
control-key|Zeile 1: unbekannte Taste F\x01|key F\x01\n
TABLE
printf 'scene "%s"\nfinish\n' "$(head -c 256 /dev/zero | tr '\0' T)" >"$WORK/title256.demo"
code=$(play title256 --demo "$WORK/title256.demo")
expect_code "a 256-byte scene title" 2 "$code"
expect_line "256-byte title: message" title256.log "INFO: Zeile 1: Text zu lang"

# Control bytes reach the log escaped, from a failing step too.
printf 'scene "Eins\001"\nexpect "feld\002" 1\n' >"$WORK/control.demo"
code=$(play control --demo "$WORK/control.demo")
expect_code "a failing step with control bytes" 1 "$code"
expect_line "control: scene escaped" control.log 'INFO: Demo-Szene: Eins\x01'
expect_line "control: failure escaped" control.log 'Demo-Fehler in Zeile 2: Control "feld\x02" nicht gefunden'
if LC_ALL=C grep -q $'[\001\002]' control.log; then bad "control: raw control bytes in the log"; else ok "control: no raw control bytes in the log"; fi

finish
