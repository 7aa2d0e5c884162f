#!/usr/bin/env bash
# Draws the program's pictures in src/res with ImageMagick. Magenta (#FF00FF) is the
# transparent colour; the splash picture's outline is drawn without anti-aliasing so that the
# window region follows it exactly.
set -euo pipefail
cd "$(dirname "$0")/../src/res"
FONT=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
FONT_REG=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf

# 289: the splash picture, a disc on a case outline, 300 x 300.
convert -size 300x300 xc:'#FF00FF' +antialias \
  -fill '#2B3A55' -draw 'roundrectangle 18,40 282,262 18,18' \
  -fill '#C9D3E6' -draw 'circle 150,151 150,31' \
  -fill '#E8EDF6' -draw 'circle 150,151 150,71' \
  -fill '#9AA9C6' -draw 'circle 150,151 150,121' \
  -fill '#FF00FF' -draw 'circle 150,151 150,136' \
  -fill '#F2B134' -draw 'rectangle 18,228 282,262' -draw 'roundrectangle 18,228 282,262 18,18' \
  png24:splash.tmp.png
convert splash.tmp.png -antialias -font "$FONT" -pointsize 30 -fill '#2B3A55' \
  -draw "text 82,112 'Vintrello'" \
  -font "$FONT_REG" -pointsize 14 -fill '#2B3A55' -draw "text 60,252 'Labels for discs and their cases'" \
  -depth 8 -define png:color-type=2 289.png
rm -f splash.tmp.png

# 356 and 357: the skin patterns, 64 x 64 tiles of a fine warm grey grain.
convert -size 64x64 xc:'#D6D3CC' -seed 356 -attenuate 0.25 +noise Uniform -blur 0x0.4 \
  -depth 8 -define png:color-type=2 356.png
convert -size 64x64 xc:'#C3CCD8' -seed 357 -attenuate 0.25 +noise Uniform -blur 0x0.4 \
  -depth 8 -define png:color-type=2 357.png

# icon128: the program's icon, a small disc, 32 x 32, on magenta.
convert -size 32x32 xc:'#FF00FF' +antialias -fill '#2B3A55' -draw 'circle 16,16 16,1' \
  -fill '#C9D3E6' -draw 'circle 16,16 16,4' -fill '#9AA9C6' -draw 'circle 16,16 16,11' \
  -fill '#FF00FF' -draw 'circle 16,16 16,13' -transparent '#FF00FF' icon128.png

# 360: the 16 x 16 icons, 26 in a row, on magenta. Image 18 is the program's small disc; the
# others are plain coloured glyphs until the menus need their own.
args=()
for i in $(seq 0 25); do
  x=$((i * 16))
  hue=$(( (i * 37) % 360 ))
  args+=(-fill "hsl($hue,55%,45%)" -draw "roundrectangle $((x + 2)),2 $((x + 13)),13 3,3")
done
convert -size 416x16 xc:'#FF00FF' +antialias "${args[@]}" \
  -fill '#FF00FF' -draw 'rectangle 288,0 303,15' \
  -fill '#2B3A55' -draw 'circle 295,7 295,0' -fill '#C9D3E6' -draw 'circle 295,7 295,2' \
  -fill '#FF00FF' -draw 'circle 295,7 295,6' \
  -depth 8 -define png:color-type=2 360.png

# 417: the I-beam turned a quarter, for text at 90 and 270 degrees; 32 x 32, hot spot centred,
# the rest transparent.
convert -size 32x32 xc:'#FF00FF' +antialias -fill black -stroke none \
  -draw 'rectangle 8,15 23,16' -draw 'rectangle 6,11 7,20' -draw 'rectangle 24,11 25,20' \
  -transparent '#FF00FF' cursor417.png

# 437: the horizontal split cursor of the panels' sizing edges, 32 x 32 with its hot spot at the
# centre: a two-pixel split bar from top to bottom with an arrow to the left and one to the
# right, black inside a white outline, the rest transparent.
split=()
split_shapes() {  # fill grow: appends the bar and the two arrows, grown by that many pixels
  local g=$2
  split+=(-fill "$1"
    -draw "rectangle $((15 - g)),$((5 - g)) $((16 + g)),$((26 + g))"
    -draw "rectangle $((8 - g)),$((15 - g)) $((12 + g)),$((16 + g))"
    -draw "rectangle $((19 - g)),$((15 - g)) $((23 + g)),$((16 + g))"
    -draw "polygon $((3 - g)),15.5 $((8 + g)),$((10 - g)) $((8 + g)),$((21 + g))"
    -draw "polygon $((28 + g)),15.5 $((23 - g)),$((10 - g)) $((23 - g)),$((21 + g))")
}
split_shapes white 1
split_shapes black 0
convert -size 32x32 xc:'#FF00FF' +antialias "${split[@]}" -transparent '#FF00FF' cursor437.png

