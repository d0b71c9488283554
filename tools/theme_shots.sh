#!/usr/bin/env bash
# Screenshots of the play screen in each of the five themes and of the open theme chooser, at a
# phone's 720 x 1280 and a tall 1080 x 2400: tools/theme_shots.sh OUT [BUILD]
# (BUILD defaults to build/dev). A record whose best score opens every theme is seeded first.
set -euo pipefail
out=$(realpath -m "$1")
build=$(realpath "${2:-$(dirname "$0")/../build/dev}")
tools=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
buttons=(SetTheme0 SetTheme1 SetTheme2 SetTheme3 SetThemeAds4)
names=(night ocean candy neon wood)
for size in 720x1280 1080x2400; do
  script="$work/$size.txt"
  {
    echo "frames 240"
    echo "drag 0 1 6"
    echo "drag 1 4 6"
    echo "drag 2 6 2"
    echo "click ChooseTheme"
    echo "frames 20"
    echo "screenshot $out/chooser-$size.png"
    for i in "${!buttons[@]}"; do
      [ "$i" -gt 0 ] && { echo "click ChooseTheme"; echo "frames 20"; }
      echo "click ${buttons[$i]}"
      echo "click ButtonOkTheme"
      echo "frames 40"
      echo "screenshot $out/${names[$i]}-$size.png"
    done
  } > "$script"
  rm -rf "$work/data"
  "$tools/seed_record.py" "$work/data" bestScore=2000 IsNotToturial=true
  "$build/tessaro" --headless --size "$size" --seed 5 --data-dir "$work/data" --script "$script"
done
