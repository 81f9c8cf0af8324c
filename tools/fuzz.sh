#!/bin/sh
# Runs each fuzz target for the given number of seconds, starting from its
# seed inputs and from what earlier runs in this build folder found. An input
# that fails is written to <build>/fuzz/failures and fails the run.
set -eu
build_dir="$1"
seconds="$2"
cd "$(dirname "$0")/.."

status=0
for reader in list_file sound_open; do
    work="$build_dir/fuzz/corpus-$reader"
    failures="$build_dir/fuzz/failures"
    mkdir -p "$work" "$failures"
    echo "== fuzz_$reader for $seconds s"
    # A target's dictionary holds the words its files are made of.
    dictionary=""
    [ -f "fuzz/$reader.dict" ] && dictionary="-dict=fuzz/$reader.dict"
    # New inputs go to the first folder; the seeds in the repository stay as they are.
    # shellcheck disable=SC2086 # an empty dictionary option is no argument at all
    if ! "$build_dir/fuzz/fuzz_$reader" $dictionary -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$failures/$reader-" \
        "$work" "fuzz/corpus/$reader" "tests/fixtures/fuzz/$reader"; then
        echo "fuzz_$reader failed: keep the input from $failures in tests/fixtures/fuzz/$reader" >&2
        status=1
    fi
done
exit $status