# 387 to 389: the skinned check box, 13 x 13 on magenta: 388 the empty box, 389 the ticked
# box, 387 the ticked box on grey for a disabled check box.
box() {  # box fill border tick out
  local tick=()
  [ "$3" != none ] && tick=(-stroke "$3" -strokewidth 2 -fill none -draw 'polyline 3,6 5,9 10,3')
  convert -size 13x13 xc:'#FF00FF' +antialias -fill "$1" -stroke "$2" -strokewidth 1 \
    -draw 'rectangle 0,0 12,12' "${tick[@]}" -depth 8 -define png:color-type=2 "$4"
}
box white '#5A5A5A' none 388.png
box white '#5A5A5A' '#2B3A55' 389.png
box '#C8C8C8' '#8C8C8C' '#7A7A7A' 387.png

# 394, 395, 430 and 431: the two-position sheet switch, 145 x 36 on magenta, split at x 64:
# the left half (0 to 63) and the right half (64 to 144), the chosen half lit.
switch() {  # switch left right lit out
  local litL='#F2B134' litR='#5E6A80' inkL='#2B3A55' inkR='#E8EDF6'
  if [ "$3" = right ]; then litL='#5E6A80' litR='#F2B134' inkL='#E8EDF6' inkR='#2B3A55'; fi
  convert -size 145x36 xc:'#FF00FF' +antialias -fill '#2B3A55' -draw 'roundrectangle 0,0 144,35 8,8' \
    -fill "$litL" -draw 'roundrectangle 2,2 62,33 6,6' -fill "$litR" -draw 'roundrectangle 65,2 142,33 6,6' \
    -antialias -font "$FONT" -pointsize 13 \
    -fill "$inkL" -draw "gravity west text $(( (61 - ${#1} * 8) / 2 + 2 )),0 '$1'" \
    -fill "$inkR" -draw "gravity west text $(( 65 + (78 - ${#2} * 8) / 2 )),0 '$2'" \
    -depth 8 -define png:color-type=2 "$4"
}
switch Front Back left 394.png
switch Front Back right 395.png
switch Case Booklet left 430.png
switch Case Booklet right 431.png
# 246, 348 and 358: the Main tool bar's pictures, 55 x 40 each in a row on magenta: a glyph above
# its caption. 246 (16 pictures, the last the highlighted Insert) in the normal colours, 348 (15)
# brighter for the button under the mouse, 358 (15) grey for disabled buttons.
main_bar() {  # file count glyph-colour text-colour
  local names=("Front" "Back" "Disc" "Zoom -" "Zoom +" "Read CD" "Guides" "Insert" "Undo" "Redo"
               "Disc 1" "Disc 2" "Print" "Case" "Booklet" "Insert")
  local args=() i x
  for (( i = 0; i < $2; i++ )); do
    x=$((i * 55))
    local fill="$3"
    [ "$i" -eq 15 ] && fill='#F2B134'
    args+=(-fill "$fill" -draw "roundrectangle $((x + 16)),3 $((x + 38)),24 5,5"
           -fill '#FF00FF' -draw "circle $((x + 27)),13 $((x + 27)),10"
           -fill "$4" -draw "text $((x + 3)),37 '${names[$i]}'")
  done
  convert -size $(( $2 * 55 ))x40 xc:'#FF00FF' +antialias -font "$FONT_REG" -pointsize 10 "${args[@]}" \
    -depth 8 -define png:color-type=2 "$1"
}
main_bar 246.png 16 '#2B3A55' '#1C2433'
main_bar 348.png 15 '#3F66B0' '#10306E'
main_bar 358.png 15 '#A8A8A8' '#8A8A8A'

# Rows of plain pictures on magenta: glyphs n wide and h high, count of them, in one colour or
# hue by hue. strip FILE COUNT W H COLOUR|hue
strip() {
  local args=() i x fill
  for (( i = 0; i < $2; i++ )); do
    x=$((i * $3))
    fill="$5"
    [ "$fill" = hue ] && fill="hsl($(( (i * 37) % 360 )),55%,45%)"
    args+=(-fill "$fill" -draw "roundrectangle $((x + 2)),2 $((x + $3 - 3)),$(($4 - 3)) 3,3")
  done
  convert -size $(( $2 * $3 ))x$4 xc:'#FF00FF' +antialias "${args[@]}" -depth 8 -define png:color-type=2 "$1"
}
strip 264.png 24 16 16 '#C4C4C4'     # IDB_ICONS16_DISABLED: pale pictures of disabled menu items
strip 272.png 5 32 32 hue            # IDB_READCD_ICONS: the Read CD dialog's sources
strip 433.png 4 37 32 '#2B3A55'      # IDB_DOCTYPE_ICONS: the four case kinds
strip 413.png 8 19 19 '#2B3A55'      # IDB_PROPBAR: the Properties tool bar's buttons
strip 414.png 8 19 19 '#3F66B0'      # IDB_PROPBAR_HOT: the same under the mouse
