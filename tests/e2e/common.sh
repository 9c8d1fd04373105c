# Shared by the end-to-end tests: a run folder laid out as an installation
# (bin/ beside data/), the program started in it, its output watched.
#   QMR_BIN    folder of the built programs and tools
#   QMR_DEMO   a generated demo data folder (left unchanged: settings files
#              are written into the run folder's own data/)
set -euo pipefail

# Each test gets a virtual display of its own, so no other test's window
# covers the installation in a screenshot or takes its keys.
if [ -z "${QMR_E2E_DISPLAY:-}" ]; then
  export QMR_E2E_DISPLAY=1
  unset DISPLAY
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; [ -n "${log:-}" ] && [ -f "$log" ] && tail -n 40 "$log" >&2; exit 1; }

make_run_folder() {
  run="$(mktemp -d "${TMPDIR:-/tmp}/qmr_e2e.XXXXXX")"
  mkdir -p "$run/bin" "$run/data"
  cp "$QMR_BIN/$1" "$run/bin/"
  # Settings files are copied, so the program's saves stay in the run folder;
  # everything else is linked.
  for entry in "$QMR_DEMO"/*; do
    case "$(basename "$entry")" in
      gui_*.xml|settings.xml) cp "$entry" "$run/data/" ;;
      *) ln -s "$entry" "$run/data/$(basename "$entry")" ;;
    esac
  done
  log="$run/stdout.txt"
}

start_program() {
  "$run/bin/$1" >"$log" 2>"$run/stderr.txt" &
  pid=$!
}

# wait_for TEXT SECONDS: until the program has printed a line containing TEXT.
wait_for() {
  local deadline=$(( $(date +%s) + $2 ))
  while ! grep -qF -- "$1" "$log"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before printing '$1'"
    [ "$(date +%s)" -lt "$deadline" ] || fail "no '$1' within $2 s"
    sleep 0.2
  done
}

# stop_program SIGNAL: sends it and returns the exit status in $status.
stop_program() {
  kill "-$1" "$pid"
  status=0
  wait "$pid" || status=$?
}

# in_order FILE LINE...: every line occurs, each after the one before.
in_order() {
  local file="$1"; shift
  local from=1 n
  for line in "$@"; do
    n=$(tail -n "+$from" "$file" | grep -nF -m1 -- "$line" | cut -d: -f1 || true)
    [ -n "$n" ] || fail "'$line' missing or out of order"
    from=$(( from + n ))
  done
}

cleanup() { [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true; [ -n "${run:-}" ] && rm -rf "$run"; }
trap cleanup EXIT
