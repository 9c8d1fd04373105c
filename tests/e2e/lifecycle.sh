#!/usr/bin/env bash
# The installation starts on the demo data, loads the stored model with its
# progress lines in order, runs its loop, and a termination signal ends it
# through exit with status 0. Exit shows itself by saving the settings, which
# it does because the camera rotation is stepped on the panel first.
source "$(dirname "$0")/common.sh"
make_run_folder QMR_22
start_program QMR_22
wait_for "load info text" 120
intro_start=$(date +%s)
wait_for "go to all the way zoomed in; i.e. super big portrait of student" 30
before="$(md5sum < "$run/data/gui_tracking.xml")"
# Panels are drawn, and so hovered, only once the intro is over.
while [ $(( $(date +%s) - intro_start )) -lt 11 ]; do sleep 0.2; done
# The panels alone (g), the pointer over the "rotate cam" slider of the
# tracking panel, one step right: 1 becomes 2.
xdotool key g
sleep 0.5
xdotool mousemove 300 104
sleep 0.5
xdotool key Right
sleep 0.5
[ "$(md5sum < "$run/data/gui_tracking.xml")" = "$before" ] || fail "a file was written before exit"
stop_program TERM
[ "$status" -eq 0 ] || fail "exit status $status after a termination signal"
grep -q "<rotate_cam>2</rotate_cam>" "$run/data/gui_tracking.xml" || fail "exit did not save the changed rotation"

in_order "$log" "versionNum v_22" "imageGrid::setup " "done oneImage::setup" "load gui" "done load gui" \
  "list all devices" "camRotateAmt 1" "camera in portrait mode with" \
  "imagePath " "dir.numFiles() " "image source Zentolab_rot+crop" "found " "model .yml supposedly existing" \
  "loaded 2319 faces with model fisher" "t_cut " "lookUpTable.size " "theFaceRecognizer.getUniquePersonCount() " \
  "resetFaces() " "load info text" "faceTracker_attempts 1" "faceTracker_iterrations 10" "faceTracker_tolerance 0.1"
grep -q "Recorded camera" "$log" || fail "the recorded camera is not listed"
echo "lifecycle: ok"
