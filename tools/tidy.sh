#!/usr/bin/env bash
# The static checks: clang-tidy on every source file of src/ and tests/ in
# BUILD/compile_commands.json (default ./build, which must be built), with the
# checks of .clang-tidy (tests/.clang-tidy for the tests), one clang-tidy per
# core (TIDY_JOBS overrides). Prints the findings and exits non-zero when
# there is any; without clang-tidy on PATH it says so and skips them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
if ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy is not installed: static checks skipped"
  exit 0
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tools/tidy.sh: no $build/compile_commands.json; build first (tools/build.sh)" >&2
  exit 1
fi
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# The product's sources and the tests': not the benchmarks or the generated code.
python3 - "$build/compile_commands.json" "$root/src/" "$root/tests/" >"$logs/files" <<'EOF'
import json, sys
database, folders = sys.argv[1], tuple(sys.argv[2:])
files = sorted({entry["file"] for entry in json.load(open(database)) if entry["file"].startswith(folders)})
sys.stdout.write("".join(f + "\0" for f in files))
EOF
echo "clang-tidy: $(tr -cd '\0' <"$logs/files" | wc -c) files of src/ and tests/"
# Each file's output goes to its own log, so parallel runs do not mix lines.
status=0
xargs -0 -P "${TIDY_JOBS:-$(nproc)}" -I{} sh -c \
  'clang-tidy --quiet -p "$1" "$2" >"$3/$(echo "$2" | tr / _).log" 2>&1' \
  sh "$build" {} "$logs" <"$logs/files" || status=$?
if [ "$status" -ne 0 ]; then
  for log in "$logs"/*.log; do grep -v 'warnings\? generated\.$' "$log" || true; done
  echo "clang-tidy: findings above"
  exit 1
fi
echo "clang-tidy: clean"
