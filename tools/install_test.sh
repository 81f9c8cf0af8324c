#!/bin/bash
# Installs the Debian package on a clean Debian 12 and starts it the way the
# desktop menu does, to show that the package brings everything the program
# needs at run time: libraries, the platform plugin, fonts and the end sounds.
#
# A minimal Debian 12 is bootstrapped once into CHROOT/base and kept; every run
# copies it to CHROOT/root and installs the package there with apt-get, from
# the Debian mirror that this machine's apt uses. Then it checks that
#   - the libraries of the program and of Qt's plugins all resolve,
#   - fontconfig finds the Liberation faces that the program asks for,
#   - the menu entry exists, and its Exec command, started in its Path folder
#     on a virtual X screen, brings up the main window with no message about
#     a missing sound file (the About box opens only after those messages),
#   - the program prints no warning about plugins, libraries or fonts.
# The screen is saved, with the About box as CHROOT/install-test-about.png and
# without it as CHROOT/install-test.png, to be looked at.
#
# Needs root (debootstrap, chroot, mount). Not part of `make test`.
# Usage: tools/install_test.sh path/to/ordiluna.deb [chroot folder]
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 path/to/ordiluna.deb [chroot folder]" >&2
    exit 2
fi
deb="$(realpath "$1")"
dir="$(realpath -m "${2:-/var/tmp/ordiluna-install-test}")"
repo="$(cd "$(dirname "$0")/.." && pwd)"
[ -f "$deb" ] || { echo "install test: no package at $deb" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "install test: must run as root (debootstrap, chroot, mount)" >&2; exit 2; }
case "$dir/" in
    "$repo"/*) echo "install test: the chroot folder must lie outside the repository" >&2; exit 2 ;;
esac

# debootstrap makes the system; the rest drives and grabs its screen from here.
"$repo/tools/setup.sh" debootstrap xdotool imagemagick

base="$dir/base"
root="$dir/root"
shot="$dir/install-test.png"
log="$dir/program.log"
mkdir -p "$dir"

step() { echo "== $*"; }
fail() {
    echo "INSTALL TEST FAILED: $*" >&2
    [ -s "$log" ] && sed 's/^/  program: /' "$log" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$shot" 2>/dev/null &&
        echo "  the screen at that moment: $shot" >&2
    exit 1
}

# The Debian mirrors, and processes_in_root.
source "$repo/tools/chroot_common.sh"

# What is mounted inside the root, unmounted in reverse order at the end.
mounts=()
xvfb_pid="" program_pid=""
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[$i]}" 2>/dev/null || umount -R -l "${mounts[$i]}"
    done
    mounts=()
}
cleanup() {
    local pid
    for pid in "$program_pid" "$xvfb_pid" $(processes_in_root); do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    unmount_all
}
trap cleanup EXIT
# Mounts left behind by an interrupted run would make the copy below unsafe.
still_mounted() { grep -q " $root/" /proc/mounts; }
if still_mounted; then
    awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r | xargs -r -n 1 umount -l
    still_mounted && fail "something is still mounted under $root"
fi

if [ ! -f "$base/.complete" ]; then
    step "Bootstrapping a minimal Debian 12 into $base from $mirror"
    rm -rf --one-file-system "$base"
    debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        bookworm "$base" "$mirror" >"$dir/debootstrap.log" 2>&1 ||
        { tail -n 20 "$dir/debootstrap.log" >&2; fail "debootstrap failed (log: $dir/debootstrap.log)"; }
    touch "$base/.complete"
fi

step "A fresh copy of the clean system in $root"
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
rm "$root/.complete"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
cat /etc/resolv.conf >"$root/etc/resolv.conf"
# Packages start no services inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounts+=("$root/sys")
# The copy of /dev becomes a slave before it is ever unmounted: an unmount
# must not reach the machine's own /dev/pts and /dev/shm.
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev" && mounts+=("$root/dev")

# A command line prefix, not a function: a function started with & runs in a
# subshell, whose process id is not the command's, and killing it would leave
# the command running.
in_root=(chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
"${in_root[@]}" apt-get update -q >"$dir/apt.log" 2>&1 || fail "apt-get update failed (log: $dir/apt.log)"
# Without recommended packages: what the package declares must be enough.
"${in_root[@]}" sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")" \
    >>"$dir/apt.log" 2>&1 || { tail -n 20 "$dir/apt.log" >&2; fail "the package did not install (log: $dir/apt.log)"; }
echo "   packages set up: $(grep -c '^Setting up' "$dir/apt.log")"

step "Libraries of the program and of Qt's plugins"
unresolved=""
for file in /usr/bin/Ordiluna $(cd "$root" && ls -d usr/lib/*/qt6/plugins/*/*.so 2>/dev/null | sed 's|^|/|'); do
    missing="$("${in_root[@]}" ldd "$file" | grep 'not found' || true)"
    [ -z "$missing" ] || unresolved="$unresolved$file:\n$missing\n"
done
[ -z "$unresolved" ] || fail "unresolved libraries:\n$(printf "%b" "$unresolved")"
echo "   all resolve"

# The program asks for these faces in place of the ones its windows were
# designed with; fontconfig would quietly hand it some other face.
step "Fonts"
for face in "Liberation Sans" "Liberation Sans:bold" "Liberation Serif"; do
    file="$("${in_root[@]}" fc-match -f '%{file}' "$face")"
    case "$file" in
        */Liberation*) echo "   $face: $file" ;;
        *) fail "no $face: fontconfig offers ${file:-nothing}" ;;
    esac
