# What the scripts that test in a chroot of their own share (tools/install_test.sh,
# tools/test_debian13.sh). Sourced by bash; `root` names the chroot.

# The Debian archive and its security archive that this machine's apt uses,
# Debian's own where it names none: sets `mirror` and `security`.
host_archive() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
        { grep -v '^[[:space:]]*#' || true; } |
        { grep -oE "(https?|ftp)://[^[:space:]]+/$1/?([[:space:]]|\$)" || true; } |
        head -n 1 | tr -d '[:space:]' | sed 's|/$||'
}
mirror="$(host_archive debian)"
security="$(host_archive debian-security)"
mirror="${mirror:-http://deb.debian.org/debian}"
security="${security:-http://deb.debian.org/debian-security}"

# Processes whose root is the chroot: only the run that made it starts any there.
processes_in_root() {
    local link
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && echo "${link//[^0-9]/}"
    done
    return 0
}
