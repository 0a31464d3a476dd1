#!/usr/bin/env bash
# Builds the libFuzzer targets and gives each a short run from its seeds and
# the corpus earlier runs left in the build folder, then prints how many
# inputs each one ran.
#   scripts/fuzz.sh [seconds] [target ...]    (targets by name: settings, fuzz_ascfile, ...)
# FUZZ_FRESH=1 starts every target from its seeds alone; FUZZ_JOBS sets how
# many compile jobs the build runs at once (all processors by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FUZZ_JOBS:-$(nproc)}
seconds=${1:-${FUZZ_SECONDS:-10}}
[ $# -gt 0 ] && shift

fuzzbuild="$root/build/fuzz"
CXX=clang++ cmake -S "$root" -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARLUNE_APP=OFF -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF -DMARLUNE_FUZZ=ON -DMARLUNE_WERROR=ON >/dev/null
cmake --build "$fuzzbuild" -j "$jobs"

targets=()
if [ $# -gt 0 ]; then
  for t in "$@"; do targets+=("$fuzzbuild/bin/fuzz_${t#fuzz_}"); done
else
  targets=("$fuzzbuild"/bin/fuzz_*)
fi
rates=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$fuzzbuild/corpus/$name"
  [ "${FUZZ_FRESH:-0}" = 1 ] && rm -rf "$corpus"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$name" ] && seeds=("$root/fuzz/seeds/$name")
  echo "Fuzzing $name for ${seconds}s"
  log="$fuzzbuild/$name.log"
  # Crash files land in the build folder, never in the source tree.
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$fuzzbuild/$name-" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || { tail -50 "$log"; exit 1; }
  # libFuzzer ends with "Done <runs> runs in <seconds> second(s)".
  read -r runs secs < <(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$log")
  rates+=("$(printf '%-24s %9d inputs in %3d s  %7d a second' "$name" "$runs" "$secs" $((runs / (secs > 0 ? secs : 1))))")
done
printf '%s\n' "${rates[@]}"
echo "Fuzz smoke: every target ran clean."
