#!/usr/bin/env bash
# The program's code includes only the platform layer and the standard library.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(grep -rn -E '^\s*#\s*include\s*[<"]' src --include='*.h' --include='*.cpp' \
      | grep -v -E '#\s*include\s*"(platform|src)/' \
      | grep -v -E '#\s*include\s*<(c[a-z]+|algorithm|array|atomic|bitset|chrono|deque|exception|filesystem|fstream|functional|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|limits|list|map|memory|mutex|new|numeric|optional|ostream|queue|random|ratio|regex|set|sstream|stack|stdexcept|streambuf|string|string_view|system_error|thread|tuple|type_traits|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|condition_variable|shared_mutex|future)>' || true)
if [ -n "$bad" ]; then
  echo "src/ may include only platform/ headers and the standard library:"
  echo "$bad"
  exit 1
fi
# The layer's private headers (platform/<folder>/private/) hold its Qt side; only the layer
# itself and its own tests may include them.
bad=$(grep -rn -E '^\s*#\s*include\s*[<"]([^">]*/)?platform/[^">]*/private/' src bench tests \
      --include='*.h' --include='*.cpp' | grep -v -E '^tests/platform/' || true)
if [ -n "$bad" ]; then
  echo "only platform/ and tests/platform/ may include the layer's private headers:"
  echo "$bad"
  exit 1
fi
