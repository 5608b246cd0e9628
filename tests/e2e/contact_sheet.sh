#!/usr/bin/env bash
# One picture of the whole end-to-end run for review: every step screenshot
# the other scripts left in their folders (<e2e build folder>/<script>/
# NN-step.png), the screens path first, then the others by name, each
# labelled with its script and step. Runs after the other end-to-end tests.
# It fails when the screens path left no picture of one of the game's
# screens, the keyboard path none of its cursor, its flag and the fallen
# hero's board, or the records path none of its new record and its chart;
# the sheet is written all the same, from whatever is there.
#
# Usage: contact_sheet.sh <e2e build folder> <output png>
set -euo pipefail

for tool in montage convert fc-match; do
    if ! command -v "$tool" >/dev/null; then
        echo "contact_sheet: SKIPPED: $tool is not installed (tools/install-deps installs it)"
        exit 77
    fi
done

ROOT=$(realpath "$1")
OUTPUT=$2
THUMBS=$ROOT/contact_sheet
THUMB_SIZE=256x175
COLUMNS=6

# What the screens path must have shown, by step name.
SCREENS=(splash creation title results help honour_roll sparse-setup game banner menu cleared-end crowded-setup flags-set
    explosion lost-end)
# What the keyboard path must have shown.
KEYBOARD=(cursor flagged fallen)
# What the records path must have shown.
RECORDS=(new-record stats)

rm -rf "$THUMBS"
mkdir -p "$THUMBS"

folders=()
[[ -d $ROOT/screens ]] && folders+=("$ROOT/screens")
for folder in "$ROOT"/*/; do
    folder=${folder%/}
    case $(basename "$folder") in
        screens | contact_sheet | CMakeFiles) ;;
        *) folders+=("$folder") ;;
    esac
done

args=()
for folder in "${folders[@]}"; do
    script=$(basename "$folder")
    for picture in "$folder"/[0-9][0-9]-*.png; do
        [[ -e $picture ]] || continue
        step=$(basename "$picture" .png)
        convert "$picture" -thumbnail "$THUMB_SIZE" "$THUMBS/$script-$step.png"
        args+=(-label "$script/$step" "$THUMBS/$script-$step.png")
    done
done
((${#args[@]} > 0)) || {
    echo "contact_sheet: no screenshots under $ROOT; run the other end-to-end tests first" >&2
    exit 1
}

# ImageMagick's own default face may be missing; fontconfig names one that is there.
montage -font "$(fc-match -f '%{file}' sans)" -background '#2e3340' -fill white -pointsize 13 \
    -tile "${COLUMNS}x" -geometry "$THUMB_SIZE+6+6" -depth 8 \
    "${args[@]}" "$OUTPUT"
echo "contact_sheet: $((${#args[@]} / 3)) screenshots in $OUTPUT"

missing=()
for screen in "${SCREENS[@]}"; do
    compgen -G "$ROOT/screens/[0-9][0-9]-$screen.png" >/dev/null || missing+=("$screen")
done
for step in "${KEYBOARD[@]}"; do
    compgen -G "$ROOT/keyboard/[0-9][0-9]-$step.png" >/dev/null || missing+=("keyboard/$step")
done
for step in "${RECORDS[@]}"; do
    compgen -G "$ROOT/records/[0-9][0-9]-$step.png" >/dev/null || missing+=("records/$step")
done
if ((${#missing[@]} > 0)); then
    echo "contact_sheet: FAIL: no screenshot of: ${missing[*]}" >&2
    exit 1
fi
