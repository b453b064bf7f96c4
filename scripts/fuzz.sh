#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/fuzz_*.cpp) with clang and runs
# each over a copy of its seed folder tests/fuzz/corpus/<target>/, for a fixed
# number of runs or for a time. Fails if any target crashes, leaks, runs out of
# memory (libFuzzer's 2 GB) or takes more than two seconds on one input.
#   scripts/fuzz.sh <build-dir> [runs]            (runs defaults to 20000)
#   scripts/fuzz.sh <build-dir> --time SECONDS    (each target that long)
#   FUZZ_TARGETS="fuzz_mo fuzz_html" limits the run to those targets.
# A file tests/fuzz/<target>.options holds further libFuzzer flags for one
# target (they come last, so they win over the defaults).
set -euo pipefail
usage() { echo "usage: $0 <build-dir> [runs | --time SECONDS]" >&2; exit 2; }
whole_number() {
  case "$1" in ''|*[!0-9]*) echo "$2 must be a whole number: $1" >&2; exit 2 ;; esac
}
[ $# -ge 1 ] && [ $# -le 3 ] || usage
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
limit=(-runs=20000)
what="20000 runs"
default_runs=1
if [ $# -eq 2 ]; then
  whole_number "$2" runs
  limit=(-runs="$2"); what="$2 runs"; default_runs=0
elif [ $# -eq 3 ]; then
  [ "$2" = "--time" ] || usage
  whole_number "$3" seconds
  limit=(-max_total_time="$3" -print_final_stats=1); what="$3 s"; default_runs=0
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DTINDRAL_FUZZ=ON -DTINDRAL_TESTS=ON >/dev/null

mapfile -t targets < <(cmake --build "$build" --target help \
  | grep -oE '(^|[^A-Za-z0-9_/.])fuzz_[A-Za-z0-9_]+($|[^A-Za-z0-9_.])' \
  | grep -oE 'fuzz_[A-Za-z0-9_]+' | sort -u)
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
fi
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
  # The stateful text target costs a hundred times more per run.
  if [ "$default_runs" = 1 ] && [ "$t" = fuzz_textctrl ]; then
    limit=(-runs=3000); what="3000 runs"
  elif [ "$default_runs" = 1 ]; then
    limit=(-runs=20000); what="20000 runs"
  fi
  options=()
  if [ -f "$root/tests/fuzz/$t.options" ]; then
    read -r -a options <"$root/tests/fuzz/$t.options"
  fi
  echo "== $t: $what ${options[*]}"
  # From the build folder, where the default font lies beside the targets.
  if ! (cd "$build" && "$exe" "${limit[@]}" -max_len=4096 -timeout=2 -rss_limit_mb=2048 "${options[@]}" \
       -artifact_prefix="$build/fuzz-artifacts/$t-" "$corpus") >"$work/$t.log" 2>&1; then
    tail -n 40 "$work/$t.log" >&2
    echo "== $t: FAILED (artifacts in $build/fuzz-artifacts)" >&2
    failed+=("$t")
  else
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::slowest_unit_time_sec)' "$work/$t.log" || tail -n 1 "$work/$t.log"
    grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/$t.log" | tail -n 1 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "All ${#targets[@]} fuzz targets passed."