done

step "The menu entry"
entry="$root/usr/share/applications/ordiluna.desktop"
[ -f "$entry" ] || fail "no menu entry at /usr/share/applications/ordiluna.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ *%[a-zA-Z]//g')"
path_line="$(sed -n 's/^Path=//p' "$entry" | head -n 1)"
echo "   Exec=$exec_line Path=$path_line"
[ -n "$exec_line" ] && [ -n "$path_line" ] || fail "the menu entry lacks Exec or Path"
for sound in SLUT0.wav SLUT1.wav SLUT2.wav SLUT3.wav; do
    [ -f "$root$path_line/$sound" ] || fail "$sound is not in $path_line"
done

# Xvfb comes only now, after the library check, so that what it brings along
# cannot hide a missing dependency of the package.
step "A virtual screen in the clean system"
"${in_root[@]}" apt-get install -y -q --no-install-recommends xvfb >>"$dir/apt.log" 2>&1 ||
    fail "xvfb did not install (log: $dir/apt.log)"
rm -f "$dir/display"
"${in_root[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 100 ms until it succeeds.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "gave up waiting for $what"
        sleep 0.1
    done
}
wait_until 15 "the virtual screen" test -s "$dir/display"
display=":$(cat "$dir/display")"
# The chroot shares this machine's network namespace, so the server's abstract
# socket is reachable from here and the host's tools can look at its screen.
export DISPLAY="$display"
wait_until 10 "a connection to the virtual screen" sh -c 'xdotool getdisplaygeometry >/dev/null'

step "Starting the menu entry's command in $path_line"
mkdir -p -m 700 "$root/tmp/runtime-root"
"${in_root[@]}" DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime-root \
    sh -c "cd '$path_line' && exec $exec_line" >"$log" 2>&1 &
program_pid=$!

window_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
# Start-up shows every missing-sound message before the main window, and the
# About box only half a second after that: the box proves no message came.
wait_until 30 "the About box (a message box may be waiting: see the screen)" \
    sh -c '[ "$(xdotool search --onlyvisible --name "^Om Ordiluna\$" | wc -l)" -ge 1 ]'
kill -0 "$program_pid" 2>/dev/null || fail "the program has ended"
[ "$(window_count Ordiluna)" -eq 1 ] || fail "more than one window titled Ordiluna: a message box is open"
import -window root "$dir/install-test-about.png"
# "Stäng" of the About box, so that the second picture shows the main window.
xdotool mousemove --window "$(xdotool search --onlyvisible --name '^Om Ordiluna$' | head -n 1)" 180 276 click 1
wait_until 10 "the About box to close" \
    sh -c '[ -z "$(xdotool search --onlyvisible --name "^Om Ordiluna\$")" ]'
import -window root "$shot"
echo "   main window and About box shown; screens saved as $dir/install-test-about.png and $shot"

step "Warnings the program printed"
if grep -iE 'plugin|cannot|could not|not found|font|missing|saknas|error' "$log"; then
    fail "the program printed warnings (above)"
fi
echo "   none"

kill "$program_pid" && wait "$program_pid" 2>/dev/null || true
program_pid=""
echo "INSTALL TEST PASSED: $(basename "$deb") on Debian 12 ($mirror)"
