#!/usr/bin/env bash
# Starts Vintrello under Xvfb and saves what the user sees: the splash window, the main frame
# once the splash has gone, and the program's message box (shown by the message-box test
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

VINTRELLO_SCREENSHOT_HOLD_MS=2500 "$build/tests/test_src_core" \
    --gtest_filter=MessageBoxTest.HoldsForAScreenshot >/dev/null &
box=$!
sleep 1.5
import -window root "$out/messagebox.png"
wait "$box"
echo "screenshots in $out"
exit "$status"
