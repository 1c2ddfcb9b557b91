#!/bin/bash
# Drives panel_demo on the X server named by DISPLAY like a user would, with
# xdotool, and checks the demo's log and screenshots of its window.
#   panel_test.sh DEMO CASE      CASE: layout | editing | buttons | frames
# Each window case starts its own demo and stops it by its pid; run one at
# a time (freeglut sets no property that would tell two demos apart).
# Every place the cases click or look at comes from "DEMO --points".
set -u

demo=$1
case_name=$2
convert=/usr/bin/convert  # ImageMagick itself, not a stand-in earlier on PATH
work=$(mktemp -d)
log=$work/log
failures=0
demo_pid=

cleanup() {
  if [ -n "$demo_pid" ]; then
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- the demo ---

# The panel's geometry, as the program gives it: window_w, window_h,
# strip_h; rowN_top, rowN_h, rowN_y (its middle), rowN_end (right of its
# last control); for exp, time, back and pose the left edge _x0, width _w
# and middle _x; neutral_x, in the time row where no control is.
if ! "$demo" --points >"$work/points" || [ ! -s "$work/points" ]; then
  echo "FAIL: no points from $demo --points"
  exit 1
fi
if grep -qvE '^[a-z0-9_]+=[0-9]+$' "$work/points"; then
  echo "FAIL: not all name=number lines: $(tr '\n' '|' <"$work/points")"
  exit 1
fi
source "$work/points"

start_demo() {
  : "${DISPLAY:?panel_test.sh needs an X server in DISPLAY}"
  "$demo" >"$log" 2>"$work/err" &
  demo_pid=$!
  win=$(timeout 20 xdotool search --sync --name '^panel demo$' | head -1)
  [ -n "$win" ] || { echo "FAIL: no demo window"; exit 1; }
  sub=$(xwininfo -children -id "$win" | awk '/^ +0x[0-9a-f]+ /{print $1; exit}')
  [ -n "$sub" ] || { echo "FAIL: no panel sub-window"; exit 1; }
  wait_line '^reshape ' || { echo "FAIL: no reshape"; exit 1; }
  # The strip the layer measured is the one the program (and its picture
  # command) counts on.
  grep -q "^ready strip $strip_h\$" "$log" ||
    fail "measured strip is not $strip_h: $(grep '^ready' "$log")"
}

# wait_line REGEX [FROM_LINE]: waits up to 20 s for a matching log line.
wait_line() {
  local from=${2:-0}
  for _ in $(seq 200); do
    tail -n +$((from + 1)) "$log" | grep -qE "$1" && return 0
    sleep 0.1
  done
  return 1
}

mark() { wc -l <"$log"; }

# Moves the pointer to X Y of window WIN and waits until it is there;
# "mousemove --sync" to where the pointer already is would hang for long.
move_to() {  # move_to WIN X Y
  local ax ay X Y
  ax=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print $4}')
  ay=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/{print $4}')
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" != $((ax + $2)) ] || [ "$Y" != $((ay + $3)) ]; then
    xdotool mousemove --sync --window "$1" "$2" "$3"
  fi
}
since() { tail -n +$(($1 + 1)) "$log"; }

expect_line() {  # expect_line REGEX FROM WHAT
  wait_line "$1" "$2" || fail "$3: no line matching '$1' in: $(since "$2" | tr '\n' '|')"
}

# A key over the main window when nothing is edited reaches the demo's
# keyboard function; once its line is logged, all earlier input is handled.
sync_key() {
  local m
  m=$(mark)
  move_to "$win" 250 100
  xdotool key k
  wait_line '^keyboard 107 ' "$m" || fail "sync key did not reach the main window"
}

click_panel() {  # click_panel X Y
  move_to "$sub" "$1" "$2"
  xdotool click 1
}

# Clicks into a field, selects all, types TEXT (characters, with a pause
# between them), presses Return.
enter_text() {  # enter_text X Y TEXT
  click_panel "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 50 -- "$3"
  xdotool key Return
}

# --- screenshots ---

shoot() {  # shoot NAME: the main window with its panel, pointer away from it
  move_to "$win" 250 100
  # Two passes of the demo's loop after the move: what it asked to redraw
  # is drawn.
  sync_key
  sync_key
  xwd -id "$win" -silent | $convert xwd:- "$work/$1.png" || fail "screenshot $1"
}

# Pixels are read as RGB triples: ImageMagick 7 would write a grey image's
# as one value.
as_rgb="-colorspace sRGB -type TrueColor -depth 8"

pixel() {  # pixel NAME X Y -> "r,g,b"
  $convert "$work/$1.png" -crop "1x1+$2+$3" $as_rgb txt:- |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

expect_pixel() {  # expect_pixel NAME X Y RGB WHAT
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) is $got, expected $4"
}

