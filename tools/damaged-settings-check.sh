#!/usr/bin/env bash
# Starts Vintrello under Xvfb once for each damaged settings.ini of tests/fixtures/settings, each
# in a fresh home folder and an empty working folder, and checks what a user would see: the main
# window on screen inside the screen, the program ending with 0 when the window is closed as the
# close box does, and nothing written into the working folder. A screenshot of each start goes
# into the output folder. A manual check, not one of the test suites.
# Usage: tools/damaged-settings-check.sh [output folder]   (default: damaged-settings/)
#        BUILD_DIR=build-test tools/damaged-settings-check.sh   (the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-damaged-settings}")"
build="${BUILD_DIR:-build}"
mkdir -p "$out"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j4 --target vintrello
cc -O2 -o "$build/x11-close" tools/x11-close.c -lX11
program="$(realpath "$build/vintrello")"

screen_w=1280 screen_h=800
display=":$(( 90 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
scratch="$(mktemp -d)"
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
# Sanitizer builds: the X libraries keep memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
sleep 1

failed=0
for fixture in tests/fixtures/settings/folders-*.ini tests/fixtures/settings/placement-*.ini; do
  name="$(basename "$fixture" .ini)"
  home="$scratch/$name/home"
  work="$scratch/$name/work"
  settings="$home/.config/Quorvik Software/Vintrello"
  mkdir -p "$settings" "$work"
  cp "$fixture" "$settings/settings.ini"

  (cd "$work" && HOME="$home" XDG_CONFIG_HOME="$home/.config" exec "$program") >"$out/$name.log" 2>&1 &
  app=$!
  # The splash window stays about two and a half seconds; then the main window shows.
  sleep 4.5
  import -window root "$out/$name.png"
  problems=()
  # The main window is the largest window of the program on screen; any other is a message.
  X="?" Y="?" WIDTH="?" HEIGHT="?" best=0 others=0
  for wid in $(xdotool search --onlyvisible --name 'Vintrello' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/G_/')"
    if [ $((G_WIDTH * G_HEIGHT)) -gt "$best" ]; then
      [ "$best" -gt 0 ] && others=$((others + 1))
      best=$((G_WIDTH * G_HEIGHT)) X=$G_X Y=$G_Y WIDTH=$G_WIDTH HEIGHT=$G_HEIGHT
    else
      others=$((others + 1))
    fi
  done
  if [ "$best" -eq 0 ]; then
    problems+=("no main window on screen")
  elif [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "$screen_w" ] || [ $((Y + HEIGHT)) -gt "$screen_h" ]; then
    problems+=("the main window is not inside the screen")
  fi
  [ "$others" -eq 0 ] || problems+=("$others more window(s) on screen (a message?)")
  "$build/x11-close" "Vintrello" || problems+=("nothing to close")
  status=0
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$app" 2>/dev/null; then
    kill "$app" 2>/dev/null || true
    problems+=("still running 20 s after the close")
  fi
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || problems+=("exit status $status")
  if [ -n "$(ls -A "$work")" ]; then
    problems+=("wrote into the working folder: $(ls -A "$work" | tr '\n' ' ')")
  fi
  verdict="ok"
  if [ ${#problems[@]} -gt 0 ]; then
    verdict="$(printf '%s; ' "${problems[@]}")"
    failed=1
  fi
  printf '%-24s %-24s %s\n' "$name" "${WIDTH}x${HEIGHT} at $X,$Y" "$verdict"
done
echo "screenshots and logs in $out"
exit "$failed"
