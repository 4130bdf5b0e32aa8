#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#   1. the play command (a release build of the game, started headless into the main menu), then
#      the tests in the same build: unit, game, end-to-end and packaging tests, the content check;
#   2. the same tests under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets under libFuzzer for a bounded time, with their kept inputs replayed.
# Render tests need a display: without one, the tests run under a virtual X server (Xvfb).
# Settings (environment): JOBS (parallel jobs, default: every core), FUZZ_SECONDS (the search time of
# each fuzz target), ZV_RELEASE_DIR, ZV_ASAN_DIR, ZV_FUZZ_DIR (the build folders). Each step prints
# its wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-15}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# The three build folders (settable, so that a second checkout or a measurement can use its own).
RELEASE_DIR=${ZV_RELEASE_DIR:-build-release}
ASAN_DIR=${ZV_ASAN_DIR:-build-asan}
FUZZ_DIR=${ZV_FUZZ_DIR:-build-fuzz}

with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}

# Each step ends with its wall time and the CPU time (user + sys) of the programs it ran: the CPU
# figure is what a busy or smaller machine has to find, whatever the wall clock said here.
# (`times` runs in this shell, never in a pipe or $(...): a subshell reports its own, empty figures.)
cpu_now() {
  times > "$tmp/times"
  read -r cpu < <(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d\n", t * 100 }' "$tmp/times")
}
step_name="" step_wall=0 step_cpu=0 cpu=0
step_done() {
  [ -n "$step_name" ] || return 0
  cpu_now
  local used=$(( cpu - step_cpu )) wall=$(( SECONDS - step_wall ))
  printf -- '-- %s: %d s wall, %d.%02d s CPU\n' "$step_name" "$wall" $(( used / 100 )) $(( used % 100 ))
}
step() {
  step_done
  cpu_now
  step_name="$*" step_wall=$SECONDS step_cpu=$cpu
  printf '\n== %s ==\n' "$*"
}

# The README's play command first, as a new player runs it (on a fresh clone its build folder is
# new): it must build everything the game loads, then boot from the splash into the main menu.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
step "the play command, headless"
printf '[{"wait_scene": "MainMenu", "timeout": 30}, {"wait": 1}]' > "$tmp/boot.json"
ZV_PLAY_BUILD_DIR="$RELEASE_DIR" JOBS=$JOBS bash scripts/play.sh --headless --data-dir "$tmp/play-data" --script "$tmp/boot.json"

# The tests build into the same release folder: the game's objects are already there.
step "build the tests"
cmake -S . -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=ON -DZV_BENCH=ON > /dev/null
cmake --build "$RELEASE_DIR" -j "$JOBS"

# The kill tests run one at a time after the others: the store's own kill test measures how soon
# writes reach the disk (a machine busy with parallel tests would starve its writer), and the kill
# test through the game binary loads every core and the disk itself while it kills the game.
SERIAL='PrefsKillTest|PrefsKillGameTest'

step "tests"
with_display ctest --test-dir "$RELEASE_DIR" --output-on-failure -j "$JOBS" -E "$SERIAL"
ctest --test-dir "$RELEASE_DIR" --output-on-failure -R "$SERIAL"

step "content check and a headless run"
"$RELEASE_DIR"/zelvora --check
"$RELEASE_DIR"/zelvora --headless --frames 600 --data-dir "$tmp/data"

# The sanitizer and fuzz builds take the generated art and sounds from the release build (the same
# files) instead of building the content tools again, and compile the engine, packages and game in
# batches (a unity build: the release build above compiled every source alone).
# batched_build NAME DIR TARGET...: DIR is configured already. Two sources of one batch may each keep
# a file-local helper under the same name: that is no fault of the code (the release build compiled
# each alone), so the build goes on source by source and says so, and the tests still run.
batched_build() {
  local name=$1 dir=$2
  shift 2
  if ! cmake --build "$dir" -j "$JOBS" "$@"; then
    echo "test.sh: the batched $name build failed (see above; a name clash inside a batch should be" \
      "mended by sharing the helper); building the $name build source by source" >&2
    cmake -S . -B "$dir" -DZV_UNITY_BUILD=OFF > /dev/null
    cmake --build "$dir" -j "$JOBS" "$@"
  fi
}
GENERATED_FROM=$(cd "$RELEASE_DIR" && pwd)

step "sanitizer build"
cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF -DZV_UNITY_BUILD=ON \
  -DZV_GENERATED_FROM="$GENERATED_FROM" > /dev/null
batched_build sanitizer "$ASAN_DIR"

step "tests under the sanitizers"
# ctest starts the tests that took longest first when it knows their times: a new sanitizer folder
# takes the release run's (the sanitizers slow the tests roughly alike), so that no long test is
# left for the end.
if [ -f "$RELEASE_DIR/Testing/Temporary/CTestCostData.txt" ] && [ ! -f "$ASAN_DIR/Testing/Temporary/CTestCostData.txt" ]; then
  mkdir -p "$ASAN_DIR/Testing/Temporary"
  cp "$RELEASE_DIR/Testing/Temporary/CTestCostData.txt" "$ASAN_DIR/Testing/Temporary/"
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  with_display ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$JOBS" -E "$SERIAL|Packaging"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --test-dir "$ASAN_DIR" --output-on-failure -R "$SERIAL"

step "fuzz build"
# Configured as the sanitizer build is (tests on, the generated content taken), so that the engine's
# sources fall into the same batches as there.
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON -DZV_TESTS=ON \
  -DZV_BENCH=OFF -DZV_UNITY_BUILD=ON -DZV_GENERATED_FROM="$GENERATED_FROM" > /dev/null
targets=()
for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
batched_build fuzz "$FUZZ_DIR" --target "${targets[@]}"

# One target: its kept inputs first (each is a regression test), then a bounded search from them.
# Its output goes to its own log, shown when it fails (or always, when FUZZ_VERBOSE is set); the
# input that made it fail is kept in the fuzz build's artifacts/ folder.
fuzz_one() {
  local name=$1
  local work="$tmp/$name" log="$tmp/$name.log" options
  mkdir -p "$work" "$FUZZ_DIR/artifacts"
  cp -r "tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  # The font target starts from the interface font (too big to keep among the corpus files).
  if [ "$name" = fuzz_font ]; then cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$work/" 2>/dev/null || true; fi
  # Each target's options (its -max_len reaches the parser's depth and size limits).
  options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
  # shellcheck disable=SC2086
  if { if [ -d "tests/fuzz/corpus/$name" ]; then "$FUZZ_DIR/tests/fuzz/$name" -runs=0 "tests/fuzz/corpus/$name"; fi &&
       "$FUZZ_DIR/tests/fuzz/$name" $options -max_total_time="$FUZZ_SECONDS" -artifact_prefix="$FUZZ_DIR/artifacts/$name-" "$work"
     } > "$log" 2>&1; then
    if [ -n "${FUZZ_VERBOSE:-}" ]; then cat "$log"; fi
    printf '%s: kept inputs pass, %s\n' "$name" "$(grep -ao 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
  else
    cat "$log"
    printf '%s: FAILED (input kept in %s/artifacts/)\n' "$name" "$FUZZ_DIR"
    return 1
  fi
}

# Each search is one process for a fixed time: JOBS of them run side by side.
step "fuzzing (${FUZZ_SECONDS}s per target, $JOBS at a time)"
export -f fuzz_one
export tmp FUZZ_DIR FUZZ_SECONDS
printf '%s\n' "${targets[@]}" | xargs -P "$JOBS" -I{} bash -c 'fuzz_one "$1"' _ {}

step_done
printf -- '-- everything: %d s wall, %d.%02d s CPU\n' "$SECONDS" $(( cpu / 100 )) $(( cpu % 100 ))
printf '\n== all tests passed ==\n'
