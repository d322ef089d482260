#!/usr/bin/env bash
# Signs update packages for Telvora_Start: writes PACKAGE.sig, the raw Ed25519 signature over the whole
# file, beside each package. Publish each .sig with its package.
#   tools/sign_package.sh PRIVATE_KEY.pem PACKAGE.zip [PACKAGE.zip ...]
# A key pair for a publisher (keep the private key off the release server):
#   openssl genpkey -algorithm ed25519 -out release-private.pem
#   openssl pkey -in release-private.pem -pubout -out release-key.pem
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 PRIVATE_KEY.pem PACKAGE.zip [PACKAGE.zip ...]" >&2
  exit 2
fi
key=$1
shift
for package in "$@"; do
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$package" -out "$package.sig"
  echo "signed $package -> $package.sig"
done
