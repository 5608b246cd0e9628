#!/usr/bin/env bash
# A no-guess mission played on hints alone, through the real window on a
# virtual X server: "无猜" switched on, the easy preset (10 × 10, 12 mines),
# the first click in the middle, then H and a click on the cell the hint's
# frame marks, again and again, until the board is cleared. No mine may go
# off on the way, and the hero ends the mission alive.
#
# Usage: no_guess.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

NO_GUESS=(877 300)
# The hint's frame colour, and the board's area in window pixels.
HINT_COLOUR="rgb(255,226,60)"
BOARD_AREA=650x646+250+0
BOARD_LEFT=250
# The explosions counter of the status bar (window pixels).
EXPLOSIONS_AREA=60x44+140+536
# Each hint opens a cell or a region; the easy board needs a few dozen.
MOST_HINTS=60

# The centre of the hint's frame in the last screenshot as "x y" (window
# pixels), or nothing when none shows.
hint_centre() {
    local box
    box=$(convert "$LAST_SHOT" -crop "$BOARD_AREA" +repage -fuzz 4% -fill black +opaque "$HINT_COLOUR" \
        -fill white -opaque "$HINT_COLOUR" -format "%@" info:)
    local width height x y
    IFS='x+' read -r width height x y <<<"$box"
    # A frame is about a cell wide (65 pixels); anything else is no frame.
    ((width > 40 && width < 100 && height > 40 && height < 100)) || return 0
    echo "$((BOARD_LEFT + x + width / 2)) $((y + height / 2))"
}

launch_game
wait_for creation
create_hero "无猜兵"
click_at "${NO_GUESS[@]}"
click_at "${EASY_PRESET[@]}"
sleep 0.5
shot "no-guess-on"
click_at "${START[@]}"
wait_for game
crop "$LAST_SHOT" "$EXPLOSIONS_AREA" "$WORK/explosions-before.png"

click_at "$(cell_x 5 5)" "$(cell_y 5 5)"
sleep 0.5
shot "first-click"

hints=0
# The game screen gives way (a fade) once the board is cleared.
while ((hints < MOST_HINTS)); do
    peek
    is_game || break
    xdotool key h
    sleep 0.3
    peek
    is_game || break
    centre=$(hint_centre)
    [[ -n $centre ]] || { shot "no-hint"; fail "H showed no hint on an unfinished board"; }
    hints=$((hints + 1))
    ((hints == 1)) && shot "first-hint"
    read -r x y <<<"$centre"
    xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
    sleep 0.3
    peek
    is_game || break
    crop "$LAST_SHOT" "$EXPLOSIONS_AREA" "$WORK/explosions-after.png"
    same_picture "$WORK/explosions-before.png" "$WORK/explosions-after.png" || {
        shot "exploded"
        fail "a mine went off at the cell hint $hints marked"
    }
done
wait_for end
shot "cleared"
[[ -e Hero.rank ]] && fail "the hero fell on a no-guess board"
say "PASS: a no-guess board cleared on $hints hints, with no mine set off"
