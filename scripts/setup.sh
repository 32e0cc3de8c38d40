#!/usr/bin/env bash
# Installs the Debian packages of .ci/packages.txt that are missing, so that the build
# and the tests find everything on a fresh Debian 12 machine. scripts/run.sh,
# scripts/test.sh and so CI run it first. It does nothing (and calls no apt-get) when
# every package is installed.
#
# As root it runs apt-get itself; otherwise through sudo. Where neither can (no sudo, or
# sudo would have to ask for a password without a terminal to ask on), it prints the
# exact command to run and stops with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' .ci/packages.txt)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: not a Debian system; install the equivalents of .ci/packages.txt yourself." >&2
  exit 0
fi

# One dpkg-query for the whole list; a package it does not know is missing too.
missing=()
declare -A installed=()
while read -r name status; do
  [ "$status" = installed ] && installed[${name%%:*}]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null || true)
for p in "${wanted[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing the missing packages: ${missing[*]}" >&2
install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" = 0 ]; then
  apt-get update -q
  "${install[@]}"
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
else
  echo "setup: cannot install packages here (not root, and no sudo that can run)." >&2
  echo "Run this as root, then try again:" >&2
  echo "  apt-get update && ${install[*]}" >&2
  exit 1
fi
