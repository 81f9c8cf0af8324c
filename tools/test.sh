#!/bin/sh
# Runs the whole suite against a PulseAudio server of its own that plays into
# a null sink, so that the real audio path is exercised and nothing reaches
# the speakers. The server lives in a private runtime folder and off the
# session's D-Bus, so it starts beside a desktop's own server and beside
# another run of the suite; only it is stopped at the end, by its process id.
set -eu
build_dir="$1"

pulse_dir="$(mktemp -d "${TMPDIR:-/tmp}/ordiluna-pulse.XXXXXX")"
pulse_pid=""
stop_pulse() {
    if [ -n "$pulse_pid" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    rm -rf "$pulse_dir"
}
trap stop_pulse EXIT
trap 'exit 130' INT TERM

if command -v pulseaudio >/dev/null; then
    PULSE_RUNTIME_PATH="$pulse_dir" PULSE_STATE_PATH="$pulse_dir" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse_dir/no-bus" \
        pulseaudio --daemonize=no --use-pid-file=no --exit-idle-time=-1 --system=no -n --log-level=error \
        --load="module-null-sink sink_name=ordiluna_null" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native" \
        >/dev/null 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER="unix:$pulse_dir/native"
    # Up to a minute for a busy machine; without it the sound tests play silently.
    waited=0
    until pactl info >/dev/null 2>&1; do
        if [ "$waited" -ge 600 ] || ! kill -0 "$pulse_pid" 2>/dev/null; then
            echo "test: the suite's sound server did not start; sounds play silently." >&2
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
fi

cd "$build_dir"
ctest --output-on-failure -j "$(nproc)"
