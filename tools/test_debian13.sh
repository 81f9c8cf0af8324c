#!/bin/bash
# Runs what .ci/run runs first (`make check-style`, `make test` and a short
# `make fuzz`) on Debian 13 ("trixie"), in a chroot, from a fresh clone of the
# repository's current commit: what is committed is tested, not the working
# tree. Inside, `make` installs its own packages through tools/setup.sh, from
# Debian's archive, as on a freshly installed machine.
#
# The cache folder (first argument) holds
#   base/      a minimal Debian 13 from debootstrap, made on the first run only,
#   archives/  the packages that apt downloaded, so a later run fetches only
#              what changed in the archive,
#   root/      this run's system: a fresh copy of base/, removed after a run
#              that passed and kept after one that failed, to be looked at.
# Delete the folder to start from nothing.
#
# Everything runs in private mount, process and IPC namespaces: whatever is
# mounted for the chroot (/proc, /sys, /dev/pts, /dev/shm, the package cache)
# disappears with them, and so does every process started inside, even if
# this script is killed.
#
# Needs root and Debian's mirrors. Not part of `make test`.
# Usage: tools/test_debian13.sh [cache folder]
set -euo pipefail

[ "$(id -u)" -eq 0 ] || { echo "test-debian13: must run as root (debootstrap, chroot and mounts need it)" >&2; exit 2; }

repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="$(realpath -m "${1:-/var/cache/ordiluna/debian13}")"
suite=trixie
fuzz_seconds=5

# The outer part: prepares the host, then starts this script once more as the
# first process of its own namespaces.
if [ -z "${ORDILUNA_DEBIAN13_INSIDE:-}" ]; then
    case "$cache/" in
        "$repo"/*) echo "test-debian13: the cache folder must lie outside the repository" >&2; exit 2 ;;
    esac
    "$repo/tools/setup.sh" debootstrap
    mkdir -p "$cache"
    # --kill-child: when unshare is killed, the namespace's first process goes
    # too, and with it every process and mount inside.
    unshare --mount --propagation private --pid --fork --kill-child --mount-proc --ipc \
        env ORDILUNA_DEBIAN13_INSIDE=1 "$0" "$cache" &
    namespace=$!
    # unshare ignores INT and TERM while it waits, so they are passed on as a kill.
    trap 'kill -KILL "$namespace" 2>/dev/null; exit 130' INT TERM HUP
    status=0
    wait "$namespace" || status=$?
    exit "$status"
fi

# One run at a time per cache folder.
exec 9>"$cache/lock"
flock -n 9 || { echo "test-debian13: another run is using $cache" >&2; exit 1; }

base="$cache/base"
root="$cache/root"
archives="$cache/archives"
commit="$(git -C "$repo" rev-parse HEAD)"

step() { echo "== test-debian13: $* ($(date +%T))"; }
fail() {
    echo "test-debian13 FAILED: $*" >&2
    exit 1
}

# The Debian mirrors, and processes_in_root.
source "$repo/tools/chroot_common.sh"

mounted_under() { awk -v r="$1/" 'index($5, r) == 1 { print $5 }' /proc/self/mountinfo; }
# Deletes a folder only when nothing is mounted in it: removing a mounted
# /dev/pts or package cache would reach outside the folder.
remove_tree() {
    [ -z "$(mounted_under "$1")" ] || fail "something is still mounted under $1; not removing it"
    rm -rf --one-file-system "$1"
}

# What is mounted inside the root, unmounted in reverse order at the end.
mounts=()
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" || return 1
    done
    mounts=()
}
passed=""
cleanup() {
    local pid
    for pid in $(processes_in_root); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if unmount_all && [ -n "$passed" ]; then
        step "removing $root"
        remove_tree "$root"
    elif [ -d "$root" ]; then
        echo "test-debian13: the system of this run is kept in $root" >&2
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
if [ ! -f "$base/.complete" ]; then
    step "bootstrapping a minimal Debian 13 into $base from $mirror"
    remove_tree "$base"
    # git for the clone's file list (tools/check_style.sh), make for the first command.
    debootstrap --variant=minbase --include=git,make --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$suite" "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log" >&2; fail "debootstrap failed (log: $cache/debootstrap.log)"; }
    touch "$base/.complete"
fi

step "a fresh copy of the cached system in $root"
remove_tree "$root"
cp -a "$base" "$root"
rm "$root/.complete"
rm -f "$root/etc/apt/sources.list"
cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cat /etc/resolv.conf >"$root/etc/resolv.conf"
# Packages start no services inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
# A system thrown away after the run need not survive a power cut: dpkg skips
# its many fsync calls, which take minutes on a virtual machine's disk.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"

# debootstrap made the static device nodes; the rest is mounted here, private
# to this namespace: a terminal and a shared-memory folder of the chroot's own.
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount -t sysfs -o ro sysfs "$root/sys" && mounts+=("$root/sys")
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts" && mounts+=("$root/dev/pts")
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" && mounts+=("$root/dev/shm")
mkdir -p "$archives"
mount --bind "$archives" "$root/var/cache/apt/archives" && mounts+=("$root/var/cache/apt/archives")

step "a fresh clone of $commit"
git clone --quiet --no-local --no-checkout "$repo" "$root/root/ordiluna"
git -C "$root/root/ordiluna" checkout --quiet --detach "$commit"
[ -z "$(git -C "$repo" status --porcelain)" ] ||
    echo "   (the working tree has changes that are not committed: they are not tested)"

in_root=(chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)

# The cached system brought up to date, security updates included, as an
# installed machine would be.
step "apt-get update and upgrade"
"${in_root[@]}" apt-get update -q >"$cache/apt.log" 2>&1 ||
    { tail -n 20 "$cache/apt.log" >&2; fail "apt-get update failed (log: $cache/apt.log)"; }
"${in_root[@]}" apt-get upgrade -y -q >>"$cache/apt.log" 2>&1 ||
    { tail -n 20 "$cache/apt.log" >&2; fail "apt-get upgrade failed (log: $cache/apt.log)"; }
prepared=$((SECONDS - started))

# Each command runs even if one before it failed, so one run tells all three.
results=()
status=0
for command in "make check-style" "make test" "make fuzz FUZZ_SECONDS=$fuzz_seconds"; do
    step "$command"
    begun=$SECONDS
    if "${in_root[@]}" sh -c "cd /root/ordiluna && $command"; then
        results+=("$command: passed in $((SECONDS - begun)) s")
    else
        results+=("$command: FAILED after $((SECONDS - begun)) s")
        status=1
    fi
done

echo "== test-debian13: Debian $(cat "$root/etc/debian_version"), commit $commit"
echo "   system ready in $prepared s"
printf '   %s\n' "${results[@]}"
echo "   total $((SECONDS - started)) s"
[ "$status" -eq 0 ] || fail "see the output above"
passed=yes
echo "test-debian13: passed"
