#!/usr/bin/env bash
# The real-window walks and the screen tests built with AddressSanitizer, in ./build-asan,
# and run: a use after free (a question, timer or grid refresh running on a screen being
# destroyed) or any other memory fault fails the run. Only the test programs of
# ASAN_TEST_FOLDERS are built, with the libraries they link.
#
#   scripts/asan.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
FOLDERS=${ASAN_TEST_FOLDERS:-walks;controls;framework;shell}
JOBS=${JOBS:-$(nproc)}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTORVEKA_BUILD_BENCH=OFF -DTORVEKA_BUILD_FUZZ=OFF "-DTORVEKA_TEST_FOLDERS=$FOLDERS" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address"
fi
targets=()
IFS=';' read -ra names <<<"$FOLDERS"
for name in "${names[@]}"; do targets+=("test_$name"); done
cmake --build "$BUILD_DIR" -j "$JOBS" --target torveka-server "${targets[@]}"
# Qt and the fonts keep memory until the process ends by design: leaks are not counted.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS}" "$@"
