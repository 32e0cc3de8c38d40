#!/usr/bin/env bash
# The tests that exercise memory, built with AddressSanitizer in ./build-asan and run: a
# use after free (a question, timer or grid refresh running on a screen being destroyed)
# or any other memory fault fails the run. They are every test of the programs of
# ASAN_TEST_FOLDERS but the walks (the controls, the framework and the shell: screens
# loaded, refreshed and destroyed offscreen) and, of the walks in real windows, those whose
# point is a screen used as it is destroyed (ASAN_WALKS, a CTest name pattern; empty for
# none). The other walks have run in the plain build (scripts/test.sh) and find no more
# here: they would only walk three times slower. Only the test programs of
# ASAN_TEST_FOLDERS are built, with the libraries they link.
#
#   scripts/asan.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
FOLDERS=${ASAN_TEST_FOLDERS:-controls;framework;shell;walks}
WALKS=${ASAN_WALKS-'^TaskWalk\.'}
build_jobs=${JOBS:-$(nproc)}
started=$SECONDS
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTORVEKA_BUILD_BENCH=OFF -DTORVEKA_BUILD_FUZZ=OFF "-DTORVEKA_TEST_FOLDERS=$FOLDERS" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address"
fi
targets=()
IFS=';' read -ra names <<<"$FOLDERS"
for name in "${names[@]}"; do targets+=("test_$name"); done
cmake --build "$BUILD_DIR" -j "$build_jobs" --target torveka-server "${targets[@]}"
built=$SECONDS
echo "asan.sh: the build took $((built - started)) s"
# Qt and the fonts keep memory until the process ends by design: leaks are not counted.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
test_jobs=$(scripts/test-jobs)
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$test_jobs" -LE '^walks$' "$@" || status=$?
if [[ ";$FOLDERS;" == *";walks;"* && -n "$WALKS" ]]; then
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$test_jobs" -L '^walks$' -R "$WALKS" "$@" || status=$?
fi
echo "asan.sh: the tests took $((SECONDS - built)) s"
exit "$status"
