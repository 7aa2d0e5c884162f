#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
jobs="$(nproc)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINTRELLO_SANITIZE=ON -DVINTRELLO_TESTS=ON
cmake --build build-test -j "$jobs"
tools/check-layers.sh
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 600
