#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# but only those that are missing, so a prepared machine starts at once. An
# ordinary user gets them through sudo; nothing else here needs root.
set -euo pipefail
packages=(g++ clang cmake make pkg-config libgtest-dev googletest libbenchmark-dev
  libsdl2-dev libpng-dev console-setup-linux hershey-fonts-data libmuparser-dev
  xvfb xauth desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing with sudo apt-get (sudo may ask for your password): ${missing[*]}"
    sudo_cmd=(sudo)
  else
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, and run this again." >&2
    exit 1
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
