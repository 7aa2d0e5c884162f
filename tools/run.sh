#!/usr/bin/env bash
# Builds Vintrello and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRELLO_TESTS=OFF
cmake --build build --target vintrello
exec build/vintrello "$@"
