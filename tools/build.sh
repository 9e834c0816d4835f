#!/usr/bin/env bash
# Configures and builds the project into ./build; with --sanitize into
# ./build-asan, with AddressSanitizer and UndefinedBehaviorSanitizer and the
# checks of a debug build. Both treat the compiler's warnings as errors.
# `tools/build.sh [--sanitize] [TARGET...]` builds only the targets named (and
# what they need), else everything.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/ensure-packages.sh"
sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=true
  shift
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
if $sanitize; then
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # GCC 12 at -O1 with AddressSanitizer reports std::regex's own std::function
  # members as maybe uninitialized (GCC bug 105616); the other build keeps the
  # warning.
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQX48DN_WERROR=ON \
    -DQX48DN_HARDENING=OFF -DCMAKE_CXX_FLAGS="-O1 $sanitizers -Wno-maybe-uninitialized" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
  cmake --build "$root/build-asan" -j "$(nproc)" "${targets[@]}"
else
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX48DN_WERROR=ON >/dev/null
  cmake --build "$root/build" -j "$(nproc)" "${targets[@]}"
fi
