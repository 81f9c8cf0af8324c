#!/bin/sh
# Starts the program in the folder that holds its end sounds.
set -eu
program="$(realpath "$1")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "make run: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
cd "$(dirname "$0")/../sounds"
exec "$program"
