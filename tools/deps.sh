#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: installs them when run as root,
# otherwise prints the one command that would and stops.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev nettle-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core python3 clang-format
  # The checks of the installation and the package (make test): the validators of the desktop
  # file and of the AppStream metainfo, dpkg-shlibdeps for the package's dependencies, and an SVG
  # renderer to hold the scalable icon to the painted ones.
  desktop-file-utils appstream dpkg-dev librsvg2-bin
)
# Extra packages a target asks for (make play: nothing; make bench: xvfb and xauth, for a virtual
# display to measure the windowed frame in, and libsimdjson-dev, the other JSON reader it times; the fuzz build of make test and make fuzz: clang and
# libclang-rt-14-dev, whose libFuzzer runtime the targets link). COMMAND:PACKAGE asks for PACKAGE
# only where no COMMAND runs already: a machine with another vendor's node has its npm, which
# Debian's npm package would conflict with.
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if [[ $p == *:* ]]; then
    command -v "${p%%:*}" >/dev/null 2>&1 && continue
    p=${p#*:}
  fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages; install them with: sudo apt-get install -y ${missing[*]}"
  exit 1
fi
