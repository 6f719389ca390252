#!/usr/bin/env bash
# Fails when a C++ file differs from .clang-format; `tools/check_format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "--fix" ]; then
  git ls-files -z '*.h' '*.cpp' | xargs -0 -n 40 -P "$jobs" clang-format -i
  exit 0
fi
bad=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -n 40 -P "$jobs" clang-format --dry-run 2>&1 |
      sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "check_format: these files differ from .clang-format (run tools/check_format.sh --fix):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
