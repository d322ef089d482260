#!/usr/bin/env bash
# Builds Telvora, lays out a fresh installation directory in build/TelvoraSystem and starts the system
# through Telvora_Start, as a user would.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

dir="$root/build/TelvoraSystem"
rm -rf "$dir"
cmake --install "$root/build" --prefix "$dir" >/dev/null
echo "Installed in $dir"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # No desktop session (a server or a container): give the windows a virtual screen.
  export DISPLAY=:77
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1400x900x24 >/dev/null 2>&1 &
    sleep 1
  fi
  echo "No display found: the windows run on the virtual screen $DISPLAY"
fi
export LANG=${LANG:-C.UTF-8}
cd "$dir"
./Telvora_Start
