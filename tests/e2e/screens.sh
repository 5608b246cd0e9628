#!/usr/bin/env bash
# Every screen of the game once, through the real window on a virtual X
# server, each kept as a screenshot named after it for the contact sheet:
# the splash, hero creation, the title face with its results folded in and
# out, help, the honour roll, the game screen with its controls banner and
# its menu, a cleared mission's end, then on a board crammed with mines the
# flags set far from the first click, an explosion's flash over closed
# cells, and the lost mission's end once its flags have landed.
#
# Usage: screens.sh <zandorel executable> <work directory>
# The work directory is emptied; it keeps a screenshot of every step.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- places and signs of the screens on this path -----------------------------
# "Controls", wider than "操作", stands further right, clear of the board.
CONTROLS_BUTTON=(944 642)
in_english && CONTROLS_BUTTON=(957 642)
# The first row's plate, and the black between the title and the headers.
# The gold strip at the left end of the slid-in controls banner, below its
# caption.
is_banner() { near 287 590 245,184,61; }

# Drags the mine-ratio slider's thumb (at the easy preset's 12 %) to x.
drag_mine_slider_to() {
    drag_slider "$MINE_SLIDER_Y" 398 "$1"
    sleep 0.5
}

# Three records of earlier runs, so that the honour roll has rows to show.
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<HeroRank Pnum="3">'
    echo '    <PeoPle msNum="12" time="340" missionNum="3" rank="0" point="96">前辈</PeoPle>'
    echo '    <PeoPle msNum="40" time="1210" missionNum="6" rank="0" point="520">Ada</PeoPle>'
    echo '    <PeoPle msNum="3" time="75" missionNum="1" rank="0" point="24">老兵</PeoPle>'
    echo '</HeroRank>'
} >"$WORK/Hero.rank"

# --- the path -------------------------------------------------------------------
launch_game
wait_for splash
wait_for creation
create_hero "Ada"
look_at_results "results"

click_at "${TITLE_HELP[@]}"
wait_for help
xdotool key --window "$WINDOW" Escape
wait_for title

click_at "${HONOUR_ROLL_BUTTON[@]}"
wait_for honour_roll
click_at "${HONOUR_ROLL_BACK[@]}"
wait_for title

# The easy preset's 10 × 10 with the mine ratio at its bottom: one mine,
# so the mission is always cleared, whatever is stepped on.
click_at "${EASY_PRESET[@]}"
sleep 0.3
drag_mine_slider_to 100
shot "sparse-setup"
click_at "${START[@]}"
wait_for game
click_at "${CONTROLS_BUTTON[@]}"
wait_for banner
click_at "${CONTROLS_BUTTON[@]}"
sleep 0.5
click_at "${MENU_BUTTON[@]}"
wait_for menu
click_at "${MENU_BACK[@]}"
wait_for game

play_mission
wait_for end
sleep 2
shot "cleared-end"
click_at "${REPLAY[@]}"
wait_for title

# 10 × 10 with the mine ratio at its top: past the first click's corner
# nearly every cell is a mine, one explosion's chain takes the hero's whole
# health, and flags set in the far corner are not reached before.
click_at "${EASY_PRESET[@]}"
sleep 0.3
drag_mine_slider_to 1000
shot "crowded-setup"
click_at "${START[@]}"
wait_for game
click_at "$(cell_x 0 0)" "$(cell_y 0 0)"
sleep 0.5
for cell in "9 9" "9 8" "8 9" "9 7" "7 9" "8 8" "9 6" "6 9"; do
    read -r row column <<<"$cell"
    click_at "$(cell_x "$row" "$column")" "$(cell_y "$row" "$column")" 3
    sleep 0.1
done
sleep 0.3
shot "flags-set"

# Around the opened corner until a mine goes off; the picture is taken while
# its flash is in the air, and kept under that name once the health bar has
# shrunk.
peek
full=$(health_length)
exploded=""
for cell in "2 2" "2 1" "1 2" "2 0" "0 2" "3 3"; do
    read -r row column <<<"$cell"
    click_at "$(cell_x "$row" "$column")" "$(cell_y "$row" "$column")"
    sleep 0.05
    shot "stepped-on"
    stepped_on=$LAST_SHOT
    sleep 0.5
    peek
    if (($(health_length) < full)); then
        exploded="$row $column"
        mv "$stepped_on" "${stepped_on%-stepped-on.png}-explosion.png"
        break
    fi
done
[[ -n $exploded ]] || fail "no mine went off around the opened corner"
say "a mine went off at $exploded"

wait_for end
sleep 3.5
shot "lost-end"
say "PASS: every screen shown and kept"
