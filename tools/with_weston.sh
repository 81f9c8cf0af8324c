#!/bin/sh
# Runs a command on a headless Weston compositor of its own, as on a Wayland
# desktop without X: QT_QPA_PLATFORM=wayland and no DISPLAY. The compositor
# stops when the command ends; the command's exit status is the script's.
#
# Usage: tools/with_weston.sh command [argument...]
set -eu

command -v weston >/dev/null || { echo "with_weston: weston is not installed (tools/setup.sh weston)." >&2; exit 1; }

# A private runtime folder (mode 0700) holds the compositor's socket.
runtime="$(mktemp -d)"
socket=wayland-ordiluna
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --no-config \
    --idle-time=0 --width=1024 --height=768 --log="$runtime/weston.log" &
compositor=$!
stop() {
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    rm -rf "$runtime"
}
trap stop EXIT

# The socket appears once the compositor listens; give it ten seconds.
tries=0
while [ ! -S "$runtime/$socket" ]; do
    if ! kill -0 "$compositor" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "with_weston: the compositor did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

# The sound server that the command would have found stays reachable
# from the new runtime folder.
if [ -z "${PULSE_SERVER:-}" ] && command -v pactl >/dev/null; then
    server="$(pactl info 2>/dev/null | sed -n 's/^Server String: //p')"
    case "$server" in
        /*) export PULSE_SERVER="unix:$server" ;;
        ?*) export PULSE_SERVER="$server" ;;
    esac
fi
unset DISPLAY
status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
