#!/usr/bin/env bash
# The recorded camera's viewer arrives, is recognised and locked, leaves, and
# the votes are reset and the zoom loop resumes.
source "$(dirname "$0")/common.sh"
make_run_folder QMR_22
cp "$QMR_BIN/screenshot" "$run/bin/"
start_program QMR_22
wait_for "load info text" 120

wait_for "zoomStage 4" 90
locked=""
for i in $(seq 1 40); do
  # The two status markers at the bottom-left corner: a face is tracked
  # (0, H - 5) and the pick is locked (15, H - 5), black 5 x 5 squares.
  px="$("$run/bin/screenshot" "$run/present.png" 2 1077 17 1077)"
  if [ "$(echo "$px" | awk '{print $3+$4+$5}' | tr '\n' ' ')" = "0 0 " ]; then locked=yes; break; fi
  sleep 0.5
done
[ -n "$locked" ] || fail "the viewer was never shown as tracked and locked"

deadline=$(( $(date +%s) + 60 ))
until sed -n '/zoomStage 4/,$p' "$log" | grep -qF "resetFaces() "; do
  [ "$(date +%s)" -lt "$deadline" ] || fail "the votes were not reset after the viewer left"
  sleep 0.5
done
deadline=$(( $(date +%s) + 60 ))
until sed -n '/zoomStage 4/,$p' "$log" | sed -n '/resetFaces() /,$p' | grep -qF "go to new student"; do
  [ "$(date +%s)" -lt "$deadline" ] || fail "the zoom loop did not resume after the viewer left"
  sleep 0.5
done
stop_program TERM
[ "$status" -eq 0 ] || fail "exit status $status"
in_order "$log" "zoomStage 4" "go to overview; i.e see all portraits" "resetFaces() " "go to new student"
echo "viewer: ok"
