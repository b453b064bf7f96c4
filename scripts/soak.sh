#!/usr/bin/env bash
# Plays the tour again and again: ROUNDS rounds, each of COPIES programs at
# once, every copy on an X server of its own and all pinned to CORES.
# Reports each failure, the wall times and the peak resident memory, and
# fails if any run failed or the peak memory of the last round exceeds the
# first round's by more than --growth-pct (default 10).
#
#   scripts/soak.sh [--rounds N] [--copies M] [--cores LIST] [--growth-pct P] [PROGRAM]
#
# PROGRAM defaults to build/tindral; CORES is a taskset list such as 0,1.
#   100 runs in a row:        scripts/soak.sh --rounds 100
#   10 copies on two cores:   scripts/soak.sh --copies 10 --cores 0,1
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=1
copies=1
cores=""
growth_pct=10
program="$root/build/tindral"
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --copies) copies="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --growth-pct) growth_pct="$2"; shift 2 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) program="$1"; shift ;;
  esac
done
for n in "$rounds" "$copies" "$growth_pct"; do
  case "$n" in ''|*[!0-9]*) echo "not a whole number: $n" >&2; exit 2 ;; esac
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
program="$(readlink -f "$program")"
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One tour on its own X server; writes "exit wall-seconds peak-kB" to $2.
play_once() {
  local log="$1.log"
  (cd "$(dirname "$program")" &&
    "${pin[@]}" /usr/bin/time -f "%x %e %M" -o "$1.time" \
      xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$program" --testmode) >"$log" 2>&1
  # xvfb-run's own time is the tour's; memory is the largest child's.
  cat "$1.time" 2>/dev/null | tail -n 1 >"$2"
}

failures=0
total=0
first_peak=0
last_peak=0
walls=()
for round in $(seq 1 "$rounds"); do
  for copy in $(seq 1 "$copies"); do
    play_once "$work/r$round-c$copy" "$work/r$round-c$copy.result" &
  done
  wait
  round_peak=0
  for copy in $(seq 1 "$copies"); do
    total=$((total + 1))
    read -r code wall peak <"$work/r$round-c$copy.result" || { code=255; wall=0; peak=0; }
    walls+=("$wall")
    [ "$peak" -gt "$round_peak" ] && round_peak="$peak"
    if [ "$code" != 0 ] || ! grep -q "Testmodus: bestanden" "$work/r$round-c$copy.log"; then
      failures=$((failures + 1))
      echo "round $round copy $copy: FAILED (exit $code)"
      grep -E "Testmodus|Zeile [0-9]+" "$work/r$round-c$copy.log" | tail -n 5 | sed 's/^/    /'
    fi
  done
  [ "$round" -eq 1 ] && first_peak="$round_peak"
  last_peak="$round_peak"
  [ "$rounds" -gt 1 ] && echo "round $round: $failures failed so far, peak RSS $round_peak kB, wall ${walls[*]: -$copies}"
done

sorted="$(printf '%s\n' "${walls[@]}" | sort -n)"
min="$(echo "$sorted" | head -n 1)"
max="$(echo "$sorted" | tail -n 1)"
median="$(echo "$sorted" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
echo "soak: $total runs ($rounds rounds x $copies copies${cores:+ on cores $cores}), $failures failed"
echo "soak: wall seconds min $min, median $median, max $max"
echo "soak: peak RSS first round $first_peak kB, last round $last_peak kB"
[ "$failures" -eq 0 ] || exit 1
if [ "$last_peak" -gt $((first_peak + first_peak * growth_pct / 100)) ]; then
  echo "soak: FAILED: peak memory grew by more than $growth_pct %"
  exit 1
fi
echo "soak: passed"
