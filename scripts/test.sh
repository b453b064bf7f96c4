#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test: the unit, drawing and
# process tests in a plain build and under AddressSanitizer + UBSan, then
# each fuzz target for a fixed number of runs; the tour in two copies at
# once and a minute of random real input under the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh"

run_ctest() {
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir "$1" --output-on-failure --timeout 600 -j"$jobs"
}

echo "== plain build =="
"$root/scripts/build.sh" "$root/build" -DTINDRAL_TESTS=ON -DTINDRAL_BENCH=ON
run_ctest "$root/build"
echo "== the tour, two copies at once =="
"$root/scripts/soak.sh" --copies 2 "$root/build/tindral"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
"$root/scripts/build.sh" "$root/build-asan" -DTINDRAL_TESTS=ON -DTINDRAL_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_ctest "$root/build-asan"
echo "== random input, sanitizer build =="
"$root/scripts/random-input.sh" --seconds 60 "$root/build-asan/tindral"

if [ -x "$root/scripts/fuzz.sh" ]; then
  echo "== fuzz targets =="
  "$root/scripts/fuzz.sh" "$root/build-fuzz"
fi
echo "All tests passed."
