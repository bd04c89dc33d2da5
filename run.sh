#!/usr/bin/env bash
# Builds the client and plays it against the development server: ./run.sh [client options]
#
# The server keeps its certificates and accounts in build/run/devserver, so that a second run
# signs in as the first did. Without a display the client runs headless until the game's first
# screen is up, saves a screenshot of it and prints the screenshot's path.
set -euo pipefail
cd "$(dirname "$0")"
source tools/scripts/common.sh

install_packages
build default
bin=$PWD/build/bin

options=()
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display: running headless to the game's first screen."
  shot=$(mktemp -d "${TMPDIR:-/tmp}/farm-run.XXXXXX")/first-screen.png
  options=(--headless --until-game --seconds 180 --screenshot "$shot")
fi
exec tools/scripts/with_devserver.sh "$bin" "$PWD/build/run/devserver" \
  "$bin/farm-client" --deployment @DEPLOYMENT@ "${options[@]}" "$@"
