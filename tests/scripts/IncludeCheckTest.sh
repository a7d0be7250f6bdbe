#!/usr/bin/env bash
# scripts/check-includes passes this tree, fails a copy of it with one include
# planted that points up or sideways (and names the planted line), passes one
# that points down, and prints the floors exactly as the README states them.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  sed 's/^/  | /' "$work/out"
  failures=$((failures + 1))
}

mkdir "$work/tree"
cp -r "$root/engine" "$root/src" "$root/content" "$root/apps" "$root/scripts" "$work/tree/"

if "$root/scripts/check-includes" "$work/tree" >"$work/out" 2>&1; then echo "ok   the tree as it is"; else fail "the tree as it is"; fi

# plant NAME WANTED(pass|fail) FILE LINE: adds LINE as a new header FILE of the copy.
plant() {
  local name="$1" wanted="$2" file="$work/tree/$3" line="$4" status=0
  mkdir -p "$(dirname "$file")"
  printf '#pragma once\n%s\n' "$line" >"$file"
  "$root/scripts/check-includes" "$work/tree" >"$work/out" 2>&1 || status=$?
  rm -f "$file"
  if [ "$wanted" = pass ] && [ "$status" -eq 0 ]; then
    echo "ok   $name"
  elif [ "$wanted" = fail ] && [ "$status" -eq 1 ] && grep -q "^$3:2: " "$work/out"; then
    echo "ok   $name"
  else
    fail "$name: wanted it to $wanted (exit $status, naming $3:2)"
  fi
}

plant "the engine includes the game" fail engine/core/Planted.h '#include "car/CarController.h"'
plant "an engine folder includes one above" fail engine/core/Planted.h '#include "engine/ui/Canvas.h"'
plant "platform builds rendering (the old composition root)" fail engine/platform/Planted.h '#include "engine/render/Rendering.h"'
plant "the inventory includes the run" fail src/inventory/Planted.h '#include "game/RunSummarizer.h"'
plant "the car reads the run's state" fail src/car/Planted.h '#include "game/GameStateController.h"'
plant "two folders of one floor" fail src/road/Planted.h '#include "inventory/PlayerInventory.h"'
plant "the game includes the content" fail src/game/Planted.h '#include "content/common/GameLayers.h"'
plant "content's road includes its cars" fail content/road/Planted.h '#include "content/cars/Ae86.h"'
plant "a content folder includes the content's own files" fail content/cars/Planted.h '#include "content/Content.h"'
plant "around the floors with .." fail src/car/Planted.h '#include "../game/GameController.h"'
plant "the game calls SDL" fail src/car/Planted.h '#include <SDL.h>'
plant "JSON outside the content" fail src/inventory/Planted.h '#include <nlohmann/json.hpp>'
plant "a folder the table does not know" fail src/newfolder/Planted.h '#include "Utils/TextUtil.h"'
plant "the run includes the car" pass src/game/Planted.h '#include "car/CarController.h"'
plant "the content includes the game and the engine" pass content/road/Planted.h '#include "road/RoadGenerator.h"'
plant "the engine's own files include any engine folder" pass engine/Planted.h '#include "engine/ui/Canvas.h"'

# The README's layout section shows the floors in the words of --describe.
"$root/scripts/check-includes" --describe "$root" >"$work/floors"
missing=0
while IFS= read -r line; do
  grep -qxF "    $line" "$root/README.md" || { echo "  | not in the README: $line"; missing=1; }
done <"$work/floors"
cp "$work/floors" "$work/out"
if [ "$missing" -eq 0 ]; then echo "ok   the README shows the table's floors"; else fail "the README shows the table's floors"; fi

[ "$failures" -eq 0 ]
