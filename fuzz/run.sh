#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 600) on its
# own corpus under build/fuzz/corpus. Usage: fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
VELORA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$VELORA_ROOT/scripts/deps.sh"
velora_install_deps
velora_install_fuzz_deps

seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(stored_value record_reader object_database recording_reader)

dir="$VELORA_ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$VELORA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELORA_FUZZ=ON -DVELORA_BUILD_TESTS=OFF -DVELORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$VELORA_JOBS" --target "${targets[@]/#/fuzz_}"
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t"
  # Inputs that crash land in the build folder, not wherever this was started.
  "$dir/bin/fuzz_$t" -dict="$VELORA_ROOT/fuzz/json.dict" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$dir/corpus/$t"
done
