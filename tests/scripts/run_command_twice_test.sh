#!/usr/bin/env bash
# The run command started again while its demo runs leaves that demo alone: the
# program, the simulator, the links to the simulator's terminals and the demo profile
# stay as they were, and the second command says that the demo is already running.
# Once the demo has ended, the run command starts it again.
#
# The run command runs in a tree of its own, with stand-ins for what it installs, builds
# and starts, so no build, display or network is needed.
#   bash run_command_twice_test.sh <source folder>
set -euo pipefail

source_root=$(cd "${1:?the source folder}" && pwd)
work=$(mktemp -d)
started=()  # the run commands this test started in the background

# Whether a process runs (an ended child of this shell that is not yet waited for does not).
alive() {
  local state
  [[ -r /proc/$1/stat ]] && read -r _ _ state _ <"/proc/$1/stat" && [[ $state != Z ]]
}

finish() {
  touch "$work/stand-ins/quit"
  for pid in "${started[@]}"; do
    for _ in $(seq 100); do alive "$pid" || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT

failures=0
check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# Waits up to a minute for a condition; a busy machine may be slow, never that slow.
wait_for() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$work/tree/scripts/demo" "$work/tree/build/src/app" "$work/tree/build/src/devices/simulator" \
  "$work/stand-ins"
cp "$source_root/scripts/run.sh" "$work/tree/scripts/"
cp "$source_root/scripts/demo/skerra-demo.INI" "$work/tree/scripts/demo/"
for script in install-deps.sh build.sh; do
  printf '#!/usr/bin/env bash\nexit 0\n' >"$work/tree/scripts/$script"
done
export STAND_INS=$work/stand-ins

# The simulator, as the real one does it: points the two links at terminals of its own
# and takes them away when it ends.
cat >"$work/tree/build/src/devices/simulator/skerra-simulator" <<'EOF'
#!/usr/bin/env bash
while (($#)); do
  case $1 in
    --gnss-link) gnss=$2; shift ;;
    --sounder-link) sounder=$2; shift ;;
  esac
  shift
done
echo $$ >>"$STAND_INS/simulators"
trap 'rm -f "$gnss" "$sounder"; exit 0' TERM INT
ln -sfn "/dev/pts/simulator-$$-gnss" "$gnss"
ln -sfn "/dev/pts/simulator-$$-sounder" "$sounder"
while :; do sleep 0.1; done
EOF

# Skerra, as the real one does it: one copy per settings file; the second says so and
# ends. The first runs until the test lets it close.
cat >"$work/tree/build/src/app/skerra" <<'EOF'
#!/usr/bin/env bash
if [[ -e $STAND_INS/program ]]; then
  echo "Skerra is already running" >&2
  exit 1
fi
echo $$ >"$STAND_INS/program"
while [[ ! -e $STAND_INS/quit ]]; do sleep 0.1; done
rm -f "$STAND_INS/program"
EOF
chmod +x "$work/tree/scripts/"*.sh "$work/tree/build/src/app/skerra" \
  "$work/tree/build/src/devices/simulator/skerra-simulator"

export QT_QPA_PLATFORM=offscreen  # the run command asks for a display
demo=$work/tree/build/demo
running() { [[ -e $STAND_INS/program && -L $demo/gnss && -L $demo/sounder ]]; }

# The demo as the first run command starts it.
bash "$work/tree/scripts/run.sh" >"$work/first.out" 2>&1 &
first=$!
started+=("$first")
if ! wait_for running; then
  echo "FAIL: the first run command did not start its demo"
  cat "$work/first.out"
  exit 1
fi
program=$(cat "$STAND_INS/program")
simulator=$(cat "$STAND_INS/simulators")
gnss=$(readlink "$demo/gnss")
sounder=$(readlink "$demo/sounder")
cp "$demo/skerra-demo.INI" "$work/profile.before"
profile_file=$(stat -c %i "$demo/skerra-demo.INI")

# The second, with another sounder type that would change the profile.
second=0
timeout 60 bash "$work/tree/scripts/run.sh" --sounder dbt >"$work/second.out" 2>&1 || second=$?
check "the second run command fails" test "$second" -ne 0
check "the second run command says that the demo is already running" grep -q "the demo is already running" "$work/second.out"
check "no second simulator was started" test "$(wc -l <"$STAND_INS/simulators")" -eq 1
check "the demo's program runs on" alive "$program"
check "the demo's simulator runs on" alive "$simulator"
check "the first run command runs on" alive "$first"
check "the GNSS link still leads to the demo's simulator" test "$(readlink "$demo/gnss" || true)" = "$gnss"
check "the sounder link still leads to the demo's simulator" test "$(readlink "$demo/sounder" || true)" = "$sounder"
check "the demo profile is unchanged" cmp -s "$demo/skerra-demo.INI" "$work/profile.before"
check "the demo profile is the same file" test "$(stat -c %i "$demo/skerra-demo.INI")" = "$profile_file"

# The demo closes: its simulator and links go, and the run command starts a demo again.
touch "$STAND_INS/quit"
check "the demo's program closes" wait_for test ! -e "$STAND_INS/program"
wait "$first" || true
check "the demo's simulator ended with it" wait_for bash -c "! kill -0 $simulator 2>/dev/null"
check "the demo's links went with its simulator" test ! -L "$demo/gnss" -a ! -L "$demo/sounder"
rm -f "$STAND_INS/quit"
bash "$work/tree/scripts/run.sh" >"$work/third.out" 2>&1 &
started+=("$!")
check "after the demo ended, the run command starts it again" wait_for running
touch "$STAND_INS/quit"

if ((failures)); then
  for run in first second third; do
    echo "--- $run run command:"
    cat "$work/$run.out"
  done
  exit 1
fi
echo "the run command started twice leaves the running demo alone"
