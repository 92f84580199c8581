#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet and quick when all are there.
set -euo pipefail

# povray-includes is only a recommendation of povray, and recommendations are left out.
# locales holds the sources the tests make a decimal-comma locale from; clang-format checks
# the layout of the code and clang-tidy the changed files.
packages=(
  build-essential cmake pkg-config git clang-format clang-tidy locales
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libqcustomplot-dev qt6-svg-dev
  povray povray-includes ffmpeg xdg-utils xvfb xauth
  # The tools whose files the program reads and writes: the round-trip tests run Open Babel
  # and ASE; tests/data/tools/make_files.sh also runs xtb.
  openbabel python3-ase xtb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
