#!/usr/bin/env bash
# Builds the client and plays it against the development server: ./run.sh [client options]
#
# The server keeps its certificates and accounts in build/run/devserver, so that a second run
# signs in as the first did. Without a display the client runs headless until the game's first
# screen is up (pressing the sign-in and consent buttons itself), saves a screenshot of it and
# prints the screenshot's path.
set -euo pipefail
cd "$(dirname "$0")"
source tools/scripts/common.sh

install_packages
build default
bin=$PWD/build/bin

options=()
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display: running headless to the game's first screen, signing in and accepting the"
  echo "consents on the player's behalf."
  shot=$(mktemp -d "${TMPDIR:-/tmp}/farm-run.XXXXXX")/first-screen.png
  options=(--headless --until-game --seconds 180 --screenshot "$shot" --press LoginBtn,AgreeBtn)
fi
exec tools/scripts/with_devserver.sh "$bin" "$PWD/build/run/devserver" \
  "$bin/farm-client" --deployment @DEPLOYMENT@ "${options[@]}" "$@"
