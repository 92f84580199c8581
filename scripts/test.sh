#!/usr/bin/env bash
# Sets up, checks the layout of the code, builds and runs every test, then builds and runs
# every test again under the address and undefined-behaviour sanitizers, where any finding
# fails the test it happens in. Both builds stop at a compiler warning, and the files changed
# since the last commit's parent pass clang-tidy (scripts/tidy-changed.sh). Window tests use Qt's offscreen platform. A skipped test
# fails the run too: every program the tests use is installed by the set-up.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen

# Runs the tests of one build directory.
run_tests() {
  local log="$1/Testing/quorvel-ctest.log"
  mkdir -p "$1/Testing"
  (cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout 600) 2>&1 | tee "$log"
  if grep -q '(Skipped)' "$log"; then
    echo "Skipped tests in $1 (see the list above); none may skip." >&2
    return 1
  fi
}

# A warning stops the build, and the changed files pass the short clang-tidy check.
build="${QUORVEL_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh" -DQUORVEL_WARNINGS_AS_ERRORS=ON
QUORVEL_BUILD_DIR="$build" "$here/scripts/tidy-changed.sh"
run_tests "$build"

# The test programs run while they are built (to list their tests) and start one another,
# so the options hold for the build as well.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt"
sanitized="${QUORVEL_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
QUORVEL_BUILD_DIR="$sanitized" "$here/scripts/build.sh" -DQUORVEL_SANITIZE=ON \
  -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_WARNINGS_AS_ERRORS=ON
run_tests "$sanitized"
echo "All tests passed, and again under the sanitizers."
