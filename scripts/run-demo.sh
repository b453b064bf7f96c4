#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts the demo. Without a display
# the demo plays its tour headless under Xvfb and writes a log file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Optimised: the demo a newcomer sees first runs as fast as it can.
build="$root/build-release"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DTINDRAL_TESTS=OFF
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/tindral" "$@"
fi
log="$build/rundgang.log"
echo "No display: playing the tour headless under Xvfb; log: $log"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tindral" --testmode --log "$log" "$@" || status=$?
tail -n 1 "$log" || true
echo "Exit code $status; the whole log is in $log"
exit $status
