#!/usr/bin/env bash
# Builds Telvora, lays out a fresh installation directory in build/TelvoraSystem and starts the system
# through Telvora_Start, as a user would. A local release server (Debian's python3 http.server on
# 127.0.0.1) publishes the installed release from build/release-site, so the version tab and the four
# resource pages are filled; it stops when the main program ends. Its packages are signed with a local
# publisher key made once in build/release-keys (the private half never enters the installation).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

keys="$root/build/release-keys"
if [[ ! -f "$keys/release-private.pem" ]]; then
  mkdir -p "$keys"
  openssl genpkey -algorithm ed25519 -out "$keys/release-private.pem" 2>/dev/null
  chmod 600 "$keys/release-private.pem"
  openssl pkey -in "$keys/release-private.pem" -pubout -out "$keys/release-key.pem"
fi
"$root/scripts/build.sh" -DTELVORA_RELEASE_KEY="$keys/release-key.pem"
# An existing build tree learns the key as well.
cmake -S "$root" -B "$root/build" -DTELVORA_RELEASE_KEY="$keys/release-key.pem" >/dev/null
cmake --build "$root/build"

dir="$root/build/TelvoraSystem"
rm -rf "$dir"
cmake --install "$root/build" --prefix "$dir" >/dev/null
echo "Installed in $dir"

port=${TELVORA_RELEASE_PORT:-8765}
site="$root/build/release-site"
version=$(grep -o '<sys_version>[^<]*' "$dir/installedXML/CurrentVersion.xml" | cut -d'>' -f2)
dbversion=$(grep -o '<db_version>[^<]*' "$dir/installedXML/CurrentVersion.xml" | cut -d'>' -f2)
rm -rf "$site"
/usr/bin/python3 "$root/tools/make_release.py" server "$site" --install "$dir" --key "$keys/release-private.pem" \
  --base-url "http://127.0.0.1:$port/" --pages "$root/data/pages" --images "$dir"/HAN_images/* \
  --sys-version "$version" --db-version "$dbversion" --release-id "$version-$dbversion" >/dev/null
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sed -i "s#^ReleaseServer=.*#ReleaseServer=http://127.0.0.1:$port/#" "$dir/FDConnectionDefs.ini"
echo "Release server: http://127.0.0.1:$port/ (folder $site)"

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
# The main program runs on its own; the release server stays up while it does.
for _ in $(seq 1 50); do pgrep -f "^$dir/Telvora\$" >/dev/null && break; sleep 0.2; done
while pgrep -f "^$dir/Telvora\$" >/dev/null; do sleep 1; done
