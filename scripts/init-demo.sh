#!/usr/bin/env bash
# Creates the demo installation beside the program, once: the installation file
# Data/torveka.db and the settings file TORVEKAWMS.INI with freshly generated secrets.
#
#   scripts/init-demo.sh [program folder] [torveka-server demo options ...]
#
# The administrator ADMIN gets the password in TORVEKA_ADMIN_PASSWORD, or the one typed
# when asked (6 to 16 characters; letters are kept in upper case, as the login page types
# them). --first-installation leaves it out: the first sign-on then opens the system
# configuration and creates the administrators. Nothing is done when the settings file
# exists already.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
FOLDER=${1:-$BUILD_DIR/bin}
[ $# -gt 0 ] && shift
PROFILE=${TORVEKA_PROFILE:-TORVEKAWMS}
if [ -f "$FOLDER/$PROFILE.INI" ]; then
  echo "The installation in $FOLDER exists already ($PROFILE.INI)."
  exit 0
fi
exec "$BUILD_DIR/bin/torveka-server" demo "$FOLDER" --profile "$PROFILE" "$@"
