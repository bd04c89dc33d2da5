#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over our own C++: src, tests, tools, bench,
# native and fuzz. Exits non-zero when it finds anything.
#
#   tools/scripts/tidy.sh [REGEX]
#
# REGEX narrows the files to those whose path below the root matches it, such as `src/base/`.
# The files and their flags come from the compile databases of the default and fuzz presets, which
# are configured here when missing; the generated reflection tables are left out. FARM_JOBS sets
# how many files are read at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/common.sh

filter=${1:-}
root=$PWD
status=0

# run DATABASE_FOLDER FOLDERS_REGEX
run() {
  local database=$1 folders=$2
  [[ -f $database/compile_commands.json ]] ||
    cmake --preset "$([[ $database == build ]] && echo default || echo fuzz)" --log-level=WARNING \
      >/dev/null
  # The database's flags are g++'s; clang does not know some of its warning options. Colours,
  # counts and the line that names each file as it starts are left out: only findings remain.
  run-clang-tidy-14 -p "$database" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    "^$root/${filter:+(?=$filter)}$folders/" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' |
    { grep -vE '^(clang-tidy-14 |[0-9]+ warnings? (generated|treated)|Suppressed |Use -header)' ||
      true; }
  ((PIPESTATUS[0] == 0)) || status=1
}

run build '(src|tests|tools|bench|native)'
run build/fuzz fuzz
exit "$status"
