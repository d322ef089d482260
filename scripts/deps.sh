#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config python3 libsqlite3-dev libzip-dev libssl-dev openssl
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6network6 libgl-dev qt6-webengine-dev qt6-translations-l10n
  libgtest-dev clang libclang-rt-14-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming fonts-hanazono fonts-dejavu-core
  python3-fonttools xvfb xauth x11-utils poppler-utils procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
