#!/usr/bin/env bash
# The installation on the files a gallery really has: names and information
# text saved in other encodings, too short, missing or a folder in their
# place, and settings edited by hand to values the libraries refuse. Each
# case is one run of the real program on the demo data with one file
# damaged: it must start, live through the intro and the recorded viewer's
# arrival, log the warning that names the damage, keep drawing the screen,
# and end with status 0 on a termination signal.
#
#   damaged.sh             runs every case, a few at a time, each on a
#                          virtual display of its own
#   damaged.sh one CASE    runs one case
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# name | expected in the log | the recorded viewer: tracked (yes), never
# tracked (no), or tracked and gone again, the big grid back (gone) | the
# information text: drawn, blank, or - (not looked at)
cases=(
  "names-latin1|names.txt: not valid UTF-8 on 31 lines; those bytes read as Windows-1252 (Latin-1)|yes|-"
  "names-utf16|names.txt: UTF-16 LE (with a byte-order mark) converted to UTF-8|yes|-"
  "names-utf8-mark|names.txt: UTF-8 byte-order mark dropped|yes|-"
  "names-stray-ff|names.txt: not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)|yes|-"
  "names-short|13 of 43 lines missing (30 names read)|yes|-"
  "names-missing|43 of 43 lines missing; no portrait has a name|yes|-"
  "names-folder|/data/names.txt) not found or not readable: 43 of 43 lines missing|yes|-"
  "info-latin1|infoText.txt: not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)|yes|drawn"
  "info-utf16|infoText.txt: UTF-16 BE (with a byte-order mark) converted to UTF-8|yes|drawn"
  "info-utf8-mark|infoText.txt: UTF-8 byte-order mark dropped|yes|drawn"
  "info-stray-ff|infoText.txt: not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)|yes|drawn"
  "info-short|19 of 29 lines missing (10 read)|yes|drawn"
  "info-missing|29 of 29 lines missing; the information text stays blank|yes|-"
  "info-folder|/data/infoText.txt) not found or not readable: 29 of 29 lines missing|yes|-"
  "grid-font-size|cannot set the size of font HELVETICALTSTD-COND.OTF to 2000000000|gone|-"
  "info-font-size|cannot set the size of font HELVETICALTSTD-BOLDCOND2.OTF to 100000|yes|blank"
  "haar-min-size|tracking failed, no face for this frame|no|-"
)

if [ "${1:-}" != one ]; then
  # The driver: every case in the background, its output kept apart.
  unset QMR_E2E_DISPLAY
  out="$(mktemp -d "${TMPDIR:-/tmp}/qmr_damaged.XXXXXX")"
  trap 'rm -rf "$out"' EXIT
  jobs_at_once="${QMR_E2E_JOBS:-4}"
  declare -A pids
  for c in "${cases[@]}"; do
    name="${c%%|*}"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do sleep 0.5; done
    bash "$here/damaged.sh" one "$name" >"$out/$name.txt" 2>&1 &
    pids[$name]=$!
    # xvfb-run -a takes the first free display number; starting two at
    # the same moment can pick the same one.
    sleep 2
  done
  failed=()
  for c in "${cases[@]}"; do
    name="${c%%|*}"
    if wait "${pids[$name]}"; then
      echo "$name: ok"
    elif grep -q "Xvfb failed to start" "$out/$name.txt"; then
      # A display number taken by someone else meanwhile: once more, alone.
      if bash "$here/damaged.sh" one "$name" >"$out/$name.txt" 2>&1; then echo "$name: ok"; else failed+=("$name"); fi
    else
      failed+=("$name")
    fi
  done
  for name in "${failed[@]}"; do
    echo "---- $name" >&2
    cat "$out/$name.txt" >&2
  done
  [ ${#failed[@]} -eq 0 ] || { echo "FAIL: ${failed[*]}" >&2; exit 1; }
  echo "damaged: ok"
  exit 0
fi

source "$here/common.sh"
name="$2"
row=""
for c in "${cases[@]}"; do [ "${c%%|*}" = "$name" ] && row="$c"; done
[ -n "$row" ] || fail "no case $name"
IFS='|' read -r _ expected viewer infotext <<<"$row"

make_run_folder QMR_22
cp "$QMR_BIN/screenshot" "$run/bin/"
data="$run/data"
# The text files are links into the demo folder: replace a link, never
# write through it.
replace() { rm -f "$data/$1"; cat >"$data/$1"; }
names="$(cat "$QMR_DEMO/names.txt")"
info="$(cat "$QMR_DEMO/infoText.txt")"
# The first entry with letters that differ between the encodings.
info_accented() { printf 'Tu rostro \xc3\xbanico\n'; tail -n +2 "$QMR_DEMO/infoText.txt"; }

case "$name" in
  names-latin1) iconv -f UTF-8 -t LATIN1 <<<"$names" | replace names.txt ;;
  names-utf16) { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE <<<"$names"; } | replace names.txt ;;
  names-utf8-mark) { printf '\xef\xbb\xbf'; cat <<<"$names"; } | replace names.txt ;;
  names-stray-ff) { printf 'Luc\xc3\xada\xff:Ferr\xc3\xa1n\n'; tail -n +2 <<<"$names"; } | replace names.txt ;;
  names-short) head -n 30 <<<"$names" | replace names.txt ;;
  names-missing) rm "$data/names.txt" ;;
  names-folder) rm "$data/names.txt"; mkdir "$data/names.txt" ;;
  info-latin1) info_accented | iconv -f UTF-8 -t LATIN1 | replace infoText.txt ;;
  info-utf16) { printf '\xfe\xff'; info_accented | iconv -f UTF-8 -t UTF-16BE; } | replace infoText.txt ;;
  info-utf8-mark) { printf '\xef\xbb\xbf'; info_accented; } | replace infoText.txt ;;
  info-stray-ff) { printf 'Tu rostro\xff\n'; tail -n +2 <<<"$info"; } | replace infoText.txt ;;
  info-short) head -n 10 <<<"$info" | replace infoText.txt ;;
  info-missing) rm "$data/infoText.txt" ;;
  info-folder) rm "$data/infoText.txt"; mkdir "$data/infoText.txt" ;;
  grid-font-size)
    sed -i -e 's|<font_size>[0-9]*<|<font_size>2000000000<|' \
      -e 's|<font_sizeSmall>[0-9]*<|<font_sizeSmall>2000000000<|' "$data/gui_grid.xml" ;;
  info-font-size)
    sed -i 's|<infoText_fontSize>[0-9]*<|<infoText_fontSize>100000<|' "$data/gui_infoText.xml" ;;
  haar-min-size) sed -i 's|<haarMinSize>[0-9]*<|<haarMinSize>2000000000<|' "$data/gui_tracking.xml" ;;
