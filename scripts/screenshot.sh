#!/usr/bin/env bash
# Takes the README's picture of the demo main window: builds the demo, starts
# it under Xvfb, waits until the window has drawn itself and saves it.
#   scripts/screenshot.sh [OUTPUT.png [DEMO OPTIONS...]]   (default docs/demo-main-window.png)
#   e.g. scripts/screenshot.sh docs/demo-main-window-dark.png --theme dark
#   GUI_SCALE=2 TINDRAL_SCREENSHOT_SCREEN=3840x2160x24 scripts/screenshot.sh docs/demo-main-window-scale-2.png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/demo-main-window.png}")"
build="$root/build-release"

if [ -z "${TINDRAL_SCREENSHOT_XVFB:-}" ]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DTINDRAL_TESTS=OFF -DTINDRAL_EXAMPLES=OFF
  mkdir -p "$(dirname "$out")"
  TINDRAL_SCREENSHOT_XVFB=1 exec xvfb-run -a -s "-screen 0 ${TINDRAL_SCREENSHOT_SCREEN:-1920x1080x24}" bash "$0" "$out" "${@:2}"
fi

"$build/tindral" "${@:2}" >/dev/null 2>&1 &
pid=$!
id=$(xdotool search --sync --name '^GuiEngine$' | head -n 1)
sleep 2  # the first frames: fonts, pictures and the render cache settle
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
kill "$pid"
wait "$pid" || true
echo "Wrote $out"
