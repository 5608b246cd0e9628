#!/usr/bin/env bash
# The honour roll in the real game, driven through its window on a virtual X
# server. The roll starts with twenty older records; two heroes then die in
# the game (the first with a Chinese name holding "&" and "<"), a third hero
# opens the honour roll from the title face, the page is dragged up to show
# the two new rows at the bottom, moved by the wheel and the keys, and the
# back button leads to the title face again. Every step leaves a screenshot.
#
# Usage: honour_roll.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- places and looks of this path ----------------------------------------------
FIRST_HERO="张&<三"
SECOND_HERO="Bob"
OLDER_RECORDS=20
MINE_SLIDER_Y=195
MINE_SLIDER_THUMB_X=380 # at the starting 5 %
MINE_SLIDER_BEYOND_END_X=720
HONOUR_ROLL_BUTTON=(941 165)
BACK_BUTTON=(512 58)
# The row list hangs from y 550; the first row's plate, right of the name.
FIRST_ROW=(100 525)
ROW_PLATE=44,60,100
# The page's gold title band is drawn by the row image itself nowhere: the
# title is white text on black.
is_honour_roll() { near "${FIRST_ROW[@]}" "$ROW_PLATE" && near 20 680 0,0,0; }
is_honour_roll_moved() { near 20 680 0,0,0 && ! near "${FIRST_ROW[@]}" "$ROW_PLATE"; }

# The 6 × 6 board the title face starts with, shown 650 units wide.
ROWS=6
COLUMNS=6
CELL=108

# Twenty records written by earlier runs.
write_older_records() {
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo "<HeroRank Pnum=\"$OLDER_RECORDS\">"
        local i
        for ((i = 1; i <= OLDER_RECORDS; i++)); do
            echo "    <PeoPle msNum=\"$((i * 3))\" time=\"$((i * 41))\" missionNum=\"$((1 + i % 4))\" rank=\"0\" point=\"$((i * 17))\">前辈$i</PeoPle>"
        done
        echo "</HeroRank>"
    } >Hero.rank
}

# From the title face: the mine slider pulled to its end, start, and cells
# clicked until the hero has fallen and the mission-end screen shows.
die_in_a_mission() {
    xdotool mousemove --window "$WINDOW" "$MINE_SLIDER_THUMB_X" $((HEIGHT - 1 - MINE_SLIDER_Y)) mousedown 1 \
        mousemove --window "$WINDOW" 560 $((HEIGHT - 1 - MINE_SLIDER_Y)) \
        mousemove --window "$WINDOW" "$MINE_SLIDER_BEYOND_END_X" $((HEIGHT - 1 - MINE_SLIDER_Y)) mouseup 1
    sleep 0.5
    shot "mines-at-most"
    click_at "${START[@]}"
    wait_for game
    play_mission
    wait_for end
    click_at "${REPLAY[@]}"
    wait_for creation
}

records_in_roll() { grep -c '<PeoPle' Hero.rank; }

# --- the path -------------------------------------------------------------------
write_older_records
launch_game
wait_for creation

create_hero "$FIRST_HERO"
die_in_a_mission
[[ $(records_in_roll) == $((OLDER_RECORDS + 1)) ]] || fail "the first hero's death was not recorded"
grep -q '张&amp;&lt;三' Hero.rank || fail "Hero.rank does not hold the first hero's name: $(tail -n 3 Hero.rank)"

create_hero "$SECOND_HERO"
die_in_a_mission
[[ $(records_in_roll) == $((OLDER_RECORDS + 2)) ]] || fail "the second hero's death was not recorded"

create_hero "Eve"
click_at "${HONOUR_ROLL_BUTTON[@]}"
wait_for honour_roll
top_shot=$LAST_SHOT

# A slow drag up with the left button: the page follows, the back button
# stays, and the two new rows come up above it.
xdotool mousemove --window "$WINDOW" 600 $((HEIGHT - 1 - 120)) mousedown 1
for y in 220 320 420 520 620 690; do
    xdotool mousemove --window "$WINDOW" 600 $((HEIGHT - 1 - y))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
shot "dragged-up"
is_honour_roll_moved || fail "the page did not move with the drag"
same_picture "$top_shot" "$LAST_SHOT" && fail "the drag changed nothing"
crop "$top_shot" 160x70+432+612 "$WORK/back-before.png"
crop "$LAST_SHOT" 160x70+432+612 "$WORK/back-after.png"
same_picture "$WORK/back-before.png" "$WORK/back-after.png" || fail "the back button moved with the page"

xdotool key End
sleep 0.3
shot "end"
xdotool key Home
sleep 0.3
shot "home"
is_honour_roll || fail "Home did not bring the page back to its start"
xdotool mousemove --window "$WINDOW" 600 $((HEIGHT - 1 - 300)) click 5 click 5 click 5
sleep 0.3
shot "wheel-down"
is_honour_roll_moved || fail "the wheel did not move the page"

click_at "${BACK_BUTTON[@]}"
wait_for title
say "PASS: two fallen heroes on the honour roll, dragged, scrolled and back to the title"
