# Shared helpers for the process tests; source it, then call `finish` at the end.
# $TINDRAL is the demo program; every run gets a fresh scratch folder in $WORK.
set -u
# Every process test runs on an X server of its own, so that tests running in
# parallel never see (or close) each other's windows. The display number comes
# from the process id, which no other running test shares.
if [ -z "${TINDRAL_IN_XVFB:-}" ]; then
  TINDRAL_IN_XVFB=1 exec xvfb-run -n $((200 + $$ % 20000)) -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi
TINDRAL="$(readlink -f "$1")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0
checks=0

ok() { checks=$((checks + 1)); echo "ok: $1"; }
bad() { checks=$((checks + 1)); failures=$((failures + 1)); echo "FAILED: $1"; }

# expect_code WHAT WANTED ACTUAL
expect_code() {
  if [ "$2" = "$3" ]; then ok "$1: exit $3"; else bad "$1: exit $3, wanted $2"; fi
}

# expect_line WHAT FILE FIXED-TEXT: some line of FILE contains the text.
expect_line() {
  if grep -qF -- "$3" "$2"; then ok "$1"; else bad "$1: no line with '$3' in $2"; sed 's/^/    | /' "$2" | tail -n 20; fi
}

# expect_no_line WHAT FILE FIXED-TEXT
expect_no_line() {
  if grep -qF -- "$3" "$2"; then bad "$1: unexpected '$3'"; else ok "$1"; fi
}

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
}
