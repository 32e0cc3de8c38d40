#!/usr/bin/env bash
# Installs the Debian packages that are missing (scripts/setup.sh), builds the program and
# starts it on the embedded server. On first use it creates the
# demo installation beside the program (scripts/init-demo.sh asks for the password of
# the administrator ADMIN unless TORVEKA_ADMIN_PASSWORD holds it).
#
#   scripts/run.sh [profile [user password]]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/setup.sh
scripts/build.sh
PROFILE=${1:-TORVEKAWMS}
if [ ! -f "$BUILD_DIR/bin/$PROFILE.INI" ]; then
  TORVEKA_PROFILE="$PROFILE" TORVEKA_RUN_COMMAND="scripts/run.sh${*:+ $*}" scripts/init-demo.sh "$BUILD_DIR/bin"
fi
exec "$BUILD_DIR/bin/torveka-zev" "$@"
