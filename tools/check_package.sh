#!/bin/sh
# Checks built Debian packages as the distribution would: lintian fails on any
# error or warning, and the desktop entry and the AppStream metadata inside
# each package must validate without a single remark.
#
# Usage: tools/check_package.sh path/to/ordiluna_VERSION_ARCH.deb...
set -eu

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
failed=""
fail() { echo "check_package: $1" >&2; failed=yes; }

for package in "$@"; do
    echo "Checking $package"
    rm -rf "${contents:?}"/*
    dpkg-deb -x "$package" "$contents"

    for entry in "$contents"/usr/share/applications/*.desktop; do
        remarks="$(desktop-file-validate "$entry" 2>&1)" || true
        [ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
    done

    for metadata in "$contents"/usr/share/metainfo/*.metainfo.xml; do
        remarks="$(appstreamcli validate --no-net --pedantic "$metadata" 2>&1)" || true
        # A clean file gets the one line of success and no count of remarks.
        echo "$remarks" | grep -q '^[^:]*Validation was successful\.$' ||
            fail "appstreamcli validate: $remarks"
    done

    lintian --fail-on error,warning "$package" || fail "lintian has errors or warnings"
done
[ -z "$failed" ] || exit 1
echo "Package checks passed."
