#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/fuzz_*.cpp) with clang and runs
# each for a fixed number of runs over a copy of its seed folder
# tests/fuzz/corpus/<target>/. Fails if any target crashes.
#   scripts/fuzz.sh <build-dir> [runs]     (runs defaults to 20000)
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 <build-dir> [runs]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
runs="${2:-20000}"
case "$runs" in
  ''|*[!0-9]*) echo "runs must be a whole number: $runs" >&2; exit 2 ;;
esac

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DTINDRAL_FUZZ=ON -DTINDRAL_TESTS=ON >/dev/null

mapfile -t targets < <(cmake --build "$build" --target help \
  | grep -oE '(^|[^A-Za-z0-9_/.])fuzz_[A-Za-z0-9_]+($|[^A-Za-z0-9_.])' \
  | grep -oE 'fuzz_[A-Za-z0-9_]+' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets found in $build" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-artifacts"
failed=()
for t in "${targets[@]}"; do
  exe="$(find "$build" -type f -name "$t" -perm -u+x | head -n 1)"
  if [ -z "$exe" ]; then
    echo "== $t: executable not found" >&2
    failed+=("$t")
    continue
  fi
  corpus="$work/$t"
  mkdir -p "$corpus"
  if [ -d "$root/tests/fuzz/corpus/$t" ]; then
    cp -R "$root/tests/fuzz/corpus/$t/." "$corpus/"
  fi
  echo "== $t: $runs runs"
  if ! "$exe" -runs="$runs" -max_len=4096 -artifact_prefix="$build/fuzz-artifacts/$t-" \
       "$corpus" >"$work/$t.log" 2>&1; then
    tail -n 40 "$work/$t.log" >&2
    echo "== $t: FAILED (artifacts in $build/fuzz-artifacts)" >&2
    failed+=("$t")
  else
    tail -n 1 "$work/$t.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "All ${#targets[@]} fuzz targets passed."
