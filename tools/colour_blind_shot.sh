#!/usr/bin/env bash
# The screenshot of the colour-blind mode in docs/images: a game under way with blocks of all six
# colours, the mode switched on in the pause panel, and a piece held over the board with its drop
# hint: tools/colour_blind_shot.sh [OUT] [BUILD] (OUT defaults to docs/images/colour-blind.png,
# BUILD to build/dev).
set -euo pipefail
root=$(dirname "$(realpath "$0")")/..
out=$(realpath -m "${1:-$root/docs/images/colour-blind.png}")
build=$(realpath "${2:-$root/build/dev}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The board, rows from the top: '.' empty, a digit a block of that colour.
rows=("........" "........" "...4...." "..44..1." "0...3.11" "00..33.2" "05.3..22" "5521..40")
board=() colours=()
for x in 0 1 2 3 4 5 6 7; do
  for y in 0 1 2 3 4 5 6 7; do
    cell=${rows[$y]:$x:1}
    if [ "$cell" = . ]; then board+=(0) colours+=(0); else board+=(1) colours+=("$cell"); fi
  done
done
list() { local IFS=,; echo "[$*]"; }
"$root/tools/seed_record.py" "$work/data" IsNotToturial=true bestScore=860 currentScore=412 \
  "board=$(list "${board[@]}")" "boardColor=$(list "${colours[@]}")" \
  "startIds=[1,9,3]" "startBlockColor=[3,4,0]" "startBlockVisible=[1,1,1]"
cat > "$work/shot.txt" <<SCRIPT
frames 240
click ShowPauseMenu
frames 20
click ButtonColourBlind
frames 20
click ButtonContinue
frames 10
press -3.05 -5.2
frames 2
move 1.1 -0.85
frames 10
screenshot $out
release
frames 2
SCRIPT
"$build/tessaro" --headless --size 720x1280 --seed 7 --ads silent --data-dir "$work/data" \
  --script "$work/shot.txt"
echo "wrote $out"
