#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format (the style is
# .clang-format); with --check it changes nothing and fails on any source
# that the style would change, naming the lines (./test runs it so).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format: not installed, formatting not checked (tools/ensure-packages.sh installs it)"
  exit 0
fi
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzzers/*.cpp' 'fuzzers/*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${sources[@]}"
  echo "clang-format: ${#sources[@]} files formatted as .clang-format says"
else
  clang-format -i "${sources[@]}"
fi
