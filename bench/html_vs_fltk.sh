#!/usr/bin/env bash
# Load plus first frame of the HTML view against FLTK's Fl_Help_View on the
# same files: the N largest HTML files under the given folders (default: the
# Debian documentation, see the README of the shared fixtures), each program
# started once per file on its own X server. Prints per file and the medians.
# Usage: bench/html_vs_fltk.sh BUILD_DIR [N] [FOLDER...]
set -euo pipefail
build=${1:?build folder}
count=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(/usr/share/doc /usr/share/debian-reference)
ours=$build/bench/html_once
theirs=$build/bench/help_view_once
[ -x "$ours" ] && [ -x "$theirs" ] || { echo "build with -DTINDRAL_BENCH=ON -DTINDRAL_BENCH_FLTK=ON" >&2; exit 1; }
mapfile -t files < <(find "${folders[@]}" -name '*.html' -type f -printf '%s %p\n' 2>/dev/null | sort -rn | head -n "$count" | cut -d' ' -f2-)
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for f in "${files[@]}"; do
  a=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$ours" "$f")
  b=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$theirs" "$f")
  read -r ams _ abytes _ size _ <<<"$a"
  read -r bms _ bbytes _ <<<"$b"
  printf '%10d %9.1f ms %7.1f MB (%4.1fx) | fltk %9.1f ms %7.1f MB  ratio %.2f  %s\n' "$size" "$ams" \
    "$(echo "$abytes/1048576" | bc -l)" "$(echo "$abytes/$size" | bc -l)" "$bms" "$(echo "$bbytes/1048576" | bc -l)" \
    "$(echo "$ams/$bms" | bc -l)" "$f"
  echo "$ams $bms $(echo "$abytes/$size" | bc -l)" >>"$results"
done
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo "median ours $(cut -d' ' -f1 "$results" | median) ms, fltk $(cut -d' ' -f2 "$results" | median) ms," \
  "ratio $(awk '{print $1/$2}' "$results" | median), memory $(cut -d' ' -f3 "$results" | median) x size"
