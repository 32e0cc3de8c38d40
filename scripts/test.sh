#!/usr/bin/env bash
# Installs the Debian packages that are missing (scripts/setup.sh), builds everything and
# runs every test (CTest), printing CTest's summary and how long the build and the tests
# took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
started=$SECONDS
scripts/build.sh
built=$SECONDS
echo "test.sh: the build took $((built - started)) s"
export QT_QPA_PLATFORM=offscreen
test_jobs=$(scripts/test-jobs)
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$test_jobs" "$@" || status=$?
echo "test.sh: the tests took $((SECONDS - built)) s"
exit "$status"
