#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset) and runs them, each in a sandbox whose only network
# is loopback and whose files are read-only outside build/fuzz.
#
#   tools/scripts/fuzz.sh [--replay] [--seconds N] [TARGET...]
#
# Without --replay each target fuzzes for N seconds (600 by default), FARM_FUZZ_JOBS (3) at a
# time. With --replay the kept inputs of fuzz/corpus/<target> run once each and then every target
# fuzzes briefly: FARM_FUZZ_RUNS (3000) inputs drawn from a fixed seed and a fresh corpus, for at
# most 20 seconds unless --seconds says otherwise. TARGETs are names such as
# `records`; all by default. Findings land in build/fuzz/artifacts/<target>, logs in
# build/fuzz/logs. FARM_FUZZ_OPTIONS adds libFuzzer options, such as "-fork=1 -ignore_crashes=1"
# to go on after a finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/common.sh

replay=false
seconds=
targets=()
while (($#)); do
  case $1 in
    --replay) replay=true ;;
    --seconds) seconds=$2; shift ;;
    -h | --help) sed -n '2,12p' "$0"; exit 0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
seconds=${seconds:-$($replay && echo 20 || echo 600)}

install_packages
build fuzz

root=$PWD
out=$root/build/fuzz
bin=$out/bin
if ((${#targets[@]} == 0)); then
  for program in "$bin"/*-fuzz; do targets+=("$(basename "${program%-fuzz}")"); done
fi

# Runs a command in a user, network and mount namespace of its own: loopback up, every mount
# read-only but build/fuzz.
sandbox() {
  unshare --user --map-root-user --net --mount -- bash -c '
    set -e
    ip link set lo up
    mount --bind "$0" "$0"
    while read -r _ target _; do
      case $target in "$0" | "$0"/* | /proc* | /sys* | /dev*) continue ;; esac
      mount -o remount,bind,ro "$target" 2>/dev/null || true
    done < /proc/self/mounts
    exec "$@"' "$out" "$@"
}

# fuzz TARGET ARGUMENT...: the target's libFuzzer run with the shared options.
fuzz() {
  local target=$1
  shift
  local options=()
  # Their inputs are programs and conversations rather than files: long ones from the start.
  case $target in lua-operations | connector) options=(-max_len=1024 -len_control=0) ;; esac
  rm -rf "$out/scratch/$target"
  mkdir -p "$out/artifacts/$target" "$out/corpus/$target" "$out/scratch/$target"
  TMPDIR=$out/scratch/$target sandbox "$bin/$target-fuzz" -timeout=20 -rss_limit_mb=4096 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$out/artifacts/$target/" \
    "${options[@]}" ${FARM_FUZZ_OPTIONS:-} "$@"
}

mkdir -p "$out/logs"
failed=()
if $replay; then
  for target in "${targets[@]}"; do
    kept=(fuzz/corpus/"$target"/*)
    [[ -e ${kept[0]} ]] || continue
    echo "replaying ${#kept[@]} kept inputs of $target"
    fuzz "$target" "${kept[@]/#/$root/}" >"$out/logs/$target.replay.log" 2>&1 ||
      { failed+=("$target (replay)"); tail -n 40 "$out/logs/$target.replay.log"; }
  done
fi

# The brief runs of a check take the same inputs each time, so that a check fails only for a
# change of the code, never by the luck of the draw; the long runs draw anew.
brief=()
$replay && brief=(-seed=1 -runs="${FARM_FUZZ_RUNS:-3000}")
running=0
for target in "${targets[@]}"; do
  seeds=()
  [[ -d fuzz/corpus/$target ]] && seeds=("$root/fuzz/corpus/$target")
  $replay && rm -rf "$out/corpus/$target"
  (
    fuzz "$target" -max_total_time="$seconds" "${brief[@]}" "$out/corpus/$target" "${seeds[@]}" \
      >"$out/logs/$target.log" 2>&1
  ) &
  pids[$!]=$target
  if ((++running >= ${FARM_FUZZ_JOBS:-3})); then
    wait -n -p done || failed+=("${pids[$done]}")
    ((running--))
  fi
done
while ((running)); do
  wait -n -p done || failed+=("${pids[$done]}")
  ((running--))
done

for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$target.log" | tail -1 || true)
  echo "$target: ${runs:-no stats} (log build/fuzz/logs/$target.log)"
done
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
