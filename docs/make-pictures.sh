#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/pictures/*.png) from the real
# program: build/zova on the examples, on a virtual 1366x768 screen (Xvfb)
# with a window manager (openbox), driven by xdotool as a student would drive
# it, and photographed with ImageMagick's import. Run it again whenever the
# windows change:
#
#     docs/make-pictures.sh [PROGRAM]        # PROGRAM: build/zova by default
#
# Needs xvfb, openbox, xdotool and imagemagick (scripts/setup.sh installs
# them). The pictures come out the same from run to run: a fixed screen, a
# fixed copy of the examples, no user settings, the text caret and the mouse
# kept out of them. It takes about five minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
program=$(realpath "${1:-build/zova}")
out=$root/docs/pictures
display=${ZOVA_PICTURES_DISPLAY:-:97}
pause=${ZOVA_PICTURES_PAUSE:-0.8}
screen=1366x768

[ -x "$program" ] || { echo "no program at $program: build it first (scripts/setup.sh)" >&2; exit 1; }
for tool in Xvfb openbox xdotool import convert; do
  command -v $tool >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 1; }
done

# The models are opened from a fixed folder, so the path the window shows
# is the same on every machine.
work=/tmp/zova-guide
rm -rf "$work"
mkdir -p "$work/examples" "$work/config" "$work/shots"
cp examples/*.zvf examples/*.csv examples/*.observations "$work/examples/"

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$display" -screen 0 ${screen}x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# No settings of the user's desktop or Qt reach the program.
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= QT_SCALE_FACTOR=1 \
       QT_AUTO_SCREEN_SCALE_FACTOR=0 QT_ENABLE_HIGHDPI_SCALING=0 LANG=C.UTF-8 LC_ALL=C.UTF-8

settle() { sleep "$pause"; }
# The newest visible window whose title matches the regular expression.
window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  exit 1
}
# Waits until no window matches.
gone() { for _ in $(seq 100); do xdotool search --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done; return 1; }
# click WINDOW X Y [BUTTON]: a click at X,Y of the window's inside.
click() {
  xdotool mousemove --sync --window "$1" "$2" "$3"
  xdotool click "${4:-1}"
  settle
}
doubleclick() {
  xdotool mousemove --sync --window "$1" "$2" "$3"
  xdotool click --repeat 2 --delay 80 1
  settle
}
keys() { xdotool key --delay 60 "$@"; settle; }
type_text() { xdotool type --delay 40 "$1"; settle; }
# The mouse in a corner where it hovers over nothing that lights up.
park() { xdotool mousemove --sync 1365 767; sleep 0.3; }
# Pictures with a palette: a quarter of the size, no visible difference.
small="-strip +dither -colors 256 -define png:compression-level=9"
# shot NAME WINDOW [CROP]: the window with its frame, or the part CROP
# (WxH+X+Y of the framed picture). Three frames half a blink apart, lightest
# pixel of each: a blinking text caret never shows.
shot() {
  local name=$1 id=$2 crop=${3:-}
  park
  for i in 1 2 3; do
    import -silent -window "$id" -frame "$work/shots/$i.png"
    sleep 0.35
  done
  convert "$work/shots/1.png" "$work/shots/2.png" "$work/shots/3.png" -evaluate-sequence max \
          ${crop:+-crop "$crop" +repage} $small "PNG8:$out/$name.png"
  echo "  $name.png $(identify -format '%wx%h' "$out/$name.png")"
}
# shot-root NAME CROP: a part of the whole screen, for windows side by side.
shot-root() {
  park
  for i in 1 2 3; do
    import -silent -window root "$work/shots/$i.png"
    sleep 0.35
  done
  convert "$work/shots/1.png" "$work/shots/2.png" "$work/shots/3.png" -evaluate-sequence max \
          -crop "$2" +repage $small "PNG8:$out/$1.png"
  echo "  $1.png $(identify -format '%wx%h' "$out/$1.png")"
}
# menu WINDOW MENU ITEM: opens the menu bar's menu number MENU (0 is "FIle")
# from the keyboard and chooses its item number ITEM (0 the first).
menu() {
  click "$1" 20 10
  for ((i = 0; i < $2; i++)); do xdotool key Right; sleep 0.2; done
  for ((i = 0; i < $3; i++)); do xdotool key Down; sleep 0.2; done
  keys Return
}
# second_and_third_day WINDOW X Y: in the date list at X,Y of the window,
# the block of rows 145-432 (days two and three of 10-minute rows), then
# the list's range command.
second_and_third_day() {
  click "$1" "$2" "$3"
  keys Home
  xdotool key --repeat 144 --delay 4 Down
  xdotool key --repeat 287 --delay 4 shift+Down
  settle
  keys Menu
  keys Down Return
}
# open_model WINDOW FILE: FIle -> Open, the file's path typed into the dialog.
# (The FIle menu opens with no item lit: Down lights "New" first.)
open_model() {
  menu "$1" 0 2
  window '^Open$' >/dev/null
  settle
  type_text "$2"
  keys Return
  settle
}
# calculate WINDOW: Action -> "Calculate time series", the focus in the job
# name first (leaving a run setting afterwards would withdraw the results).
calculate() {
  click "$1" 300 66
  menu "$1" 1 0
  settle
}

# comparison_after_run FILE: opens the model, calculates it and opens the
# comparison window, whose id it leaves in $compare.
comparison_after_run() {
  open_model "$main" "$1"
  calculate "$main"
  menu "$main" 1 5
  compare=$(window '^Compare runs and observations')
  settle
}

mkdir -p "$out"
rm -f "$out"/*.png
echo "Pictures into docs/pictures:"

# Start-up: the cover, then the main window with the convergent estuary.
(cd "$work" && exec "$program" "$work/examples/convergent-estuary.zvf") >/dev/null 2>&1 &
pids+=($!)
cover=$(window '^VORAL$')
# Its button's right edge lies at half the screen's width, its bottom at half the height.
click "$cover" $((${screen%x*} / 2 - 150)) $((${screen#*x} / 2 - 36))
main=$(window '^ZOVA    Zovalind$')
settle
shot main-window "$main"
shot branch-grid "$main" 935x272+0+134
shot run-settings "$main" 910x254+0+406

# Leaving a run setting after the run would withdraw its results: the focus
# goes to the job name before calculating.
click "$main" 300 66
menu "$main" 1 0
settle
# The water levels' tab.
click "$main" 292 102
shot result-table "$main" 1000x468+0+0

# Graph sets: the example keeps the levels at the mouth, halfway and at the
# head in its first set; the chooser opens on the first set's fourth field.
menu "$main" 1 4
sets=$(window '^Time Series Graphs$')
shot graph-sets "$sets"
doubleclick "$sets" 208 27
window '^Select time series combination$' >/dev/null
shot-root series-chooser 461x318+905+362
keys Escape
click "$sets" 375 27
graph=$(window '^Time series graph')
shot time-series-graph "$graph"

# A range: the second day's first tide, 75 rows of 10 minutes from row 145.
click "$graph" 80 36
xdotool key --repeat 144 --delay 4 Down
xdotool key --repeat 74 --delay 4 shift+Down
settle
keys Menu
shot-root time-series-range-menu 445x300+15+468
keys Down Return
shot time-series-range "$graph"
# The chart's own menu: pictures, the export, the axes.
click "$graph" 700 300 3
shot-root time-series-chart-menu 360x135+690+330
keys Escape
keys alt+F4
click "$sets" 70 268

# The tide along the node line, paused at the second day's 03:00 (row 163):
# Play, pause, then the slider from the keyboard.
menu "$main" 1 1
nodes=$(window '^Node Graphs ')
click "$nodes" 170 47
click "$nodes" 170 47
click "$nodes" 469 47
keys Home
xdotool key --repeat 162 --delay 4 Right
settle
shot tide-animation "$nodes"
click "$nodes" 245 47

# Node graphs: five moments of the second day's first tide, 2.5 hours apart.
click "$nodes" 60 60
for step in 145 15 15 15 15; do
  xdotool key --repeat "$step" --delay 4 Down
  keys space
done
shot node-graphs "$nodes"
keys alt+F4

# Statistics over the second and third day (the first is left out while the
# model settles from rest).
menu "$main" 1 2
statistics=$(window '^StatisticsGraphForm$')
second_and_third_day "$statistics" 80 60
shot statistics "$statistics"
# A click on a chart's title opens its table.
click "$statistics" 710 48
table=$(window '^Waterlevel statistics ')
shot statistics-table "$table" 900x126+0+0
keys alt+F4
keys alt+F4

# The tidal analysis, over all rows first.
menu "$main" 1 3
analysis=$(window '^Tidal analysis ')
shot tidal-analysis "$analysis"
# Then without the first day, the amplitude chart turned into amplification.
# (The date list starts below the line that names what the block did not
# separate.)
second_and_third_day "$analysis" 60 90
click "$analysis" 600 170 3
shot-root tidal-analysis-menu 340x115+650+240
keys Down Down Down Down Return
shot tidal-analysis-amplification "$analysis"
click "$analysis" 454 67
shot tidal-analysis-table "$analysis"
keys alt+F4

# Help: the menu, and the About box.
click "$main" 100 10
shot-root help-menu 250x80+5+22
keys Escape
menu "$main" 2 1
shot about "$(window '^About ZOVA$')"
keys Escape

# Comparing runs and observations: the measured estuary (its gauge files come
# with it), the run kept under a name of its own, the deepened estuary beside
# it, then the calibration of the Chezy coefficients and the run it gives.
# The comparison window lies centred over the main window; its clicks are
# at fixed places of it.
comparison_after_run "$work/examples/measured-estuary.zvf"
shot compare-window "$compare"
click "$compare" 713 53           # "Skill of the current run"
shot compare-skill "$compare" 915x162+342+58
click "$compare" 60 311           # "Keep this run", named anew: the clock's time is its name
doubleclick "$compare" 98 77
keys ctrl+a
type_text "As set up (Chezy 60)"
keys Return
click "$compare" 411 53           # back to the charts along the node line
keys Escape
gone '^Compare runs and observations'

comparison_after_run "$work/examples/measured-estuary-deepened.zvf"
shot compare-deepened "$compare"
click "$compare" 880 53           # "Runs along the node line"
shot compare-runs "$compare" 915x290+342+58
click "$compare" 411 53
keys Escape
gone '^Compare runs and observations'

comparison_after_run "$work/examples/measured-estuary.zvf"
click "$compare" 169 631          # "Calibrate Chezy..."
calibration=$(window '^Calibrate Chezy$')
sleep 6                           # a dozen runs of thirty days
shot calibration "$calibration"
click "$calibration" 335 175      # "Apply"
gone '^Calibrate Chezy$'
shot compare-calibrated "$compare"
# The water level at the gauge furthest inland, H16, over three days.
click "$compare" 558 53
click "$compare" 496 80
keys Home
xdotool key --repeat 15 --delay 30 Down
keys Return
shot compare-time "$compare"
keys Escape
gone '^Compare runs and observations'
shot calibrated-grid "$main" 935x160+0+134
