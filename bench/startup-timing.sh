#!/usr/bin/env bash
# Start-up timing under Xvfb: runs the program a few times in a fresh home folder and prints the
# medians of exec to splash window mapped and of splash unmapped to main window mapped, as the
# lines "splash SECONDS" and "main SECONDS". The first run of each home is a first start; the
# later ones read the settings it wrote, as a user's starts do.
# Usage: bench/startup-timing.sh [runs]   (default 5; BUILD_DIR picks the build, default build-rel)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
build="${BUILD_DIR:-build-rel}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target vintrello >/dev/null
cc -O2 -o "$build/startup-watch" bench/startup-watch.c -lX11

display=":$(( 80 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home="$(mktemp -d)"
results="$(mktemp)"
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$home" "$results"; }
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config"
sleep 1

for (( i = 0; i < runs; i++ )); do
  "$build/startup-watch" "$build/vintrello" >>"$results" || echo "run $i: no main window" >&2
done
median() { grep "^$1 " "$results" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
echo "splash $(median splash)"
echo "main $(median main)"
