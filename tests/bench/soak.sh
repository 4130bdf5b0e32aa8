#!/usr/bin/env bash
# Soak: long headless runs of random driving through every scene the game has, each reporting its
# frame figures and memory through the game's own --bench (the worst frame and any growth of
# resident memory over the run are what to look at). Not part of the test command.
#   bash tests/bench/soak.sh [SECONDS_OF_GAME_TIME_PER_RUN (3600)] [BUILD_DIR (build-release)]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
build=${2:-build-release}
game="$build/zelvora"
[ -x "$game" ] || { echo "no game at $game (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null

# A script of random driving that lasts at least the run: throttle or reverse held while steering,
# the handbrake now and then, the camera switched now and then.
random_drive() {  # SEED SECONDS
  python3 - "$1" "$2" <<'PY'
import json, random, sys
rng = random.Random(int(sys.argv[1])); total = float(sys.argv[2]); t = 0.0; steps = []
while t < total + 5:
    pedal = "Up" if rng.random() < 0.8 else "Down"
    steps.append({"key": pedal, "action": "hold"})
    for _ in range(rng.randint(1, 4)):
        s = round(rng.uniform(0.5, 6.0), 2); t += s
        steps.append({"axis": "Horizontal", "value": round(rng.uniform(-1, 1), 2), "seconds": s})
        if rng.random() < 0.15:
            steps += [{"key": "Space", "action": "hold"}, {"wait": 0.8}, {"key": "Space", "action": "release"}]; t += 0.8
    steps.append({"key": pedal, "action": "release"})
    if rng.random() < 0.1: steps.append({"key": "C", "action": "press"})
print(json.dumps(steps))
PY
}

runs=()
for level in 0 1 2 3 4 5 6 7 8 9; do runs+=("Gameplay career level $level|SelectedMode=0 SelectedLevelCareeMode=$level SelectedDayTime=$((level % 2))|Gameplay"); done
runs+=("Driftplay drift|SelectedMode=1|Driftplay")
for level in 0 4 9; do runs+=("Driftplay parking level $level|SelectedMode=2 SelectedLevelCareeMode=$level SelectedDayTime=$((level % 2))|Driftplay"); done
for scene in TestDrive DriveTest MainMenu LevelSelection VehicleSelection Showroom; do runs+=("$scene||$scene"); done

summary="$work/summary.txt"
n=0
for run in "${runs[@]}"; do
  IFS='|' read -r title prefs scene <<< "$run"
  n=$((n + 1))
  data="$work/data$n"
  # Seed the saved choices the scene reads, through a run of the main menu.
  seed="["
  for kv in $prefs; do seed+="{\"set_pref\": \"${kv%%=*}\", \"value\": ${kv#*=}, \"type\": \"int\"},"; done
  seed+="{\"wait\": 0.1}]"
  echo "$seed" > "$work/seed.json"
  "$game" --headless --scene MainMenu --data-dir "$data" --script "$work/seed.json" > /dev/null 2>&1
  random_drive "$n" "$seconds" > "$work/drive$n.json"
  echo "== $title"
  # The script fails when a level ends and the car stops answering; the run goes on to its end.
  "$game" --headless --bench "$scene" --seconds "$seconds" --seed "$n" --data-dir "$data" \
      --script "$work/drive$n.json" 2> "$work/log$n.txt" | tee -a "$summary" || true
  grep -E "non-finite|put back on the road" "$work/log$n.txt" | sort | uniq -c | head -5 || true
done
echo
echo "== worst frames over all runs"
grep -E "^bench|worst" "$summary" | paste - - | sed -E 's/.*bench ([^:]*):.*worst ([0-9.]+) \(frame ([0-9]+)\).*/\2 ms  frame \3  \1/' | sort -rn | head -5
