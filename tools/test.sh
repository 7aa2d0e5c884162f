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
# The workers' hand-overs (the picture worker, the export) are also checked for data races, in
# a ThreadSanitizer build of those test programs.
if ! tools/tsan.sh build-tsan; then
  echo "test.sh: a ThreadSanitizer check fails" >&2
  failed=1
fi
exit "$failed"
