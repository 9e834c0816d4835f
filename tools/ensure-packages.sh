#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing;
# with --fuzz also what the fuzz build needs beyond them (./fuzz): Debian's clang
# and its sanitizer and libFuzzer runtimes.
packages=(cmake ninja-build g++ python3 libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
  dpkg-dev desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base
  poppler-utils clang-tidy clang-format lintian)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