# convert's txt lines read "X,Y: (R,G,B...)": split at "(", "," and ")".
# Number of pixels of a crop whose channels are all below 100 (text ink).
dark_pixels() {  # dark_pixels NAME W H X Y
  $convert "$work/$1.png" -crop "$2x$3+$4+$5" $as_rgb txt:- |
    awk -F'[(,)]' 'NR > 1 && $3 < 100 && $4 < 100 && $5 < 100 {n++} END {print n + 0}'
}

# Number of pixels of a crop that are not RGB.
other_pixels() {  # other_pixels NAME RGB W H X Y
  local r g b
  IFS=, read -r r g b <<<"$2"
  $convert "$work/$1.png" -crop "$3x$4+$5+$6" $as_rgb txt:- |
    awk -F'[(,)]' -v r="$r" -v g="$g" -v b="$b" \
      'NR > 1 && ($3 != r || $4 != g || $5 != b) {n++} END {print n + 0}'
}

# Whether a row is strip grey from X to the right edge of the demo's window.
plain_from() {  # plain_from NAME X ROW_TOP ROW_H
  [ "$(other_pixels "$1" "$strip_grey" $((window_w - $2)) "$4" "$2" "$3")" = 0 ]
}

# The ink inside the frame of a control of the time row: its text.
row2_ink() {  # row2_ink NAME X0 W
  dark_pixels "$1" $(($3 - 6)) $((row2_h - 2)) $(($2 + 3)) $((window_h - strip_h + row2_top + 1))
}

red_pixels() {  # red_pixels NAME: where the demo's cleared non-viewport shows
  $convert "$work/$1.png" $as_rgb txt:- |
    awk -F'[(,)]' 'NR > 1 && $3 > 200 && $4 < 50 && $5 < 50 {n++} END {print n + 0}'
}

main_grey=230,230,230
strip_grey=204,204,204
white=255,255,255
border=89,89,89
button_face=224,224,224

check_strip() {  # check_strip NAME W H: strip along the bottom, nothing uncovered
  local name=$1 w=$2 h=$3 top=$(($3 - strip_h))
  expect_pixel "$name" $((w / 2)) $((top - 1)) $main_grey "$name: viewport above the strip"
  expect_pixel "$name" $((w / 2)) "$top" $strip_grey "$name: strip top"
  expect_pixel "$name" $((w - 3)) $((h - 3)) $strip_grey "$name: strip bottom right"
  expect_pixel "$name" 2 $((h - 3)) $strip_grey "$name: strip bottom left"
  [ "$(red_pixels "$name")" = 0 ] || fail "$name: part of the window is neither viewport nor strip"
}

# --- cases ---

# Expected viewport line for a window of W x H: the strip's height above
# the bottom, as much height as the strip leaves.
viewport_line() {  # viewport_line W H
  local left=$(($2 - strip_h))
  [ "$left" -ge 0 ] || left=0
  echo "^reshape $1 $2 viewport 0 $strip_h $1 $left\$"
}

