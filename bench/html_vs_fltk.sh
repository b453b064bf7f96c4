#!/usr/bin/env bash
# Load plus first frame of the HTML view against FLTK's Fl_Help_View on the
# same files: the N largest HTML files under the given folders (default: the
# Debian documentation, see the README of the shared fixtures), each program
# started REPEAT times (default 3) per file, each time on its own X server;
# per file the median run counts. Prints per file and the medians over files:
# time, resident memory added at the end and at its peak (x the file's size).
# Usage: [REPEAT=n] bench/html_vs_fltk.sh BUILD_DIR [N] [FOLDER...]
set -euo pipefail
build=${1:?build folder}
count=${2:-20}
repeat=${REPEAT:-3}
shift $(( $# >= 2 ? 2 : 1 ))
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(/usr/share/doc /usr/share/debian-reference)
ours=$build/bench/html_once
theirs=$build/bench/help_view_once
[ -x "$ours" ] && [ -x "$theirs" ] || { echo "build with -DTINDRAL_BENCH=ON -DTINDRAL_BENCH_FLTK=ON" >&2; exit 1; }
mapfile -t files < <(find "${folders[@]}" -name '*.html' -type f -printf '%s %p\n' 2>/dev/null | sort -rn | head -n "$count" | cut -d' ' -f2-)
results=$(mktemp)
trap 'rm -f "$results"' EXIT
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# The run of median time among REPEAT runs of one program on one file: "ms bytes peak".
medianRun() {
  for _ in $(seq "$repeat"); do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@" | awk '{print $1, $3, $(NF-1)}'
  done | sort -g | awk '{a[NR]=$0} END {print a[int((NR+1)/2)]}'
}
for f in "${files[@]}"; do
  size=$(stat -c %s "$f")
  read -r ams abytes apeak <<<"$(medianRun "$ours" "$f")"
  read -r bms bbytes bpeak <<<"$(medianRun "$theirs" "$f")"
  printf '%10d %8.1f ms %6.1f MB (%4.1fx, peak %4.1fx) | fltk %8.1f ms %6.1f MB (%4.1fx, peak %4.1fx) ratio %.2f  %s\n' \
    "$size" "$ams" "$(echo "$abytes/1048576" | bc -l)" "$(echo "$abytes/$size" | bc -l)" "$(echo "$apeak/$size" | bc -l)" \
    "$bms" "$(echo "$bbytes/1048576" | bc -l)" "$(echo "$bbytes/$size" | bc -l)" "$(echo "$bpeak/$size" | bc -l)" \
    "$(echo "$ams/$bms" | bc -l)" "$f"
  echo "$ams $bms $(echo "$abytes/$size" | bc -l) $(echo "$apeak/$size" | bc -l) $(echo "$bbytes/$size" | bc -l)" >>"$results"
done
echo "median ours $(cut -d' ' -f1 "$results" | median) ms, fltk $(cut -d' ' -f2 "$results" | median) ms," \
  "ratio $(awk '{print $1/$2}' "$results" | median), memory $(cut -d' ' -f3 "$results" | median) x size" \
  "(peak $(cut -d' ' -f4 "$results" | median) x; fltk $(cut -d' ' -f5 "$results" | median) x)"
