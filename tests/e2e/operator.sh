#!/usr/bin/env bash
# An operator's session on the real program: the intro, the viewer's
# arrival, the panels shown and hidden with Control+Alt+G (all eight files
# written), the language switched with Space (its file alone), Escape.
source "$(dirname "$0")/common.sh"
make_run_folder QMR_22
cp "$QMR_BIN/screenshot" "$run/bin/"
shots="${QMR_SHOTS:-$run}"
start_program QMR_22
wait_for "load info text" 120
intro_start=$(date +%s)
sleep 2

# pixel IMAGE X Y -> "R G B"
shot() { "$run/bin/screenshot" "$shots/$1.png" "${@:2}" | awk '{print $3, $4, $5}'; }
is_white() { [ "$1" = "255 255 255" ]; }

# The intro: white screen, the camera image centred under the texts.
px=($(shot intro 100 100 | tr '\n' ' ') )
is_white "${px[*]:0:3}" || fail "the intro's background is not white"
px="$(shot intro 960 900)"
is_white "$px" && fail "no camera image under the intro texts"

wait_for "zoomStage 4" 90
# The intro covers everything for its first 10 seconds.
while [ $(( $(date +%s) - intro_start )) -lt 12 ]; do sleep 0.2; done
# The demo's viewer comes and goes, and a loaded machine can lose her for a
# frame or two: the portrait must show within the next half minute.
seen=0
for i in $(seq 1 60); do
  px="$(shot viewer 300 400)"
  if ! is_white "$px"; then seen=1; break; fi
  sleep 0.5
done
[ "$seen" -eq 1 ] || fail "no live portrait while the viewer is present"

mtime() { stat -c %Y "$run/data/$1"; }
before_grid="$(md5sum < "$run/data/gui_grid.xml")"
before_info="$(md5sum < "$run/data/gui_infoText.xml")"

# As an operator types it: G let go before Control and Alt.
control_alt_g() { xdotool keydown ctrl keydown alt keydown g keyup g keyup alt keyup ctrl; }
control_alt_g
sleep 1
px="$(shot panels 15 30)"
is_white "$px" && fail "Control+Alt+G showed no panels"
[ "$(md5sum < "$run/data/gui_grid.xml")" = "$before_grid" ] || fail "showing the panels wrote a file"

control_alt_g
sleep 1
# The demo's files were written once by the installation's own panels; this
# is their second save, which adds the element named like the root.
grep -qx "<tracking/>" "$run/data/gui_tracking.xml" || fail "gui_tracking.xml was not saved"
[ "$(wc -l < "$run/data/gui_tracking.xml")" -eq 18 ] || fail "gui_tracking.xml is not 18 lines"
[ "$(cat "$run/data/gui_usbCam.xml")" = "$(printf '<group>\n\t<group/>\n</group>')" ] || fail "gui_usbCam.xml"
for f in main livePortrait image grid gridMovement infoText; do
  [ -s "$run/data/gui_$f.xml" ] || fail "gui_$f.xml missing"
done
saved_info="$(md5sum < "$run/data/gui_infoText.xml")"
saved_grid="$(md5sum < "$run/data/gui_grid.xml")"

xdotool key space
sleep 1
grep -q "<language>1</language>" "$run/data/gui_infoText.xml" || fail "Space did not save language 1"
[ "$(md5sum < "$run/data/gui_grid.xml")" = "$saved_grid" ] || fail "Space wrote another file"

xdotool key Escape
status=0
for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Escape"
echo "operator: ok"
