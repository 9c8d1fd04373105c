# shellcheck shell=bash
# Sourced by tools/make-demo-data and scripts/run: which data folder is the
# demo's to make or finish, recorded camera included.
#
# make-demo-data writes $demo_marker into a folder first when it makes the
# whole demo there, and removes it as its last step. Until then the folder
# stays the demo's, however much of it is already written, so a run cut short
# (Control+C while training) is finished by the next scripts/run or
# make-demo-data. A folder without the marker that holds files is a
# gallery's: a demo that was never started there, or a finished demo that the
# gallery has since made its own. The program's folder listings skip names
# beginning with a full stop, so neither the marker nor the staging folder is
# ever read as data.
demo_marker=.demo-unfinished
# Where make-demo-data's steps write before their outputs are moved in.
demo_staging=.demo-staging

# Whether FOLDER holds nothing but what the repository keeps in data/ (its
# README and a .gitignore) and what a make-demo-data cut short may leave
# behind in its staging folder. A missing folder is empty.
demo_folder_empty() {
  local f
  for f in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    [ -e "$f" ] || [ -L "$f" ] || continue  # a pattern that matched nothing
    case "${f##*/}" in
      README.md | .gitignore | "$demo_staging") ;;
      *) return 1 ;;
    esac
  done
}

# Whether the whole demo is to be made or finished in FOLDER: it is empty, or
# make-demo-data started the demo there and has not finished it.
demo_folder_is_the_demos() {
  [ -e "$1/$demo_marker" ] || demo_folder_empty "$1"
}
