#!/usr/bin/env bash
# Builds the client and plays it against the development server: ./run.sh [client options]
#
# The server keeps its certificates and keys in build/run/devserver; its sign-ins last as long as
# it runs. Without a display the client runs headless until the game's first screen is up
# (pressing the sign-in, consent and alert buttons itself, so that a sign-in that an earlier
# server gave is refused and made again), saves a screenshot of it and prints the screenshot's
# path.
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
  options=(--headless --until-game --seconds 180 --screenshot "$shot"
           --press LoginBtn,AgreeBtn,ConfirmBtn)
fi
exec tools/scripts/with_devserver.sh "$bin" "$PWD/build/run/devserver" \
  "$bin/farm-client" --deployment @DEPLOYMENT@ "${options[@]}" "$@"
