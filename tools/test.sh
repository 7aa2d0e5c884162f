#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs them,
# one test per process and each program whole.
# The printer tests talk to a private CUPS scheduler with PDF printer queues, started here
# (it leaves the system's CUPS alone); where none can be started they are skipped, with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ -z "${CUPS_SERVER:-}" ]; then
  if cups_env="$(tools/cups-test-server.sh)"; then
    eval "$cups_env"
  else
    echo "test.sh: no CUPS scheduler could be started; the printer tests will be skipped" >&2
  fi
fi
jobs="$(nproc)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINTRELLO_SANITIZE=ON -DVINTRELLO_TESTS=ON
cmake --build build-test -j "$jobs"
tools/check-layers.sh
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 600
# ctest runs one test per process; each program is also run once as a whole, so a test that
# leaves the environment, a global or the application object changed fails here.
failed=0
for program in build-test/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "test.sh: running $(basename "$program") as one process"
  if ! "$program" --gtest_brief=1; then
    echo "test.sh: $(basename "$program") fails when run as one process" >&2
    failed=1
  fi
done
# The picture worker's hand-over is also checked for data races: a ThreadSanitizer build of
# that one test program, in its own build folder.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINTRELLO_TSAN=ON -DVINTRELLO_TESTS=ON
cmake --build build-tsan -j "$jobs" --target test_src_imagerender
echo "test.sh: running test_src_imagerender under ThreadSanitizer"
if ! TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" build-tsan/tests/test_src_imagerender --gtest_brief=1; then
  echo "test.sh: test_src_imagerender fails under ThreadSanitizer" >&2
  failed=1
fi
exit "$failed"
