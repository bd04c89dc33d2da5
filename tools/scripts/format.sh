#!/usr/bin/env bash
# Formats every C++ file; with --check, only reports the files that would change.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find src native tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -n 50 -P 4 clang-format-19 "${mode[@]}"
