#!/usr/bin/env bash
# Starts Vintrello under Xvfb and saves what the user sees: the splash window; the main frame once
# the splash has gone (the default design's disc between the "Text Editor" panel on the left and
# the "Images" panel on the right, the tool bars on the top dock bar); its Edit menu open; the
# Color bar dragged by its gripper (the outline), floating in a mini frame and docked back; the
# front cover of that design and a design with texts on its disc and back cover, opened from the
# command line. Then it closes the main frame as the close box does and checks that the program
# exits with 0. Windows held on screen by the test suites follow: the export dialog with its
# preview and during an export, the program's message box, a window of the skinned labels,
# statics, group boxes, check boxes and sheet switches and one of the skinned tab controls, lists
# and edits, the print preview, the CD Printer Properties dialog in both forms, the Double CD
# mode question, and the Print dialog on each tab of a jewel case and of a DVD design and in its
# calibration form.
# Usage: tools/screenshots.sh [output folder]   (default: screenshots/)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-screenshots}")"
build="${BUILD_DIR:-build-shots}"
mkdir -p "$out"
tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRELLO_TESTS=ON >/dev/null
cmake --build "$build" -j4 --target vintrello test_src_core test_src_model test_src_ui test_src_view test_src_print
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
# The Edit menu opened with a click on its title in the menu bar.
geometry="$(xdotool search --onlyvisible --name "Vintrello" getwindowgeometry --shell | tail -n 6)"
eval "$geometry"
xdotool mousemove $(( X + 58 )) $(( Y + 10 )) click 1
sleep 0.6
import -window root "$out/editmenu.png"
xdotool key Escape
sleep 0.3
# The Color bar dragged by its gripper onto the design floats in a mini frame; a double click on
# that frame's caption docks it back in its place.
xdotool mousemove $(( X + 4 )) $(( Y + 40 )) mousedown 1
sleep 0.3
xdotool mousemove $(( X + 200 )) $(( Y + 250 ))
sleep 0.2
xdotool mousemove $(( X + 400 )) $(( Y + 400 ))
sleep 0.3
import -window root "$out/dragoutline.png"
xdotool mouseup 1
sleep 0.6
import -window root "$out/floatingbar.png"
xdotool mousemove $(( X + 420 )) $(( Y + 387 )) click --repeat 2 --delay 80 1
sleep 0.6
import -window root "$out/redocked.png"
"$build/x11-close" "Vintrello"
status=0
wait "$app" || status=$?
echo "vintrello exited with $status"
test -f "$home/.config/Quorvik Software/Vintrello/settings.ini" && echo "settings.ini written"

# A copy of a design with its current part changed (the album record's page and part texts,
# each a length byte and its characters): with_part in out page part.
with_part() {
  python3 - "$@" <<'PY'
import sys
src, dst, page, part = sys.argv[1:5]
data = open(src, "rb").read()
at = data.find(b"\x011\x06Disc 1")
if at < 0:
    sys.exit("the album record's current part was not found")
open(dst, "wb").write(data[:at] + bytes([1]) + page.encode() + bytes([len(part)]) + part.encode() + data[at + 9:])
PY
}
# Opens a design from the command line as a user does and saves what the window shows.
shoot_design() {
  "$build/vintrello" "$1" &
  local pid=$!
  sleep 4.7
  import -window root "$out/$2"
  "$build/x11-close" "Vintrello"
  wait "$pid" || status=$?
}

# Runs the one test of a suite that holds a window on screen (the variables given before the
# call reach it), waits until it stands there and saves the screen.
shoot_held() {  # suite, test filter, shot, seconds to wait (1.5 unless told)
  "$build/tests/$1" --gtest_filter="$2" >/dev/null &
  local held=$!
  sleep "${4:-1.5}"
  import -window root "$out/$3"
  wait "$held"
}

# The front cover of the default design the first start wrote.
design="$home/Documents/My Labels/Default1.vnt"
if [ -f "$design" ]; then
  with_part "$design" "$home/FrontCover.vnt" 2 "Front Cover"
  shoot_design "$home/FrontCover.vnt" frontcover.png
