#!/usr/bin/env bash
# Creates the demo installation beside the program, once: the installation file
# Data/torveka.db and the settings file TORVEKAWMS.INI with freshly generated secrets.
#
#   scripts/init-demo.sh [program folder] [torveka-server demo options ...]
#
# The administrator ADMIN gets the password in TORVEKA_ADMIN_PASSWORD, or the one typed
# when asked (6 to 16 characters, typed twice; letters are kept in upper case, as the
# login page types them). Without a terminal the variable must hold it.
# --first-installation leaves it out: the first sign-on then opens the system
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

# Whether the options give the password another way, and who the administrator is.
ADMIN=ADMIN
ASK=yes
previous=
for arg in "$@"; do
  case "$arg" in
    --first-installation | --password-file | --password-file=*) ASK=no ;;
    --admin=*) ADMIN=${arg#--admin=} ;;
  esac
  [ "$previous" = --admin ] && ADMIN=$arg
  previous=$arg
done

# Why a password cannot be used, or nothing when it can: the login page takes 6 to 16
# characters, each within the first 256 character codes (the password cipher keeps no
# more), and the demo's PASSWORD LENGTH is 6.
password_problem() {
  local length
  length=$(printf '%s' "$1" | iconv -f UTF-8 -t UTF-32LE 2>/dev/null | wc -c)
  length=$((length / 4))
  if [ "$length" -lt 6 ] || [ "$length" -gt 16 ]; then
    echo "The password must have 6 to 16 characters (this one has $length)."
  elif ! printf '%s' "$1" | iconv -f UTF-8 -t ISO-8859-1 >/dev/null 2>&1; then
    echo "The password may hold letters, digits and the signs of Western European keyboards only."
  fi
}

if [ "$ASK" = yes ]; then
  if [ -n "${TORVEKA_ADMIN_PASSWORD:-}" ]; then
    problem=$(password_problem "$TORVEKA_ADMIN_PASSWORD")
    if [ -n "$problem" ]; then
      echo "TORVEKA_ADMIN_PASSWORD cannot be used: $problem" >&2
      [ -t 0 ] || exit 2
      unset TORVEKA_ADMIN_PASSWORD
    fi
  fi
  if [ -z "${TORVEKA_ADMIN_PASSWORD:-}" ]; then
    # The command the user ran (scripts/run.sh names itself), so the example is the one
    # the README gives.
    COMMAND=${TORVEKA_RUN_COMMAND:-"$0 ${FOLDER}"}
    if [ ! -t 0 ]; then
      cat >&2 <<EOF
The demo installation needs a password for its administrator $ADMIN, and there is no
terminal to ask for it. Give it in the environment, for example:

    TORVEKA_ADMIN_PASSWORD='demo123' ${COMMAND}

(6 to 16 characters; the login page types letters in upper case, so sign on with the
password in capitals), or start it from a terminal to be asked.
EOF
      exit 2
    fi
    echo "The demo installation's administrator $ADMIN needs a password: 6 to 16 characters." >&2
    echo "The login page types letters in upper case: sign on with the password in capitals." >&2
    while :; do
      read -r -s -p "Password for $ADMIN: " password
      echo >&2
      problem=$(password_problem "$password")
      if [ -n "$problem" ]; then
        echo "$problem Please try again." >&2
        continue
      fi
      read -r -s -p "The same password again: " again
      echo >&2
      if [ "$password" != "$again" ]; then
        echo "The two passwords differ. Please try again." >&2
        continue
      fi
      break
    done
    export TORVEKA_ADMIN_PASSWORD="$password"
  fi
fi

# The server tool beside the program: a program folder copied elsewhere has its own, and
# the build's stands in only for a folder without one.
SERVER_TOOL="$FOLDER/torveka-server"
[ -x "$SERVER_TOOL" ] || SERVER_TOOL="$BUILD_DIR/bin/torveka-server"
if [ ! -x "$SERVER_TOOL" ]; then
  echo "There is no torveka-server in $FOLDER (nor in $BUILD_DIR/bin): copy it beside the program, or build first." >&2
  exit 1
fi
exec "$SERVER_TOOL" demo "$FOLDER" --profile "$PROFILE" "$@"
