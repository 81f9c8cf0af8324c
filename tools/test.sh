#!/bin/sh
# Runs the whole suite. When no sound server answers, a PulseAudio daemon with
# a null sink is started for the run, so that the real audio path is exercised.
set -eu
build_dir="$1"

started_pulse=""
if command -v pulseaudio >/dev/null && ! pactl info >/dev/null 2>&1; then
    if pulseaudio --daemonize=yes --exit-idle-time=-1 --system=no -n \
        --load="module-null-sink sink_name=ordiluna_null" \
        --load=module-native-protocol-unix >/dev/null 2>&1; then
        started_pulse=yes
    fi
fi
stop_pulse() { [ -n "$started_pulse" ] && pulseaudio --kill >/dev/null 2>&1 || true; }
trap stop_pulse EXIT

cd "$build_dir"
ctest --output-on-failure -j "$(nproc)"
