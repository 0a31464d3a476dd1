#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test on Qt's offscreen platform,
# builds the program once more with clang (warnings are errors under both
# compilers), then gives each fuzz target a short run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/deps.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARLUNE_SANITIZE=ON -DMARLUNE_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

# The program compiled by clang too: each compiler warns of things the other
# lets pass, and a builder may use either.
clangbuild="$root/build/clang"
CXX=clang++ cmake -S "$root" -B "$clangbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF -DMARLUNE_WERROR=ON >/dev/null
cmake --build "$clangbuild" -j "$jobs"
echo "clang build of the program: no warnings."

"$root/scripts/fuzz.sh"
