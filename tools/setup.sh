#!/bin/sh
# Installs the Debian packages that building, running and testing need (and
# any further ones given as arguments),
# refreshing the package lists only when something must be installed.
set -eu

# Qt's Swedish catalogue and the tools that compile the program's own
# (qt6-tools-dev holds their CMake package); qt6-wayland runs the program on a
# Wayland desktop without X.
PACKAGES="cmake ninja-build g++ make pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsndfile1-dev libpulse-dev libgl-dev fonts-liberation2
  pulseaudio pulseaudio-utils xvfb xauth"
# A target that needs more names its packages as arguments.
PACKAGES="$PACKAGES $*"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