esac

start_program QMR_22
wait_for "faceTracker_tolerance" 120
start=$(date +%s)
alive() { kill -0 "$pid" 2>/dev/null || { status=0; wait "$pid" || status=$?; fail "$name: the program ended with status $status"; }; }

# pixels X Y... -> one "R G B" sum per point, from a screenshot kept as
# $run/screen.png
pixels() { "$run/bin/screenshot" "$run/screen.png" "$@" | awk '{print $3 + $4 + $5}'; }

# Past the intro (10 s) and the first frames of the big grid; then, where a
# viewer is expected, until the tracked-face marker (a black square at the
# bottom-left corner) shows.
while [ $(( $(date +%s) - start )) -lt 14 ]; do alive; sleep 0.5; done
if [ "$viewer" != no ]; then
  seen=""
  while [ $(( $(date +%s) - start )) -lt 60 ]; do
    alive
    if [ "$(pixels 2 1077)" = 0 ]; then seen=yes; break; fi
    sleep 0.5
  done
  [ -n "$seen" ] || fail "$name: the viewer was never shown as tracked"
  sleep 2
  if [ "$viewer" = gone ]; then
    # The votes are reset once the viewer has left; the big grid follows.
    resets=$(grep -c "resetFaces() " "$log")
    deadline=$(( $(date +%s) + 90 ))
    while [ "$(grep -c "resetFaces() " "$log")" -le "$resets" ]; do
      alive
      [ "$(date +%s)" -lt "$deadline" ] || fail "$name: the viewer did not leave"
      sleep 0.5
    done
    sleep 3
  fi
else
  sleep 2
  if [ "$(pixels 2 1077)" = 0 ]; then fail "$name: a face was tracked"; fi
fi
alive

# The screen is drawn: a grid of points over the whole screen takes more
# than a handful of colours.
points=()
for y in $(seq 30 70 1060); do for x in $(seq 30 120 1900); do points+=("$x" "$y"); done; done
colours=$("$run/bin/screenshot" "$run/screen.png" "${points[@]}" | awk '{print $3, $4, $5}' | sort -u | wc -l)
[ "$colours" -ge 8 ] || fail "$name: the screen is blank ($colours colours)"

# The first line of the information text (x 1110, baseline 160 in the demo
# settings): ink where it is drawn, none where its font is refused.
if [ "$infotext" != - ]; then
  points=()
  for y in 143 147 151 155; do for x in $(seq 1110 2 1700); do points+=("$x" "$y"); done; done
  ink=$(pixels "${points[@]}" | awk '$1 < 300' | wc -l)
  if [ "$infotext" = drawn ]; then
    [ "$ink" -ge 30 ] || fail "$name: the information text is not drawn ($ink dark points)"
  else
    [ "$ink" -eq 0 ] || fail "$name: the information text is drawn at a refused size ($ink dark points)"
  fi
fi

# QMR_SHOTS=FOLDER keeps each case's last screenshot there.
if [ -n "${QMR_SHOTS:-}" ]; then cp "$run/screen.png" "$QMR_SHOTS/$name.png"; fi
grep -qF -- "$expected" "$run/stderr.txt" || fail "$name: no '$expected' in the log: $(cat "$run/stderr.txt")"
stop_program TERM
[ "$status" -eq 0 ] || fail "$name: exit status $status after a termination signal"
echo "$name: ok"