case_layout() {
  expect_line "$(viewport_line "$window_w" "$window_h")" 0 "start-up viewport"
  shoot start
  check_strip start "$window_w" "$window_h"
  local top=$((window_h - strip_h))
  local row1=$((top + row1_top)) row2=$((top + row2_top))
  # Expression: label left of the box, of the size the program gives it.
  [ "$(dark_pixels start "$exp_x0" "$row1_h" 0 "$row1")" -gt 30 ] || fail "no Expression label"
  expect_pixel start $exp_x0 $((top + row1_y)) $border "Expression box left edge"
  expect_pixel start $((exp_x0 + exp_w - 1)) $((top + row1_y)) $border "Expression box right edge"
  expect_pixel start $((exp_x0 + exp_w)) $((top + row1_y)) $strip_grey "Expression box ends at $exp_w"
  expect_pixel start $((exp_x0 + exp_w - 5)) $((top + row1_y)) $white "Expression box inside"
  expect_pixel start $exp_x "$row1" $border "Expression box top"
  expect_pixel start $exp_x $((row1 + row1_h - 1)) $border "Expression box bottom ($row1_h high)"
  expect_pixel start $exp_x $((row1 + row1_h)) $strip_grey "below the Expression box"
  [ "$(dark_pixels start $((exp_w - 6)) $((row1_h - 2)) $((exp_x0 + 3)) $((row1 + 1)))" -gt 50 ] ||
    fail "start-up text not shown in the Expression box"
  plain_from start "$row1_end" "$row1" "$row1_h" ||
    fail "something right of the Expression row's end ($row1_end)"
  # Time group: no frame or name, then "Time:" + its box, Back, Pose.
  [ "$(dark_pixels start "$time_x0" "$row2_h" 0 "$row2")" -gt 15 ] || fail "no Time: label"
  expect_pixel start $time_x0 $((top + row2_y)) $border "Time box left edge"
  expect_pixel start $((time_x0 + time_w - 1)) $((top + row2_y)) $border "Time box right edge ($time_w wide)"
  expect_pixel start $((time_x0 + time_w)) $((top + row2_y)) $strip_grey "Time box ends at $time_w"
  expect_pixel start $((back_x0 + 3)) $((top + row2_y)) $button_face "Back button face"
  expect_pixel start $((pose_x0 + 3)) $((top + row2_y)) $button_face "Pose button face"
  [ "$(row2_ink start "$back_x0" "$back_w")" -gt 15 ] || fail "no Back label"
  [ "$(row2_ink start "$pose_x0" "$pose_w")" -gt 15 ] || fail "no Pose label"
  expect_pixel start $(((time_x0 + time_w + back_x0) / 2)) $((top + row2_y)) $strip_grey \
    "no bar between the columns"
  # Nothing the points do not know of: the neutral point might be on it.
  plain_from start "$row2_end" "$row2" "$row2_h" ||
    fail "something right of the time row's end ($row2_end)"

  # The strip follows a resize and the viewport is what it leaves.
  local m
  m=$(mark)
  xdotool windowsize "$win" 640 400
  expect_line "$(viewport_line 640 400)" "$m" "viewport after resize"
  shoot wide
  check_strip wide 640 400
  m=$(mark)
  xdotool windowsize "$win" 300 40
  expect_line "$(viewport_line 300 40)" "$m" "window lower than the strip"
}

case_editing() {
  local m
  # Text field: select all, type, Return -> callback 1 with the text.
  m=$(mark)
  enter_text $exp_x $row1_y 'x*y'
  expect_line '^control 1 text=x\*y$' "$m" "text commit"

  # Float field: clamps to its limits and drops what is not a number.
  m=$(mark)
  enter_text $time_x $row2_y 2000
  expect_line '^control 4 value=1000 text=1000.0$' "$m" "float clamp"
  m=$(mark)
  enter_text $time_x $row2_y '-5x,y'
  expect_line '^control 4 value=-5 text=-5.0$' "$m" "float field filters letters"

  # While a field is edited, keys typed with the pointer over the main
  # window go to the field, not to the main window's function.
  m=$(mark)
  click_panel $((exp_x0 + exp_w - 10)) $row1_y
  xdotool key End
  move_to "$win" 250 100
  xdotool type --delay 50 q
  xdotool key Return
  expect_line '^control 1 text=x\*yq$' "$m" "q over the main window goes to the field"
  sync_key
  since "$m" | grep -qE '^keyboard 113 ' && fail "q reached the main window while editing"

  # Nothing edited: a key over the main window goes to its function; one
  # over the panel too.
  m=$(mark)
  move_to "$win" 250 100
  xdotool key t
  expect_line '^keyboard 116 250 100 ' "$m" "key over the main window"
  m=$(mark)
  move_to "$sub" $neutral_x $row2_y
  xdotool key t
  expect_line "^keyboard 116 $neutral_x $((window_h - strip_h + row2_y)) " "$m" \
    "key over the idle panel"

  # A click into the main window ends the editing and drops the edit; the
  # field shows the committed text again.
  m=$(mark)
  click_panel $((exp_x0 + exp_w - 10)) $row1_y
  xdotool type --delay 50 'zz'
  move_to "$win" 250 100
  xdotool click 1
  expect_line '^mouse 0 1 250 100$' "$m" "click in the main window reaches its function"
  sync_key
  since "$m" | grep -q '^control 1' && fail "leaving the field committed it"
  m=$(mark)
  click_panel $((exp_x0 + exp_w - 10)) $row1_y
  xdotool key Return
  expect_line '^control 1 text=x\*yq$' "$m" "dropped edit is not kept"
}

