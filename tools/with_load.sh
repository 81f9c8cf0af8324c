#!/bin/sh
# Runs a command beside a CPU load of four busy processes per core, as on a
# school's shared build server or a laptop in a video call, and stops the
# load afterwards (by its process id). The command's exit code is the result.
#
# Usage: tools/with_load.sh COMMAND [ARGUMENT...]
set -eu
command -v stress-ng >/dev/null || { echo "with_load: stress-ng is missing (tools/setup.sh stress-ng)." >&2; exit 1; }

workers=$(($(nproc) * 4))
stress-ng --cpu "$workers" --quiet &
load_pid=$!
stop_load() {
    kill "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
}
trap stop_load EXIT
trap 'exit 130' INT TERM

echo "with_load: $workers CPU workers beside: $*"
"$@"
