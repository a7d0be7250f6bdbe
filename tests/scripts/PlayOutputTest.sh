#!/usr/bin/env bash
# scripts/play leaves standard output to the game: what installing and building
# print goes to standard error, so `scripts/play --list-scenes | grep forest` works.
# Runs the real script against a stand-in set-up and game in a temporary folder.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/build/release/bin"
cp "$root/scripts/play" "$work/scripts/play"
cat >"$work/scripts/deps.sh" <<'FAKE'
velora_install_deps() { echo "Installing: nothing"; }
velora_build() { echo "[1/2] Building CXX object apps/velora/main.cpp.o"; echo "[2/2] Linking CXX executable bin/velora"; }
FAKE
cat >"$work/build/release/bin/velora" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = "--list-scenes" ] && printf 'drive\nforest\n'
FAKE
chmod +x "$work/scripts/play" "$work/build/release/bin/velora"

out="$("$work/scripts/play" --list-scenes 2>"$work/err")" || { echo "FAIL scripts/play exited $?"; exit 1; }
if [ "$out" != $'drive\nforest' ]; then
  echo "FAIL standard output holds more than the game's:"
  printf '%s\n' "$out" | sed 's/^/  | /'
  exit 1
fi
grep -q "Linking CXX executable" "$work/err" || { echo "FAIL the build's output is lost, not on standard error"; exit 1; }
echo "ok   the build speaks on standard error, the game on standard output"
