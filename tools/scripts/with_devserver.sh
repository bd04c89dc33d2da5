#!/usr/bin/env bash
# Runs a command against the development server, and stops the server afterwards:
#
#     with_devserver.sh BIN_DIR SERVER_DIR COMMAND [ARGS...]
#
# The server keeps its certificates and keys in SERVER_DIR, and offers the build's next
# sample release as the resources' update. Every argument that reads
# @DEPLOYMENT@ becomes the path of the deployment file that the server writes once it listens.
# The command's exit code is the script's.
set -euo pipefail

bin=$1 folder=$2
shift 2
mkdir -p "$folder"
deployment=$folder/deployment.json
# A server that was killed leaves its file behind; the new one writes it once it listens.
rm -f "$deployment"

# The build's next sample release, when there is one, is what the server offers as an update.
release=()
[[ -d $bin/../content/sample/release-next ]] && release=(--release "$bin/../content/sample/release-next")
"$bin/farm-devserver" --dir "$folder" "${release[@]}" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
}
trap stop_server EXIT

for ((waited = 0; waited < 300; waited++)); do
  [[ -s $deployment ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "the development server stopped before it was listening" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s $deployment ]]; then
  echo "the development server wrote no $deployment within 30 s" >&2
  exit 1
fi

export FARM_DEPLOYMENT=$deployment
command=()
for argument in "$@"; do
  [[ $argument == @DEPLOYMENT@ ]] && argument=$deployment
  command+=("$argument")
done
status=0
"${command[@]}" || status=$?
exit "$status"
