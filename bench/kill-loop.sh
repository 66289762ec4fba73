#!/usr/bin/env bash
# Kills a saving game with SIGKILL at a random moment, again and again, and checks after
# each kill that every save flushed before it is in the store and readable, that the store
# was never found damaged, and that the next start logged no error: what a kill leaves is
# SQLite's to make good. Every fourth run also zero-fills the shared-memory index left
# behind, as a kill while SQLite sets it up does. Not part of the test run (it takes about a
# minute): run it after changes to the store.
#   bench/kill-loop.sh [RUNS] [BUILD_DIR]     200 runs and ./build by default
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
build=${2:-build}
cmake --build "$build" --target bench_store_flush >/dev/null
tool=$build/bench/bench_store_flush
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

lost=0
for ((i = 1; i <= runs; i++)); do
  "$tool" --writer "$data/store" >"$data/out" &
  pid=$!
  # Up to 0.4 s: while it opens the store, writes, commits or checkpoints.
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  if ((i % 4 == 0)) && [ -s "$data/store/settings.db-shm" ]; then
    size=$(stat -c %s "$data/store/settings.db-shm")
    head -c "$size" /dev/zero >"$data/store/settings.db-shm"
  fi
  last=$(tail -n 1 "$data/out" 2>/dev/null || true)
  [[ "$last" =~ ^[0-9]+$ ]] || last=0
  if ! result=$("$tool" --check "$data/store" "$last"); then
    lost=$((lost + 1))
    echo "run $i: $result"
  fi
done
saves=$("$tool" --check "$data/store" 0 | sed -n 's/^ok: \([0-9]*\) saves.*/\1/p')
echo "$runs runs killed with SIGKILL after ${saves:-?} saves in all: $lost lost a flushed save or damaged the store"
[ "$lost" -eq 0 ]
