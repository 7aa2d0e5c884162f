#!/usr/bin/env bash
# Starts Vintrello under Xvfb and saves what the user sees: the splash window, the main frame
# once the splash has gone (the default design's disc), the front cover of that design opened
# from the command line, and the program's message box (shown by the message-box test
# suite, which holds it on screen). Then closes the main frame as the close box does and
# checks that the program exits with 0.
# Usage: tools/screenshots.sh [output folder]   (default: screenshots/)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-screenshots}")"
build="${BUILD_DIR:-build-shots}"
mkdir -p "$out"
tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRELLO_TESTS=ON >/dev/null
cmake --build "$build" -j4 --target vintrello test_src_core
cc -O2 -o "$build/x11-close" tools/x11-close.c -lX11

display=":$(( 90 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home="$(mktemp -d)"
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config"
# Sanitizer builds: the X libraries keep memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
sleep 1

"$build/vintrello" &
app=$!
sleep 1.2
import -window root "$out/splash.png"
sleep 3.5
import -window root "$out/mainframe.png"
"$build/x11-close" "Vintrello"
status=0
wait "$app" || status=$?
echo "vintrello exited with $status"
test -f "$home/.config/Quorvik Software/Vintrello/settings.ini" && echo "settings.ini written"

# The default design the first start wrote, with its current part set to the front cover (the
# album record's page and part texts, each a length byte and its characters), opened from the
# command line as a user opens a design.
design="$home/Documents/My Labels/Default1.vnt"
if [ -f "$design" ]; then
  python3 - "$design" "$home/FrontCover.vnt" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\x011\x06Disc 1")
if at < 0:
    sys.exit("the album record's current part was not found")
open(sys.argv[2], "wb").write(data[:at] + b"\x012\x0bFront Cover" + data[at + 9:])
PY
  "$build/vintrello" "$home/FrontCover.vnt" &
  app=$!
  sleep 4.7
  import -window root "$out/frontcover.png"
  "$build/x11-close" "Vintrello"
  wait "$app" || status=$?
fi

VINTRELLO_SCREENSHOT_HOLD_MS=2500 "$build/tests/test_src_core" \
    --gtest_filter=MessageBoxTest.HoldsForAScreenshot >/dev/null &
box=$!
sleep 1.5
import -window root "$out/messagebox.png"
wait "$box"
echo "screenshots in $out"
exit "$status"
