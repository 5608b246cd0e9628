#!/usr/bin/env bash
# A 6 × 6 mission played from the keyboard alone, through the real window on
# a virtual X server, to the hero's fall: the cursor shows on the first arrow
# key, F flags the cell next to the first opening (a flag on a safe cell),
# Space opens, H hints away some health, then Space on every closed cell
# until the mines have taken the rest. The board then shows the truth with
# the wrong flag crossed out and the last blow marked, and the end screen
# follows a moment later.
#
# Usage: keyboard.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

SIDE=6
# After the cursor has been to the top row the board stands with that row's
# top edge at the view's top (scene y 692): its origin is then (250, 42).
KEY_BOARD_X=250
KEY_BOARD_Y=42
# The hero's health is more than the few mines of a 6 × 6 board may take;
# each hint costs 0.02 of it.
HINTS=30
# Where the status bar's column ends and the mouse rests, off the board.
POINTER_REST=(100 600)
WHITE="rgb(255,255,255)"
FLAG_RED="rgb(229,83,61)"
CROSS_RED="rgb(122,22,8)"
BLOW_RED="rgb(255,48,36)"

# Window pixels "x y" of a cell's centre once the board stands at its key
# position.
cell_window_point() {
    awk -v r="$1" -v c="$2" -v bx="$KEY_BOARD_X" -v by="$KEY_BOARD_Y" -v h="$HEIGHT" -v n="$SIDE" \
        'BEGIN { s = 650 / n; printf "%d %d\n", bx + (c + 0.5) * s, h - 1 - (by + (n - 1 - r + 0.5) * s) }'
}

# How many pixels of the last screenshot, within the box WxH+X+Y, are
# within `fuzz` of the colour.
pixels_of() {
    convert "$LAST_SHOT" -crop "$1" +repage -fuzz "$3" -fill black +opaque "$2" -fill white -opaque "$2" \
        -format "%[fx:round(mean*w*h)]" info:
}

# A 80-pixel box around a cell's centre.
cell_box() {
    local x y
    read -r x y <<<"$(cell_window_point "$1" "$2")"
    echo "80x80+$((x - 40))+$((y - 40))"
}

BOARD_BOX=650x692+250+0

# Up to the top-left corner, then down and right to the cell.
cursor_to() {
    local moves=(Prior Home) i
    for ((i = 0; i < $1; i++)); do moves+=(Down); done
    for ((i = 0; i < $2; i++)); do moves+=(Right); done
    xdotool key --delay 30 "${moves[@]}"
}

fallen_board_shows() { (($(pixels_of "$BOARD_BOX" "$BLOW_RED" 2%) > 200)); }

launch_game
wait_for creation
create_hero "键盘兵"
click_at "${NO_ITEMS[@]}"
# Rows and columns down to 4, then up by two steps; the mines at their top.
drag_slider "$ROW_SLIDER_Y" 380 300
drag_slider "$COLUMN_SLIDER_Y" 380 300
drag_slider "$ROW_SLIDER_Y" 362 377
drag_slider "$COLUMN_SLIDER_Y" 362 377
drag_slider "$MINE_SLIDER_Y" 398 1000
sleep 0.5
shot "six-by-six"
click_at "${START[@]}"
wait_for game

# Keys go where the pointer is; it rests off the board, where it hides
# nothing.
xdotool mousemove --window "$WINDOW" "${POINTER_REST[0]}" $((HEIGHT - 1 - POINTER_REST[1]))
sleep 0.3
xdotool key Right
sleep 0.4
shot "cursor"
(($(pixels_of "$BOARD_BOX" "$WHITE" 1%) > 1500)) || fail "no cursor on the board after the first arrow key"

# A flag next to where the first opening will be: that cell is safe.
cursor_to 2 3
xdotool key f
sleep 0.4
shot "flagged"
(($(pixels_of "$(cell_box 2 3)" "$FLAG_RED" 4%) > 60)) || fail "F set no flag under the cursor"

xdotool key Left space
sleep 0.6
shot "opened"
for ((i = 0; i < HINTS; i++)); do
    xdotool key h
    sleep 0.05
done
sleep 0.4
shot "hinted"

# Space on every closed cell, row by row, until the board shows the truth.
opened_all=1
for ((row = 0; row < SIDE && opened_all; row++)); do
    for ((column = 0; column < SIDE; column++)); do
        cursor_to "$row" "$column"
        xdotool key space
        sleep 0.4
        peek
        if fallen_board_shows; then
            opened_all=0
            break
        fi
        is_end && fail "the end screen came without the board showing the hero's fall"
    done
done
if ((opened_all)); then
    deadline=$((SECONDS + STEP_TIMEOUT_SEC))
    until fallen_board_shows; do
        ((SECONDS < deadline)) || {
            shot "still-standing"
            fail "the hero did not fall"
        }
        sleep 0.3
        peek
    done
fi
shot "fallen"
say "the hero fell; the board shows the last blow"
(($(pixels_of "$(cell_box 2 3)" "$CROSS_RED" 6%) > 60)) || fail "the flag on the safe cell is not crossed out"
is_end && fail "the end screen came at once, not after the board was shown"

wait_for end
[[ -e Hero.rank ]] || fail "the fallen hero is not on the honour roll"
say "PASS: a 6 × 6 mission played from the keyboard to the hero's fall"
