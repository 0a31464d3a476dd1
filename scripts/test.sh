#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test on Qt's offscreen platform,
# then gives each fuzz target a short run.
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

fuzzbuild="$root/build/fuzz"
CXX=clang++ cmake -S "$root" -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARLUNE_APP=OFF -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF -DMARLUNE_FUZZ=ON -DMARLUNE_WERROR=ON >/dev/null
cmake --build "$fuzzbuild" -j "$jobs"
seconds=${FUZZ_SECONDS:-10}
for target in "$fuzzbuild"/bin/fuzz_*; do
  name=$(basename "$target")
  corpus="$fuzzbuild/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$name" ] && seeds=("$root/fuzz/seeds/$name")
  echo "Fuzzing $name for ${seconds}s"
  # Crash files land in the build folder, never in the source tree.
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$fuzzbuild/$name-" \
    "$corpus" "${seeds[@]}" >"$fuzzbuild/$name.log" 2>&1 || { tail -50 "$fuzzbuild/$name.log"; exit 1; }
done
echo "Fuzz smoke: every target ran clean."
