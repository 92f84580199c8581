#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as the project's .clang-format says; lists
# the files that are not and fails. `clang-format -i FILE` puts one right.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/setup.sh installs it)." >&2
  exit 1
fi
off="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 20 -P "$(nproc)" sh -c '
    for f in "$@"; do
      clang-format --style=file "$f" | cmp -s - "$f" || printf "%s\n" "$f"
    done' sh | sort)"
if [ -n "$off" ]; then
  echo "Not laid out as .clang-format says (put right with clang-format -i):" >&2
  while IFS= read -r f; do echo "  $f" >&2; done <<<"$off"
  exit 1
fi
echo "Formatting: every tracked .cpp and .h file is as .clang-format lays it out."
