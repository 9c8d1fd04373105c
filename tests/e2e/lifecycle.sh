#!/usr/bin/env bash
# The installation starts on the demo data, loads the stored model with its
# progress lines in order, runs its loop, and a termination signal ends it
# through exit with status 0.
source "$(dirname "$0")/common.sh"
make_run_folder QMR_22
start_program QMR_22
wait_for "load info text" 120
wait_for "go to all the way zoomed in; i.e. super big portrait of student" 30
sleep 1
stop_program TERM
[ "$status" -eq 0 ] || fail "exit status $status after a termination signal"

in_order "$log" "versionNum v_22" "imageGrid::setup " "done oneImage::setup" "load gui" "done load gui" \
  "list all devices" "camRotateAmt 1" "camera in portrait mode with" \
  "imagePath " "dir.numFiles() " "image source Zentolab_rot+crop" "found " "model .yml supposedly existing" \
  "loaded 2319 faces with model fisher" "t_cut " "lookUpTable.size " "theFaceRecognizer.getUniquePersonCount() " \
  "resetFaces() " "load info text" "faceTracker_attempts 1" "faceTracker_iterrations 10" "faceTracker_tolerance 0.1"
grep -q "Recorded camera" "$log" || fail "the recorded camera is not listed"
echo "lifecycle: ok"
