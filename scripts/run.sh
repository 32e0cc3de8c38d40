#!/usr/bin/env bash
# Builds the program and starts it on the embedded server with a demo installation.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/build.sh
exec "$BUILD_DIR/bin/torveka-zev" "$@"
