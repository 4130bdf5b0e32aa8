#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#   1. the play command (a release build of the game, started headless into the main menu), then
#      the tests in the same build: unit, game, end-to-end and packaging tests, the content check;
#   2. the same tests under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets under libFuzzer for a bounded time, with their kept inputs replayed.
# Render tests need a display: without one, the tests run under a virtual X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-15}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}

step() { printf '\n== %s ==\n' "$*"; }

# The README's play command first, as a new player runs it (on a fresh clone its build folder is
# new): it must build everything the game loads, then boot from the splash into the main menu.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
step "the play command, headless"
printf '[{"wait_scene": "MainMenu", "timeout": 30}, {"wait": 1}]' > "$tmp/boot.json"
JOBS=$JOBS bash scripts/play.sh --headless --data-dir "$tmp/play-data" --script "$tmp/boot.json"

# The tests build into the same release folder: the game's objects are already there.
step "build the tests"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=ON -DZV_BENCH=ON > /dev/null
cmake --build build-release -j "$JOBS"

# The kill tests run one at a time after the others: the store's own kill test measures how soon
# writes reach the disk (a machine busy with parallel tests would starve its writer), and the kill
# test through the game binary loads every core and the disk itself while it kills the game.
SERIAL='PrefsKillTest|PrefsKillGameTest'

step "tests"
with_display ctest --test-dir build-release --output-on-failure -j "$JOBS" -E "$SERIAL"
ctest --test-dir build-release --output-on-failure -R "$SERIAL"

step "content check and a headless run"
./build-release/zelvora --check
./build-release/zelvora --headless --frames 600 --data-dir "$tmp/data"

step "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF > /dev/null
cmake --build build-asan -j "$JOBS"

step "tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  with_display ctest --test-dir build-asan --output-on-failure -j "$JOBS" -E "$SERIAL|Packaging"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --test-dir build-asan --output-on-failure -R "$SERIAL"

step "fuzzing (${FUZZ_SECONDS}s per target)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON -DZV_TESTS=ON -DZV_BENCH=OFF > /dev/null
for src in tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz -j "$JOBS" --target "$name"
  work="$tmp/$name"
  mkdir -p "$work"
  cp -r "tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  # The font target starts from the interface font (too big to keep among the corpus files).
  if [ "$name" = fuzz_font ]; then cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$work/" 2>/dev/null || true; fi
  # Each target's options (its -max_len reaches the parser's depth and size limits).
  options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
  # Kept inputs first (each is a regression test), then a bounded search from them.
  if [ -d "tests/fuzz/corpus/$name" ]; then "./build-fuzz/tests/fuzz/$name" -runs=0 "tests/fuzz/corpus/$name"; fi
  # shellcheck disable=SC2086
  "./build-fuzz/tests/fuzz/$name" $options -max_total_time="$FUZZ_SECONDS" -artifact_prefix="$tmp/" "$work"
done

step "all tests passed"
