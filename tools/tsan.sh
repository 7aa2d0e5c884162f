#!/usr/bin/env bash
# Runs the suites whose workers share state with the user-interface thread under
# ThreadSanitizer: the export (its job, and one whole export through the dialog).
# Usage: tools/tsan.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-tsan}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINTRELLO_TSAN=ON -DVINTRELLO_TESTS=ON >/dev/null
cmake --build "$build" -j 3 --target test_src_print
# Qt is not built with ThreadSanitizer; races inside its own threads are left out (tsan.supp).
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp}"
"$build/tests/test_src_print" \
  --gtest_filter='ExportJobTest.*:ExportDialogTest.SavesTheChosenPartUnderTheFinalName'
