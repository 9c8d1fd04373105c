#!/usr/bin/env bash
# tools/make-demo-data on temporary folders: the recorded camera comes only
# with the whole demo (a folder that is empty or holds nothing but its
# README), never into a gallery's folder that it completes, which still gets
# the tracker model it lacks. The slow steps (training faces and model,
# portraits, settings) are stand-ins that make their outputs; the tracker
# model and the recording are made by the real demo_camera.
#   QMR_BIN  folder of the built programs
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/qmr_make_demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bin="$work/bin"
mkdir -p "$bin"
ln -s "$QMR_BIN/demo_camera" "$bin/demo_camera"
stub() { printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\n%s\n' "$1" "$work/ran.txt" "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
stub demo_faces 'mkdir -p "$1/Zentolab_rot+crop"'
stub train_model 'touch "$1/model_fisher_2319_Zentolab_rot+crop.yml"'
stub demo_portraits 'mkdir -p "$1/portraits"; touch "$1/names.txt" "$1/HELVETICALTSTD-COND.OTF" "$1/HELVETICALTSTD-COND2.OTF" "$1/HELVETICALTSTD-BOLDCOND2.OTF"'
stub demo_settings 'touch "$1/gui_grid.xml"'

run() { QMR_DEMO_BIN="$bin" bash "$top/tools/make-demo-data" "$1" >"$work/out.txt" 2>&1 || { cat "$work/out.txt" >&2; fail "make-demo-data $1"; }; }

# A gallery's folder with everything but the tracker model.
g="$work/gallery"
mkdir -p "$g/Zentolab_rot+crop" "$g/portraits"
touch "$g/model_fisher_2319_Zentolab_rot+crop.yml" "$g/names.txt" "$g/gui_grid.xml" "$g/infoText.txt"
echo "the gallery's words" >"$g/infoText.txt"
run "$g"
for f in model/face2.tracker model/face.tri model/face.con; do [ -e "$g/$f" ] || fail "gallery: no $f"; done
[ ! -e "$g/camera" ] || fail "gallery: a recorded camera was written: $(ls -R "$g/camera")"
grep -q "no recorded camera" "$work/out.txt" || fail "gallery: the output does not say that no recording is written"
[ "$(cat "$g/infoText.txt")" = "the gallery's words" ] || fail "gallery: infoText.txt changed"
[ ! -s "$work/ran.txt" ] || fail "gallery: steps ran that had their output: $(cat "$work/ran.txt")"

# A gallery's folder with only its names: completed, still no recording.
h="$work/names-only"
mkdir -p "$h"
echo "Ana:Lopez" >"$h/names.txt"
run "$h"
for f in Zentolab_rot+crop model_fisher_2319_Zentolab_rot+crop.yml portraits model/face2.tracker gui_grid.xml infoText.txt; do
  [ -e "$h/$f" ] || fail "names only: no $f"
done
[ ! -e "$h/camera" ] || fail "names only: a recorded camera was written"

# data/ as the repository holds it, only its README: the whole demo.
d="$work/data"
mkdir -p "$d"
echo "# data" >"$d/README.md"
run "$d"
[ -s "$d/camera/viewer.avi" ] || fail "whole demo: no camera/viewer.avi"
[ -e "$d/model/face2.tracker" ] || fail "whole demo: no tracker model"
[ "$(cat "$d/README.md")" = "# data" ] || fail "whole demo: README.md changed"
echo "ok"
