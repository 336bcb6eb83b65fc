#!/usr/bin/env bash
# Brings every C++ file of the tool, its tests, benchmarks and fuzz targets into the house style
# (.clang-format); with --check, changes nothing and fails when a file is not in it.
set -eu
cd "$(dirname "$0")/.."
bash scripts/ensure-deps.sh clang-format
files() { git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h'; }
if [ "${1:-}" = "--check" ]; then
  files | xargs -0 clang-format --dry-run -Werror
  echo "Format: every file is in the house style."
else
  files | xargs -0 clang-format -i
fi
