#!/usr/bin/env bash
# What a cold build costs: configures and builds everything (the target scripts/test.sh
# builds) in a fresh folder with the compiler cache off, then prints the processor
# seconds it took, in total and per 1,000 lines of C++.
#
#   scripts/build-cost.sh [extra cmake arguments]
#
# BUILD_COST_DIR names the folder (default: a new temporary one, removed afterwards);
# JOBS the parallel jobs (default: every core). Processor time barely depends on JOBS;
# wall time does.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
KEEP=1
if [ -z "${BUILD_COST_DIR:-}" ]; then
  BUILD_COST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/torveka-build-cost.XXXXXX")
  KEEP=0
fi
if [ -e "$BUILD_COST_DIR/CMakeCache.txt" ]; then
  echo "build-cost: $BUILD_COST_DIR already holds a build; give an empty folder." >&2
  exit 2
fi
cleanup() { [ "$KEEP" = 1 ] || rm -rf "$BUILD_COST_DIR"; }
trap cleanup EXIT

# The C++ the build compiles: every .cpp/.h that git knows, without the fuzz target
# (its own project, not part of this build).
if git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' ':!:fuzz/*')
else
  mapfile -t sources < <(find . -path ./fuzz -prune -o -path './build*' -prune -o \
                         \( -name '*.cpp' -o -name '*.h' \) -type f -print)
fi
lines=$(cat "${sources[@]}" | wc -l)

export CCACHE_DISABLE=1
TIMEFORMAT='%R %U %S'
log="$BUILD_COST_DIR.log"
{ time {
    cmake -S . -B "$BUILD_COST_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= "$@" >"$log" 2>&1
    cmake --build "$BUILD_COST_DIR" -j "$JOBS" >>"$log" 2>&1
  } ; } 2>"$BUILD_COST_DIR.time" || { tail -n 40 "$log" >&2; rm -f "$log"; exit 1; }
read -r wall user sys <"$BUILD_COST_DIR.time"
rm -f "$BUILD_COST_DIR.time"
objects=$(find "$BUILD_COST_DIR" -name '*.o' | wc -l)
rm -f "$log"

# What a change to one framework header costs: the objects that include it, which the
# build compiles again after the change (from the dependencies ninja recorded), the
# costliest first after the totals.
header_costs=$(mktemp)
ninja -C "$BUILD_COST_DIR" -t deps 2>/dev/null | awk -v headers="$(printf '%s ' framework/*.h)" '
  BEGIN { n = split(headers, list, " ") }
  /^[^ ].*: #deps/ { target = $1; sub(/:$/, "", target); object = target ~ /\.o$/; next }
  object {
    for (i = 1; i <= n; i++) {
      h = "/" list[i]
      if (substr($1, length($1) - length(h) + 1) == h || $1 == list[i]) { hit[list[i] SUBSEP target] = 1 }
    }
  }
  END {
    for (key in hit) { split(key, part, SUBSEP); count[part[1]]++ }
    for (i = 1; i <= n; i++) printf "%d %s\n", count[list[i]] + 0, list[i]
  }' >"$header_costs"

awk -v wall="$wall" -v user="$user" -v sys="$sys" -v lines="$lines" \
    -v objects="$objects" -v jobs="$JOBS" 'BEGIN {
  cpu = user + sys
  printf "lines of C++        %d\n", lines
  printf "objects compiled    %d\n", objects
  printf "wall seconds        %.0f (%d jobs)\n", wall, jobs
  printf "processor seconds   %.0f (user %.0f, system %.0f)\n", cpu, user, sys
  printf "per 1,000 lines     %.1f processor seconds\n", cpu * 1000 / lines
}'
echo "objects a change to one framework header compiles again (of $objects), the costliest:"
sort -rn "$header_costs" | head -n "${BUILD_COST_HEADERS:-12}" | awk '{ printf "  %4d  %s\n", $1, $2 }'
rm -f "$header_costs"
