#!/usr/bin/env bash
# The game menu and help through the real window, as a player would use
# them: a mission is paused from its menu button and resumed unchanged,
# Escape opens and closes the menu, restart gives a fresh board of the same
# size, help is paged through all six pages from the menu and closes back
# onto it, the title button leaves for the title face, and help opened from
# the title face closes with Escape.
#
# Usage: game_menu.sh <zandorel executable> <work directory>
# The work directory is emptied; it keeps a screenshot of every step.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- places and signs of the menu and of help ---------------------------------
MENU_RESTART=(819 508)
MENU_HELP=(819 433)
MENU_TITLE=(819 358)

# The board's picture without the status bar, the clock and the banner.
BOARD_AREA=650x640+250+5
board_picture() { crop "$LAST_SHOT" "$BOARD_AREA" "$WORK/$1.png"; }

all_cells_closed() {
    local row column points=()
    for ((row = 0; row < ROWS; row++)); do
        for ((column = 0; column < COLUMNS; column++)); do
            points+=("$(cell_x "$row" "$column")" "$(cell_y "$row" "$column")")
        done
    done
    local colour
    while read -r colour; do
        close_to "$colour" "$CLOSED_CELL" || return 1
    done < <(colours_at "${points[@]}")
}

# --- the path ---------------------------------------------------------------------
launch_game
wait_for creation
create_hero "Bo"
click_at "${NO_ITEMS[@]}"
click_at "${EASY_PRESET[@]}"
sleep 0.5
click_at "${START[@]}"
wait_for game

# Mid-mission: the first click opens a region.
click_at "$(cell_x 5 5)" "$(cell_y 5 5)"
sleep 0.8
shot "mission"
all_cells_closed && fail "the first click opened nothing"
board_picture board-before

click_at "${MENU_BUTTON[@]}"
wait_for menu
sleep 1.5
click_at "${MENU_BACK[@]}"
wait_for game
board_picture board-after-back
same_picture "$WORK/board-before.png" "$WORK/board-after-back.png" ||
    fail "the board changed while the menu was shown"
say "back: the mission is as it was left"

xdotool key Escape
wait_for menu
xdotool key Escape
wait_for game
say "Escape opens the menu and goes back"

click_at "${MENU_BUTTON[@]}"
wait_for menu
click_at "${MENU_RESTART[@]}"
wait_for game
sleep 0.5
peek
all_cells_closed || fail "the restarted mission's board is not fresh"
shot "restarted"
say "restart: a fresh 10 x 10 board"

click_at "${MENU_BUTTON[@]}"
wait_for menu
click_at "${MENU_HELP[@]}"
wait_for help
page_through_help
wait_for menu
say "help: six pages, then the menu again"

click_at "${MENU_TITLE[@]}"
wait_for title
sleep 0.5
click_at "${TITLE_HELP[@]}"
wait_for help
xdotool key Escape
wait_for title
say "PASS: menu, back, Escape, restart, help and title all behave"
