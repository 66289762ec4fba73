#!/usr/bin/env bash
# Kills a whole journey with SIGKILL at a random moment, again and again, and starts the game again on
# what the kill left: the saved player, chosen from the list as a child chooses, must go on where the
# last save before the kill (or the one the kill cut short) said, with the same party, and the start
# must log no error. The journey is the puzzle tests' whole-journey test (tests/puzzles/WholeJourneyTest.cpp:
# the isle, paths 0, 2 and 3, both rest stops, the road and the town), played on the data folder's own
# store; after every save it writes the line a start on that save logs ("Player ... chosen: ...; the
# journey goes on at X") and the party X takes in. A first run without a kill gives every line and the
# journey's length; each kill comes uniformly within that length. Not part of the test run (a few minutes).
#   bench/journey-kill-loop.sh [RUNS] [BUILD_DIR]     30 runs and ./build by default
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${2:-build}
cmake --build "$build" --target wbn_tests_puzzles wumbelins >/dev/null
tests=$build/tests/wbn_tests_puzzles
game=$build/app/wumbelins
export WBN_ASSETS=${WBN_ASSETS:-$PWD/assets}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

journey() {  # FOLDER: the whole journey on the folder's store, its saves' lines into FOLDER/stops
  WBN_JOURNEY_DATA=$1 WBN_JOURNEY_STOPS=$1/stops "$tests" --gtest_filter='WholeJourney.*' >"$1/journey.log" 2>&1
}

mkdir "$work/reference"
started=$(date +%s%N)
if ! journey "$work/reference"; then
  echo "the journey fails without a kill:"
  grep -E "Failure|FAILED" -A4 "$work/reference/journey.log" | head -40
  exit 1
fi
length_ms=$((($(date +%s%N) - started) / 1000000))
mapfile -t reference <"$work/reference/stops"
echo "the journey takes ${length_ms} ms and saves ${#reference[@]} distinct stops"

bad=0
declare -A resumedAt=()
for ((i = 1; i <= runs; i++)); do
  run=$work/run$i
  mkdir "$run"
  # The test program itself in the background (not a shell around it), so that the kill reaches it.
  WBN_JOURNEY_DATA=$run WBN_JOURNEY_STOPS=$run/stops "$tests" --gtest_filter='WholeJourney.*' >"$run/journey.log" 2>&1 &
  pid=$!
  sleep "$(awk -v r="$RANDOM" -v ms="$length_ms" 'BEGIN { printf "%.3f", r / 32768 * ms / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Whole lines only: a line the kill cut short belongs to a save that may have been kept.
  written=$( [ -f "$run/stops" ] && wc -l <"$run/stops" || echo 0)
  code=0
  WBN_DATA_DIR=$run "$game" --headless --script bench/journey-resume.script >"$run/resume.log" 2>&1 || code=$?
  chosen=$(sed -n 's/^\[Info\] \(Player "Traveller" chosen: .*\)$/\1/p' "$run/resume.log" | head -n 1)
  verdict=""
  [ "$code" -eq 0 ] || verdict="the start ended with code $code"
  if grep -q '^\[Error\]' "$run/resume.log"; then verdict="the start logged an error: $(grep -m1 '^\[Error\]' "$run/resume.log")"; fi
  match=""
  for k in $((written - 1)) $written; do
    ((k >= 0 && k < ${#reference[@]})) || continue
    if [ "$chosen" = "${reference[$k]%% | entering *}" ]; then match=$k; fi
  done
  if [ -z "$verdict" ] && [ -z "$match" ]; then
    # Nothing saved yet: nobody to choose, or a player with nothing made who starts on the isle.
    if ((written == 0)) && { [ -z "$chosen" ] || [[ "$chosen" == *" 0 Wumbelins made, "*"goes on at WumbelinIsle" ]]; }; then
      match=none
    else
      verdict="after save $written of ${#reference[@]} the start said: ${chosen:-nothing}"
    fi
  fi
  if [ -z "$verdict" ] && [ "$match" != none ]; then
    party=${reference[$match]##* | entering }
    at=${chosen##*goes on at }
    if ! grep -q "Module $at ready" "$run/resume.log"; then
      verdict="$at never opened after save $written"
    elif [ -n "$party" ] && ! grep -qF "wumbelinsEntering\\\":\\\"$party\\\"" "$run/resume.log"; then
      verdict="$at opened without the party of save $((match + 1))"
    fi
    resumedAt[$at]=$((${resumedAt[$at]:-0} + 1))
  fi
  if [ -n "$verdict" ]; then
    bad=$((bad + 1))
    echo "run $i: $verdict"
    cp -r "$run" "${TMPDIR:-/tmp}/journey-kill-run-$i"
    echo "  (its folder is kept in ${TMPDIR:-/tmp}/journey-kill-run-$i)"
  fi
  rm -rf "$run"
done
summary=""
for at in "${!resumedAt[@]}"; do summary+=" $at ${resumedAt[$at]},"; done
echo "$runs journeys killed with SIGKILL; resumed at:${summary%,}; $bad did not go on where the last save said"
[ "$bad" -eq 0 ]
