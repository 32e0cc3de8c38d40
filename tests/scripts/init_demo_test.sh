#!/usr/bin/env bash
# Started without a terminal and without a password, the demo's set-up names the command
# the user ran (the README's), with the variable that gives the password.
set -euo pipefail
script=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail=0
expect() { # what, command variable, text expected in the message
  local out status=0
  out=$(env -u TORVEKA_ADMIN_PASSWORD ${2:+TORVEKA_RUN_COMMAND="$2"} bash "$script" "$folder" </dev/null 2>&1) || status=$?
  if [ "$status" -ne 2 ] || [[ "$out" != *"$3"* ]]; then
    echo "FAIL: $1: status $status, message:"
    echo "$out"
    fail=1
  else
    echo "ok: $1"
  fi
}
expect "from scripts/run.sh" "scripts/run.sh" "    TORVEKA_ADMIN_PASSWORD='demo123' scripts/run.sh
"
expect "with a profile" "scripts/run.sh SHOP" "TORVEKA_ADMIN_PASSWORD='demo123' scripts/run.sh SHOP"
expect "on its own" "" "TORVEKA_ADMIN_PASSWORD='demo123' $script $folder"

# A program folder copied elsewhere makes its demo with its own server tool, whatever
# build the scripts stand beside.
copied=$(mktemp -d)
trap 'rm -rf "$folder" "$copied"' EXIT
printf '#!/usr/bin/env bash\necho "$@" >"$(dirname "$0")/ran"\n' >"$copied/torveka-server"
chmod +x "$copied/torveka-server"
out=$(env -u BUILD_DIR TORVEKA_ADMIN_PASSWORD=demo123 bash "$script" "$copied" </dev/null 2>&1) || true
if [ "$(cat "$copied/ran" 2>/dev/null)" != "demo $copied --profile TORVEKAWMS" ]; then
  echo "FAIL: a copied program folder: its own torveka-server was not run; output:"
  echo "$out"
  fail=1
else
  echo "ok: a copied program folder"
fi
exit $fail
