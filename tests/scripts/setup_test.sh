#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query, apt-get, sudo and id: what it runs
# (or prints) for each kind of machine.
#
#   setup_test.sh <path of scripts/setup.sh>
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A checkout of its own: the script and a package list of three.
mkdir -p "$work/tree/scripts" "$work/tree/.ci" "$work/bin"
cp "$setup" "$work/tree/scripts/setup.sh"
printf '# comment\nalpha\n\nbeta  # why beta\ngamma\n' >"$work/tree/.ci/packages.txt"

# Only these tools are on the path, so "no sudo" can be tried on a machine that has one.
for tool in sed dirname; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
# Every package named is installed except those in $MISSING.
shift 2
for p in "$@"; do
  case " $MISSING " in *" $p "*) echo "dpkg-query: no packages found matching $p" >&2 ;;
                       *) echo "$p installed" ;; esac
done
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$LOG"
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/bash
echo "$FAKE_UID"
STUB
cat >"$work/sudo" <<'STUB'
#!/bin/bash
# sudo -n true answers $SUDO_OK; otherwise run the command after its variable settings.
if [ "$1" = -n ]; then exit "$SUDO_OK"; fi
echo -n "sudo " >>"$LOG"
while [[ "$1" == *=* ]]; do shift; done
exec "$@"
STUB
chmod +x "$work/bin"/* "$work/sudo"

failures=0
passes=0
# case: name, missing packages, uid, sudo (none / yes / refuses), expected status,
#       expected log, expected text in the message (or empty)
check() {
  local name=$1 missing=$2 uid=$3 sudo=$4 want_rc=$5 want_log=$6 want_text=$7
  rm -f "$work/log" "$work/bin/sudo"
  [ "$sudo" != none ] && ln -s "$work/sudo" "$work/bin/sudo"
  local sudo_ok=0
  [ "$sudo" = refuses ] && sudo_ok=1
  local out rc
  out=$(PATH="$work/bin" MISSING="$missing" FAKE_UID="$uid" SUDO_OK="$sudo_ok" \
        LOG="$work/log" "$BASH" "$work/tree/scripts/setup.sh" 2>&1 </dev/null)
  rc=$?
  local log=""
  [ -f "$work/log" ] && log=$(cat "$work/log")
  if [ "$rc" != "$want_rc" ] || [ "$log" != "$want_log" ] ||
     { [ -n "$want_text" ] && [[ "$out" != *"$want_text"* ]]; }; then
    echo "FAIL $name: status $rc (want $want_rc)"
    echo "  calls: ${log:-none}"
    echo "  want:  ${want_log:-none}"
    echo "  said:  $out"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}

nl=$'\n'
check "all installed: no apt-get" "" 0 yes 0 "" ""
check "all installed, not root: no sudo asked" "" 1000 refuses 0 "" ""
check "root installs only the missing" "beta gamma" 0 none 0 \
  "apt-get update -q${nl}apt-get install -y -q --no-install-recommends beta gamma" ""
check "not root: through sudo" "alpha" 1000 yes 0 \
  "sudo apt-get update -q${nl}sudo apt-get install -y -q --no-install-recommends alpha" ""
check "sudo needs a password and no terminal: print and stop" "alpha" 1000 refuses 1 "" \
  "apt-get update && apt-get install -y -q --no-install-recommends alpha"
check "no sudo: print and stop" "gamma" 1000 none 1 "" \
  "apt-get update && apt-get install -y -q --no-install-recommends gamma"

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
