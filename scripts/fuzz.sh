#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers)
# in ./build-fuzz and runs each for a bounded time from its seed corpus in
# fuzz/corpus/<target>. A target fails the run when it finds a crash, a broken promise, an
# input that takes too long, or one that makes it use too much memory (-rss_limit_mb for
# the whole process, -malloc_limit_mb for one allocation): a reader whose memory does not
# follow its input fails here. The input that caused it is left in the build folder as
# crash-*, timeout-*, oom-* or leak-*. Every target runs even after one fails; the exit
# status is non-zero when any did.
#
#   scripts/fuzz.sh [seconds]     the whole run's fuzzing time, shared equally among the
#                                 targets (default 120, or FUZZ_SECONDS)
#   FUZZ_TARGETS="xlsx paths" scripts/fuzz.sh 600    some targets only, longer
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
TOTAL_SECONDS=${1:-${FUZZ_SECONDS:-120}}
TARGETS=(${FUZZ_TARGETS:-calltext xlsx xls reportdef settings paths})
RSS_LIMIT_MB=${FUZZ_RSS_LIMIT_MB:-2048}
MALLOC_LIMIT_MB=${FUZZ_MALLOC_LIMIT_MB:-1024}

# The longest input of each target: enough for its files, small enough to stay fast.
declare -A MAX_LEN=([calltext]=4096 [xlsx]=65536 [xls]=65536 [reportdef]=16384 [settings]=16384 [paths]=1024)

set -e
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" -j "${JOBS:-4}"
set +e

each=$(( TOTAL_SECONDS / ${#TARGETS[@]} ))
[ "$each" -ge 1 ] || each=1

# New inputs go to a scratch corpus, and the targets' scratch files to a folder in
# memory; the seeds in the tree stay as they are.
work=$(mktemp -d)
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work" "$scratch"' EXIT
export TORVEKA_FUZZ_SCRATCH=$scratch

failed=()
for target in "${TARGETS[@]}"; do
  binary="$BUILD_DIR/${target}_fuzz"
  if [ ! -x "$binary" ]; then
    echo "fuzz.sh: no target named $target" >&2
    failed+=("$target")
    continue
  fi
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  mkdir -p "$work/$target"
  echo "== $target: ${each}s"
  "$binary" -max_total_time="$each" -max_len="${MAX_LEN[$target]:-4096}" -timeout=25 \
    -rss_limit_mb="$RSS_LIMIT_MB" -malloc_limit_mb="$MALLOC_LIMIT_MB" -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$BUILD_DIR/$target-" "$work/$target" "fuzz/corpus/$target" \
    || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: every target held for ${each}s"
