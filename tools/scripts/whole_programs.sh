#!/usr/bin/env bash
# Runs each test program of a build whole, in one process, its tests shuffled: a test that passes
# only when the tests before it set something up, or leave nothing behind, fails here.
#   tools/scripts/whole_programs.sh [BUILD] [gtest options]
# FARM_SEED picks the order (a failure prints its seed); further options go to every program, for
# example --gtest_filter=-*FaultSweep*.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/common.sh

folder=${1:-build}
shift || true
seed=${FARM_SEED:-$((RANDOM % 10000 + 1))}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run() {
  local program=$1
  shift
  if "$program" --gtest_shuffle --gtest_random_seed="$seed" "$@" >"$logs/$(basename "$program")" 2>&1; then
    echo "passed: $(basename "$program")"
  else
    echo "FAILED: $(basename "$program") (seed $seed)"
    grep -E '^\[  FAILED  \]|^.*(Failure|Segmentation)' "$logs/$(basename "$program")" | head -40 || true
    return 1
  fi
}
export -f run
export seed logs

echo "each test program whole, shuffled with seed $seed"
find "$folder/bin" -maxdepth 1 -type f -name '*-tests' -perm -u+x | sort |
  xargs -P "$jobs" -I{} bash -c 'run "$@"' _ {} "$@"
