#!/usr/bin/env bash
# The README's commands write what they make under build/: run from a checkout,
# they must leave no WAV files, sound folders or pictures in the repository tree.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
failures=0
# Every file or folder a README command is told to write.
while read -r target; do
  case "$target" in
    build/*) echo "ok   $target" ;;
    *) echo "FAIL a README command writes $target outside build/"; failures=$((failures + 1)) ;;
  esac
done < <(grep -oE -- '(--audio-wav|--screenshot) [^ ]+|VELORA_(SOUND|SCREENSHOT)_DIR=[^ ]+' "$root/README.md" |
         sed -E 's/^--[a-z-]+ //; s/^[A-Z_]+=//' | grep -v '^FILE$')
[ "$failures" -eq 0 ]
