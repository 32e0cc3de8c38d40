#!/usr/bin/env bash
# Builds the call-text fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in ./build-fuzz and runs it for a bounded time, starting from the seed
# corpus in fuzz/corpus. Exits non-zero when the fuzzer finds a crash; the input that
# caused it is left in the build folder as crash-*.
#
#   scripts/fuzz.sh [seconds]        (default 60, or FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_TO_RUN=${1:-${FUZZ_SECONDS:-60}}

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" -j "${JOBS:-4}"

# New inputs go to a scratch corpus; the seeds in the tree stay as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/calltext_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$BUILD_DIR/" "$work" fuzz/corpus
