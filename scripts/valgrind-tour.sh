#!/usr/bin/env bash
# Plays the tour under valgrind's memcheck (too slow for the test command:
# about ten minutes and more). Passes when the tour passes with no memcheck
# error and no definitely lost block outside the system libraries, whose
# known reports tests/valgrind.supp suppresses, one commented entry each.
#
#   scripts/valgrind-tour.sh [BUILD-DIR]     (default build-valgrind, made
#                                             here as an optimised build with
#                                             debug information)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-valgrind}"
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install valgrind" >&2; exit 2; }
if [ ! -x "$build/tindral" ] || [ $# -eq 0 ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDRAL_TESTS=OFF >/dev/null || exit 2
  cmake --build "$build" -j"$(nproc)" --target tindral >/dev/null || exit 2
fi
log="$build/valgrind-tour.log"
cd "$build" || exit 2
# The full teardown, so that what is still held at the end is a leak.
GUI_FULL_CLEANUP=1 xvfb-run -a -s "-screen 0 1920x1080x24" \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=99 --num-callers=40 --suppressions="$root/tests/valgrind.supp" \
    --gen-suppressions=all ./tindral --testmode >"$log" 2>&1
code=$?
grep -E "Testmodus|ERROR SUMMARY|definitely lost:|indirectly lost:" "$log"
case $code in
  0) echo "valgrind tour: passed (log: $log)" ;;
  99) echo "valgrind tour: FAILED: memcheck errors (log: $log)"; exit 1 ;;
  *) echo "valgrind tour: FAILED: exit code $code (log: $log)"; exit 1 ;;
esac
