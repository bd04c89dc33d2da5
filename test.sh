#!/usr/bin/env bash
# Builds everything and runs the tests. Arguments go to ctest: ./test.sh -R Hotfix
# FARM_PRESET=asan or FARM_PRESET=tsan runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
source tools/scripts/common.sh

preset=${FARM_PRESET:-default}
# The suppressions reach the tests and the servers that they start.
[[ $preset != tsan ]] || export TSAN_OPTIONS="suppressions=$PWD/tools/scripts/tsan.supp ${TSAN_OPTIONS:-}"
install_packages
build "$preset"
ctest --preset "$preset" --parallel "$jobs" "$@"