case_buttons() {
  local m top=$((window_h - strip_h))
  m=$(mark)
  click_panel $back_x $row2_y
  expect_line '^control 2$' "$m" "Back press"
  m=$(mark)
  click_panel $pose_x $row2_y
  expect_line '^control 3 name=Play$' "$m" "Pose press renames"
  shoot renamed
  [ "$(row2_ink renamed "$pose_x0" "$pose_w")" -gt 15 ] || fail "no Play label"

  # Fast clicks: every press counts (ImGui sees one press or release a frame).
  m=$(mark)
  move_to "$sub" $back_x $row2_y
  xdotool click --repeat 6 --delay 1 1
  sync_key
  local n
  n=$(since "$m" | grep -c '^control 2$')
  [ "$n" = 6 ] || fail "6 fast clicks gave $n callbacks"

  # Disabled panel: greyed, and presses and typing do nothing.
  m=$(mark)
  enter_text $exp_x $row1_y disable
  expect_line '^panel disabled$' "$m" "disable"
  shoot disabled
  [ "$(pixel disabled $((back_x0 + 3)) $((top + row2_y)))" != $button_face ] ||
    fail "disabled button not greyed"
  [ "$(row2_ink disabled "$back_x0" "$back_w")" = 0 ] || fail "disabled Back label not greyed"
  m=$(mark)
  click_panel $back_x $row2_y
  click_panel $pose_x $row2_y
  click_panel $time_x $row2_y
  xdotool type 7
  xdotool key Return
  sync_key
  since "$m" | grep -qE '^control (2|3|4)' && fail "disabled controls reacted: $(since "$m" | tr '\n' '|')"

  m=$(mark)
  enter_text $exp_x $row1_y enable
  expect_line '^panel enabled$' "$m" "enable"
  m=$(mark)
  click_panel $back_x $row2_y
  expect_line '^control 2$' "$m" "Back after enable"
  shoot enabled
  expect_pixel enabled $((back_x0 + 3)) $((top + row2_y)) $button_face "enabled button face"
}

frames_of() {  # frames_of LINE -> "MAIN PANEL"
  echo "$1" | awk '{print $6, $7}'
}

# sync_key until the main window has drawn more than N frames since the
# counts A (frames_of's); sets b to the counts then. Gives up after 20 s.
main_frames_after() {  # main_frames_after "A" N
  local start=$SECONDS
  set -- $1 "$2"
  while :; do
    sync_key
    b=$(frames_of "$(grep '^keyboard 107 ' "$log" | tail -1)")
    [ $((${b% *} - $1)) -gt "$3" ] && return 0
    [ $((SECONDS - start)) -lt 20 ] || return 1
  done
}

case_frames() {
  local a b
  # Idle: the main window draws continuously, the panel does not.
  sync_key
  a=$(frames_of "$(grep '^keyboard 107 ' "$log" | tail -1)")
  main_frames_after "$a" 30 || fail "main window did not keep drawing ($a -> $b)"
  set -- $a $b
  [ $(($4 - $2)) -le 3 ] || fail "idle panel drew $(($4 - $2)) frames while the main drew $(($3 - $1))"

  # The program changes the time field every main frame: the panel shows
  # it, but not at the cost of a panel frame per main frame.
  local m
  m=$(mark)
  xdotool key p
  wait_line '^keyboard 112 ' "$m" || fail "p did not reach the main window"
  a=$(frames_of "$(grep '^keyboard 112 ' "$log" | tail -1)")
  main_frames_after "$a" 30 || fail "main window did not keep drawing"
  xdotool key p
  sync_key
  b=$(frames_of "$(grep '^keyboard 112 ' "$log" | tail -1)")
  set -- $a $b
  [ $(($4 - $2)) -ge 2 ] || fail "the changing time field was not redrawn"
  [ $((2 * ($4 - $2))) -lt $(($3 - $1)) ] ||
    fail "panel drew $(($4 - $2)) frames for $(($3 - $1)) main frames"
  shoot stepped
  [ "$(row2_ink stepped "$time_x0" "$time_w")" -gt 15 ] || fail "no time shown"

  # Editing: the caret blinks, so frames keep coming while the field is
  # active; the count is read once it has blinked twice.
  click_panel $time_x $row2_y
  local start=$SECONDS looks=0 last="" now
  while [ "$looks" -lt 3 ]; do
    now=$(xwd -id "$sub" -silent | md5sum)
    if [ "$now" != "$last" ]; then
      looks=$((looks + 1))
      last=$now
    fi
    [ $((SECONDS - start)) -lt 20 ] || { fail "the caret did not blink"; break; }
  done
  move_to "$win" 250 100
  xdotool click 1
  sync_key
  a=$(frames_of "$(grep '^keyboard 107 ' "$log" | tail -1)")
  set -- $b $a
  [ $(($4 - $2)) -ge 5 ] || fail "only $(($4 - $2)) panel frames during two blinks of editing"
}

start_demo
"case_$case_name"
if [ -s "$work/err" ]; then
  echo "demo stderr:"
  cat "$work/err"
fi
if [ "$failures" -ne 0 ]; then
  echo "$case_name: $failures failure(s)"
  exit 1
fi
echo "$case_name: ok"
