#!/usr/bin/env bash
# Builds Telvora and runs every test through CTest, then builds the fuzz harnesses with clang and runs
# each for a short fixed time (TELVORA_FUZZ_SECONDS, default 20) on its corpus and regression inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")

fuzz="$root/build-fuzz"
if [[ ! -f "$fuzz/build.ninja" ]]; then
  cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTELVORA_FUZZ=ON -DTELVORA_FUZZ_SECONDS="${TELVORA_FUZZ_SECONDS:-20}"
fi
cmake --build "$fuzz"
cd "$fuzz" && ctest --output-on-failure -L fuzz -j"$(nproc)"
