#!/usr/bin/env bash
# A demo cut short is finished, recorded camera included, by the next
# scripts/run or tools/make-demo-data, and nothing half-written counts as
# done; a gallery's own folder never gets a recording.
#
# scripts/run runs as it is, in a copy of the repository's layout whose build
# and display are stand-ins (it "starts" the program by writing down the
# command), so its own choice of whether to make the demo is what is tested.
# The demo's programs are stand-ins too: each writes its outputs in the order
# and the way the real one does, and, when QMR_STOP names it and a point
# ("mid": part of its output written; "end": all of it), stops there as
# Control+C does, by SIGINT to the run's process group; "mv:NAME" stops the
# run as it is about to move NAME into place. One row runs the real programs
# end to end, interrupted while the model trains.
#   QMR_BIN  folder of the built programs
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/qmr_demo_resume.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
bad() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --- the stand-in programs ---------------------------------------------------
bin="$work/bin"
mkdir -p "$bin"
echo "the landmark model" >"$work/landmarks.dat"
cat >"$bin/stop.sh" <<'EOF'
stop_at() {
  if [ "${QMR_STOP:-}" = "$tool:$1" ]; then
    kill -INT 0
    exit 130  # in case SIGINT is ignored here
  fi
}
EOF
stub() {  # stub NAME BODY
  printf '#!/usr/bin/env bash\nset -eu\ntool=%s\n. "%s"\n%s\n' "$1" "$bin/stop.sh" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stub demo_faces '
mkdir -p "$1/Zentolab_rot+crop"
echo "face 0" >"$1/Zentolab_rot+crop/p00bak_000.tiff"
stop_at mid
echo "face 1" >"$1/Zentolab_rot+crop/p00bak_001.tiff"
echo "face 2" >"$1/Zentolab_rot+crop/p01fel_000.tiff"
stop_at end'
# As the real trainer: it refuses a folder with too few images, and writes
# the model beside its place and renames it.
stub train_model '
n=$(ls "$1/$4" 2>/dev/null | grep -c "\.tiff$" || true)
if [ "$n" -lt 3 ]; then echo "train_model: $1/$4 lists $n tiff files, but 3 are needed" >&2; exit 1; fi
echo "model of $(cat "$1/$4"/*.tiff | md5sum)" >"$1/model_fisher_${3}_$4.partial.yml"
stop_at mid
mv "$1/model_fisher_${3}_$4.partial.yml" "$1/model_fisher_${3}_$4.yml"
stop_at end'
stub demo_portraits '
mkdir -p "$1/portraits"
echo "portrait 0" >"$1/portraits/portrait_00.png"
echo "portrait 1" >"$1/portraits/portrait_01.png"
printf "Lucía:Ferrán\nMateo:Quiroga\n" >"$1/names.txt"
stop_at mid
for f in HELVETICALTSTD-COND.OTF HELVETICALTSTD-COND2.OTF HELVETICALTSTD-BOLDCOND2.OTF; do echo "font $f" >"$1/$f"; done
stop_at end'
stub demo_camera '
mkdir -p "$1/model"
ln -sfn "'"$work/landmarks.dat"'" "$1/model/face2.tracker"
echo "connections" >"$1/model/face.con"
echo "triangles" >"$1/model/face.tri"
if [ "${3:-}" != --model-only ]; then
  mkdir -p "$1/camera"
  echo "frame 1" >"$1/camera/viewer.avi"
  stop_at mid
  echo "frame 2" >>"$1/camera/viewer.avi"
fi
stop_at end'
stub demo_settings '
for p in main livePortrait usbCam tracking image grid; do echo "<$p/>" >"$1/gui_$p.xml"; done
stop_at mid
for p in gridMovement infoText; do echo "<$p/>" >"$1/gui_$p.xml"; done
stop_at end'

# mv, on the interrupted runs' PATH: stops before moving what QMR_STOP names.
mkdir -p "$work/shim"
printf '#!/usr/bin/env bash\nfor a; do to=$a; done\nif [ "${QMR_STOP:-}" = "mv:${to##*/}" ]; then kill -INT 0; exit 130; fi\nexec %s "$@"\n' \
  "$(command -v mv)" >"$work/shim/mv"
chmod +x "$work/shim/mv"

# --- a copy of the repository's layout ---------------------------------------
# newtree NAME: scripts/run (the real one) with stand-ins for the build and
# the display, tools/ and tests/ (links to the real ones), and data/ holding
# its README as the repository does.
newtree() {
  local t="$work/$1"
  mkdir -p "$t/scripts" "$t/data"
  ln -s "$top/scripts/run" "$t/scripts/run"
  printf '#!/usr/bin/env bash\n' >"$t/scripts/build"
  printf '#!/usr/bin/env bash\necho "$*" >"%s"\n' "$t/started.txt" >"$t/scripts/with-display"
  ln -s "$top/tools" "$t/tools"
  ln -s "$top/tests" "$t/tests"
  cp "$top/data/README.md" "$t/data/README.md"
}
# run_script TREE [BIN]: the tree's scripts/run; says whether it started the
# program.
run_script() {
  rm -f "$1/started.txt"
  QMR_DEMO_BIN="${2:-$bin}" bash "$1/scripts/run" >"$1/run.txt" 2>&1 || { cat "$1/run.txt" >&2; return 1; }
  [ "$(cat "$1/started.txt" 2>/dev/null)" = "bin/QMR_22" ] || { echo "scripts/run did not start bin/QMR_22" >&2; return 1; }
}
# make_demo TREE: tools/make-demo-data on the tree's data folder.
make_demo() {
  QMR_DEMO_BIN="$bin" bash "$1/tools/make-demo-data" "$1/data" >"$1/make.txt" 2>&1 || { cat "$1/make.txt" >&2; return 1; }
}
# cut_short TREE TOOL:POINT: make-demo-data in a process group of its own,
# stopped at that point of that program; it must not succeed.
cut_short() {
  local rc=0
  set -m
  PATH="$work/shim:$PATH" QMR_STOP="$2" QMR_DEMO_BIN="$bin" bash "$1/tools/make-demo-data" "$1/data" >>"$1/cut.txt" 2>&1 &
  wait $! 2>/dev/null || rc=$?
  set +m
  [ "$rc" != 0 ] || { echo "make-demo-data was not stopped at $2" >&2; return 1; }
}
# manifest FOLDER: every name in it with its content's checksum or link.
manifest() {
  (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while read -r p; do
    if [ -L "$p" ]; then echo "$p -> $(readlink "$p")"
    elif [ -f "$p" ]; then echo "$p $(md5sum <"$p" | cut -c1-32)"
    else echo "$p/"; fi
  done)
}

# The whole demo made in one go is what every interrupted one must end as.
newtree reference
make_demo "$work/reference" || exit 1
ref="$work/reference/data"
[ "$(cat "$ref/camera/viewer.avi")" = "$(printf 'frame 1\nframe 2')" ] || { echo "FAIL: the whole demo has no recording" >&2; exit 1; }
[ -z "$(find "$ref" -mindepth 1 -name '.*')" ] || { echo "FAIL: the finished demo keeps $(find "$ref" -name '.*')" >&2; exit 1; }
manifest "$ref" >"$work/reference.txt"

# --- a demo cut short, finished by scripts/run or by make-demo-data ---------
# Each row is the points at which successive runs were stopped. The mv rows
# stop between the moves of one step's outputs: its other outputs are in
# place, the one that tells the step is done is not yet.
rows=(
  "demo_faces:mid" "demo_faces:end"
  "train_model:mid" "train_model:end"
  "demo_portraits:mid" "demo_portraits:end"
  "demo_camera:mid" "demo_camera:end"
  "demo_settings:mid" "demo_settings:end"
  "mv:HELVETICALTSTD-COND2.OTF" "mv:viewer.avi" "mv:gui_main.xml"
  "demo_faces:mid demo_camera:mid"
)
n=0
for row in "${rows[@]}"; do
  for finisher in run_script make_demo; do
    n=$((n + 1))
    t="$work/cut$n"
    newtree "cut$n"
    what="cut short at [$row], then $finisher"
    ok=1
    for stop in $row; do cut_short "$t" "$stop" || { ok=0; break; }; done
    [ "$ok" = 1 ] || { bad "$what: $(cat "$t/cut.txt")"; continue; }
    "$finisher" "$t" || { bad "$what: it failed"; continue; }
    if ! manifest "$t/data" | diff "$work/reference.txt" - >"$t/diff.txt"; then
      bad "$what: the folder is not the whole demo (< missing or different, > left over):
$(cat "$t/diff.txt")"
    fi
  done
done

# --- the gallery's own folders ----------------------------------------------
# A gallery's folder that the demo never started: scripts/run leaves it as it
# is and starts the program; make-demo-data adds what is missing, no recording.
newtree gallery
g="$work/gallery/data"
mkdir -p "$g/portraits"
echo "the gallery's portrait" >"$g/portraits/Ana.png"
echo "Ana:Lopez" >"$g/names.txt"
echo "the gallery's words" >"$g/infoText.txt"
manifest "$g" >"$work/gallery.txt"
if run_script "$work/gallery"; then
  manifest "$g" | diff "$work/gallery.txt" - >/dev/null || bad "gallery: scripts/run changed the folder: $(manifest "$g")"
else bad "gallery: scripts/run failed"; fi
if make_demo "$work/gallery"; then
  [ ! -e "$g/camera" ] || bad "gallery: make-demo-data wrote a recording"
  [ -f "$g/model/face2.tracker" ] || bad "gallery: make-demo-data did not add the tracker model"
  grep -q "no recorded camera" "$work/gallery/make.txt" || bad "gallery: the output does not say that no recording is written"
else bad "gallery: make-demo-data failed"; fi

# The same folder, its completion cut short while the training faces were
# written: finished without a recording, its half-written training folder
# redone.
newtree gallery-cut
g="$work/gallery-cut/data"
echo "Ana:Lopez" >"$g/names.txt"
if cut_short "$work/gallery-cut" demo_faces:mid && run_script "$work/gallery-cut" && make_demo "$work/gallery-cut"; then
  [ ! -e "$g/camera" ] || bad "gallery cut short: a recording was written"
  for f in Zentolab_rot+crop model_fisher_2319_Zentolab_rot+crop.yml; do
    diff <(manifest "$ref" | grep "^\./$f") <(manifest "$g" | grep "^\./$f") >/dev/null ||
      bad "gallery cut short: $f is not the demo's whole one: $(manifest "$g" | grep "^\./$f")"
  done
  [ "$(cat "$g/names.txt")" = "Ana:Lopez" ] || bad "gallery cut short: names.txt changed"
else bad "gallery cut short: a run failed: $(cat "$work/gallery-cut/cut.txt" "$work/gallery-cut/make.txt" 2>/dev/null)"; fi

# A finished demo that the gallery made its own: camera/ removed, files
# replaced. Neither scripts/run nor make-demo-data writes a recording again
# or touches the gallery's files.
newtree adopted
g="$work/adopted/data"
if make_demo "$work/adopted"; then
  rm -r "$g/camera"
  echo "Ana:Lopez" >"$g/names.txt"
  echo "the gallery's portrait" >"$g/portraits/portrait_00.png"
  echo "the gallery's words" >"$g/infoText.txt"
  manifest "$g" >"$work/adopted.txt"
  for finisher in run_script make_demo; do
    if "$finisher" "$work/adopted"; then
      manifest "$g" | diff "$work/adopted.txt" - >/dev/null ||
        bad "adopted demo: $finisher changed the gallery's folder: $(manifest "$g" | diff "$work/adopted.txt" -)"
    else bad "adopted demo: $finisher failed"; fi
  done
else bad "adopted demo: the demo was not made"; fi

# --- the real programs, interrupted while the model trains -------------------
newtree real
t="$work/real"
set -m
QMR_DEMO_BIN="$QMR_BIN" bash "$t/tools/make-demo-data" "$t/data" >"$t/cut.txt" 2>&1 &
pid=$!
for _ in $(seq 1200); do
  grep -q "training the Fisherfaces model" "$t/cut.txt" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 2
kill -INT -- "-$pid" 2>/dev/null || true
rc=0
wait "$pid" 2>/dev/null || rc=$?
set +m
if [ "$rc" = 0 ]; then
  bad "real programs: make-demo-data ended before it could be interrupted: $(cat "$t/cut.txt")"
elif run_script "$t" "$QMR_BIN"; then
  d="$t/data"
  [ "$(ls "$d/Zentolab_rot+crop" | grep -c '\.tiff$')" = 2322 ] || bad "real programs: the training folder is not whole"
  [ -s "$d/model_fisher_2319_Zentolab_rot+crop.yml" ] || bad "real programs: no model"
  [ "$(ls "$d/portraits" | wc -l)" = 43 ] || bad "real programs: not 43 portraits"
  [ "$(wc -l <"$d/names.txt")" = 43 ] || bad "real programs: not 43 names"
  for f in HELVETICALTSTD-COND.OTF HELVETICALTSTD-COND2.OTF HELVETICALTSTD-BOLDCOND2.OTF model/face2.tracker \
    model/face.tri model/face.con gui_grid.xml gui_infoText.xml infoText.txt; do
    [ -s "$d/$f" ] || bad "real programs: no $f"
  done
  [ "$(ls "$d" | grep -c '^gui_.*\.xml$')" = 8 ] || bad "real programs: not the eight settings files"
  [ -s "$d/camera/viewer.avi" ] || bad "real programs: no recorded camera"
  [ -z "$(find "$d" -mindepth 1 -name '.*' -o -name '*.partial.yml')" ] ||
    bad "real programs: left behind: $(find "$d" -mindepth 1 -name '.*' -o -name '*.partial.yml')"
else
  bad "real programs: scripts/run failed"
fi

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "ok"
