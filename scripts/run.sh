#!/usr/bin/env bash
# Sets up, builds and starts the program; with no argument it opens an example path.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build="${QUORVEL_BUILD_DIR:-$here/build}"
if [ $# -eq 0 ]; then
  set -- "$here/examples/ethane_rotation.xyz"
fi
exec "$build/src/shell/quorvel" "$@"
