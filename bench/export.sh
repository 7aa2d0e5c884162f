#!/usr/bin/env bash
# Builds the export benchmark in Release and times it with a 5120 x 2880 photo-like picture
# (ImageMagick's plasma fractal, blurred and enlarged as a photo's soft detail is), made in a
# temporary folder and removed after. Usage: bench/export.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 3 --target bench_export >/dev/null
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
convert -size 1280x720 plasma:fractal -blur 0x2 -resize '5120x2880!' -quality 90 "$tmp/photo.jpg"
"$build/bench_export" "$tmp/photo.jpg"
