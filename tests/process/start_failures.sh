# When the program cannot start past its command line (no display, no video
# driver, no window), it logs one line with the reason and ends with 2, in
# test mode and without, instead of aborting.
source "$(dirname "$0")/lib/common.bash"
cd "$WORK"

# run NAME ENV... -- ARGS... : the demo with its log in $WORK/NAME.log; prints the exit code.
run() {
  local name="$1"; shift
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  env "${vars[@]}" timeout 120 "$TINDRAL" --log "$WORK/$name.log" "$@" >"$WORK/$name.out" 2>&1
  echo $?
}

while IFS='|' read -r name reason vars; do
  for mode in plain testmode; do
    args=()
    [ "$mode" = testmode ] && args=(--testmode)
    # shellcheck disable=SC2086
    code=$(run "$name-$mode" $vars -- "${args[@]}")
    expect_code "$name ($mode)" 2 "$code"
    expect_line "$name ($mode): the reason" "$name-$mode.log" "INFO: Programmstart fehlgeschlagen: $reason"
    n=$(grep -c "Programmstart fehlgeschlagen" "$name-$mode.log")
    if [ "$n" -eq 1 ]; then ok "$name ($mode): one line"; else bad "$name ($mode): $n lines"; fi
    expect_no_line "$name ($mode): no abort" "$name-$mode.log" "terminate called"
    expect_no_line "$name ($mode): nothing played" "$name-$mode.log" "Demo-Szene"
  done
done <<'TABLE'
bogus-driver|SDL_Init: bogus not available|SDL_VIDEODRIVER=bogus
no-server|SDL_Init: |SDL_VIDEODRIVER=x11 DISPLAY=:9999
no-window|SDL_CreateWindow: |SDL_VIDEO_X11_WINDOW_VISUALID=0x7ffffff
TABLE

finish