fi
# A design with a title and a line of text on the disc, a spine text turned on the back cover's
# left tab and a track list in two columns, written by the model suite for this script.
VINTRELLO_SCREENSHOT_DESIGN="$home/Texts.vnt" "$build/tests/test_src_model" \
    --gtest_filter=ScreenshotDesign.* >/dev/null
shoot_design "$home/Texts.vnt" texts-disc.png
with_part "$home/Texts.vnt" "$home/TextsBack.vnt" 3 "Back Cover"
shoot_design "$home/TextsBack.vnt" texts-back.png

# The export dialog with the preview of a front cover over a photo-like picture, and the same
# dialog while that cover is exported at 600 dpi; the suite says when each is on screen.
convert -size 1280x720 plasma:fractal -blur 0x2 -resize '5120x2880!' -quality 90 "$home/photo.jpg"
VINTRELLO_SCREENSHOT_HOLD_MS=1500 VINTRELLO_SCREENSHOT_SIGNAL="$home/export" \
  VINTRELLO_SCREENSHOT_PHOTO="$home/photo.jpg" "$build/tests/test_src_print" \
  --gtest_filter=ExportDialogTest.HoldsForAScreenshot >/dev/null &
exporter=$!
wait_for() { for _ in $(seq 1 400); do [ -f "$1" ] && return 0; sleep 0.05; done; return 1; }
if wait_for "$home/export.preview"; then import -window root "$out/export-dialog.png"; fi
if wait_for "$home/export.export"; then import -window root "$out/export-running.png"; fi
wait "$exporter" || status=$?

VINTRELLO_SCREENSHOT_HOLD_MS=2500 shoot_held test_src_core MessageBoxTest.HoldsForAScreenshot messagebox.png

VINTRELLO_SCREENSHOT_HOLD_MS=2500 shoot_held test_src_ui ControlsShot.HoldsForAScreenshot controls.png

VINTRELLO_SCREENSHOT_HOLD_MS=2500 shoot_held test_src_ui ListsShot.HoldsForAScreenshot controls-lists.png
# The print preview of a design with coloured parts, and the CD Printer Properties dialog in
# its reminder and plain forms, on the printers of the private CUPS scheduler.
if cups_env="$(tools/cups-test-server.sh)"; then
  eval "$cups_env"
  VINTRELLO_SCREENSHOT_HOLD_MS=3000 shoot_held test_src_view PrintPreview.HoldsForAScreenshot printpreview.png 2.5
  for form in reminder plain; do
    VINTRELLO_SCREENSHOT_HOLD_MS=2500 VINTRELLO_SCREENSHOT_FORM=$form \
        shoot_held test_src_print CDPrinterDialog.HoldsForAScreenshot "cdprinter-$form.png" 1.8
  done
fi
# The Double CD mode question, held on screen by the view suite.
VINTRELLO_SCREENSHOT_HOLD_MS=2500 shoot_held test_src_view DiscChoice.HoldsForAScreenshot doublecd.png
# The Print dialog over the program: each tab of a jewel case and of a DVD design (held by the
# user-interface suite until the shot is taken), and its calibration form.
for shot in jewel:0 jewel:1 jewel:2 dvd:0 dvd:1 dvd:2 calibration:0; do
  form="${shot%%:*}"
  tab="${shot##*:}"
  ready="$home/print-dialog-ready"
  rm -f "$ready"
  VINTRELLO_SCREENSHOT_HOLD_MS=1500 VINTRELLO_SCREENSHOT_FORM=$form VINTRELLO_SCREENSHOT_TAB=$tab \
      VINTRELLO_SCREENSHOT_READY="$ready" "$build/tests/test_src_ui" \
      --gtest_filter=PrintDialogShot.HoldsForAScreenshot >/dev/null &
  held=$!
  for _ in $(seq 100); do [ -f "$ready" ] && break; sleep 0.1; done
  name="print-$form-tab$tab.png"
  [ "$form" = calibration ] && name="print-calibration.png"
  import -window root "$out/$name"
  wait "$held"
done
echo "screenshots in $out"
exit "$status"
