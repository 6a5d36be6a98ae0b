#!/usr/bin/env bash
# Checks that every tracked C++ file follows .clang-format; lists the ones that do not and
# fails. Changes nothing. `tools/check-format.sh --fix` formats those files in place.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing" >&2; exit 2; }
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.inl' '*.hpp' '*.cc')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 16 -P "$(nproc)" clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 1 -P "$(nproc)" sh -c \
  'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ -n "$bad" ]; then
  echo "check-format: $(echo "$bad" | wc -l) of ${#files[@]} files do not follow .clang-format:"
  echo "$bad"
  echo "(tools/check-format.sh --fix formats them)"
  exit 1
fi
echo "check-format: all ${#files[@]} files follow .clang-format"
