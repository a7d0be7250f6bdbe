#!/usr/bin/env bash
# cmake --install into a temporary prefix; the installed game plays a stage from
# another folder, and its desktop entry passes desktop-file-validate.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/velora"
test -f "$work/prefix/share/icons/hicolor/scalable/apps/velora.svg"
entry="$work/prefix/share/applications/velora.desktop"
desktop-file-validate "$entry"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
out="$("$work/prefix/bin/velora" --headless --stage forest --autopilot --seconds 10 --data-dir "$work/data")"
echo "$out"
grep -q '"stage":"forest"' <<<"$out"
