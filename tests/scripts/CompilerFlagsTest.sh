#!/usr/bin/env bash
# The shared warning flags suit each compiler: clang (the fuzz build) printed
# "unknown warning option '-Wshadow=local'" for every file. Builds one file with
# the project's flags under clang and under g++, in a temporary folder.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(flags CXX)
include("$root/cmake/Warnings.cmake")
add_library(one STATIC one.cpp)
velora_target(one)
CMAKE
echo 'int one(int x) { return x + 1; }' >"$work/one.cpp"
failures=0 tried=0
for cxx in clang++ g++; do
  command -v "$cxx" >/dev/null || { echo "--   $cxx is not installed"; continue; }
  tried=$((tried + 1))
  if ! CXX="$cxx" cmake -S "$work" -B "$work/build-$cxx" -G Ninja >"$work/log" 2>&1 ||
     ! cmake --build "$work/build-$cxx" >>"$work/log" 2>&1; then
    echo "FAIL $cxx: the build failed"; sed 's/^/  | /' "$work/log"; failures=$((failures + 1)); continue
  fi
  if grep -qiE "unknown warning option|unrecognized command.line option" "$work/log"; then
    echo "FAIL $cxx does not know a flag it was given:"; grep -iE "unknown warning|unrecognized" "$work/log" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok   $cxx takes every flag"
  fi
done
[ "$tried" -eq 0 ] && exit 77 # nothing to try here
[ "$failures" -eq 0 ]
