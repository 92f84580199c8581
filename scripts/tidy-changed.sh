#!/usr/bin/env bash
# The short clang-tidy check of the files a change touched, with the checks of .clang-tidy
# (bug-prone patterns, needless copies, a few modern forms); any finding fails. The compiler's
# own warnings are left to the build, which stops at any (-w here: clang warns otherwise).
#
# "Changed" means: the C++ files that differ between QUORVEL_TIDY_BASE (a commit; CI can set
# it to the branch point of the change it checks) and the working tree; without it, those of
# the last commit and whatever is not committed yet (HEAD~1 against the working tree). A
# changed header brings in the .cpp file beside it. A clone without the last commit's parent
# (a shallow clone of depth 1) has nothing to compare with: the script says so and checks
# nothing, unless QUORVEL_TIDY_BASE names a commit it holds. QUORVEL_TIDY_ALL=1 checks every
# file; QUORVEL_TIDY_JOBS sets how many run at once (default: one per core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$here/build}"
cd "$here"
if ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy is not installed (scripts/setup.sh installs it)." >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No compile_commands.json in $build: build first (scripts/build.sh)." >&2
  exit 1
fi

if [ "${QUORVEL_TIDY_ALL:-0}" = 1 ]; then
  mapfile -t changed < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
else
  base="${QUORVEL_TIDY_BASE:-HEAD~1}"
  if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
    echo "clang-tidy: no commit $base to compare with; no file checked (set QUORVEL_TIDY_BASE)."
    exit 0
  fi
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- \
    'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi

# Headers are checked through the .cpp beside them; only files the build compiles count.
files=()
for f in "${changed[@]}"; do
  case "$f" in *.h) f="${f%.h}.cpp" ;; esac
  if [ -f "$f" ] && grep -qF "\"file\": \"$here/$f\"" "$build/compile_commands.json"; then
    files+=("$f")
  fi
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if ((${#files[@]} == 0)); then
  echo "clang-tidy: no changed C++ file to check."
  exit 0
fi
echo "clang-tidy: checking ${#files[@]} changed file(s)."
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "${QUORVEL_TIDY_JOBS:-$(nproc)}" clang-tidy -p "$build" --quiet --extra-arg=-w >"$log" 2>&1 || status=$?
grep -v ' warnings\? generated\.$' "$log" || true
if ((status != 0)); then
  echo "clang-tidy found problems (above)." >&2
  exit 1
fi
echo "clang-tidy: no findings."
