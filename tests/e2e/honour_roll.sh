#!/usr/bin/env bash
# The honour roll in the real game, driven through its window on a virtual X
# server. The roll starts with twenty older records; two heroes then die in
# the game (the first with a Chinese name holding "&" and "<"), a third hero
# opens the honour roll from the title face, the page is dragged up (the
# back button stays), moved by End, Home and the wheel, left with Escape,
# opened again and left with the back button. Every step leaves a
# screenshot; End shows the two new rows at the bottom, Home the page as it
# first showed.
#
# Usage: honour_roll.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- places and looks of this path ----------------------------------------------
FIRST_HERO="张&<三"
SECOND_HERO="Bob"
OLDER_RECORDS=20
# The page above the back button's footer, and the footer with the button.
# The page reaches down to the button's top, which depends on the height of
# its word in the language's face: the footer starts below the lowest one.
PAGE_AREA=1024x580+0+0
FOOTER_AREA=1024x70+0+630
# Rows of the page (window pixels, y down): the first row's top at the start,
# the row pitch, and the name box inside a row. At End the last row stands
# just above the back button.
FIRST_ROW_TOP=160
ROW_PITCH=64
LAST_ROW_TOP_AT_END=539
# "Back" in the Latin face has a lower line box than "返回": the button's top,
# and the last row above it, stand lower.
in_english && LAST_ROW_TOP_AT_END=556
NAME_BOX_WIDTH=110
NAME_BOX_HEIGHT=34
NAME_BOX_X=87
NAME_BOX_BELOW_ROW_TOP=12

name_box() { echo "${NAME_BOX_WIDTH}x${NAME_BOX_HEIGHT}+${NAME_BOX_X}+$(($1 + NAME_BOX_BELOW_ROW_TOP))"; }

# Whether the name box of the row whose top is at $2 in screenshot $1 shows
# the same picture as the one of the row whose top is at $4 in screenshot $3.
same_name() {
    crop "$1" "$(name_box "$2")" "$WORK/name-a.png"
    crop "$3" "$(name_box "$4")" "$WORK/name-b.png"
    same_picture "$WORK/name-a.png" "$WORK/name-b.png"
}

# Whether the page (or the footer) of the last screenshot differs from the
# one in the given screenshot.
area_changed() {
    crop "$1" "$2" "$WORK/area-before.png"
    crop "$LAST_SHOT" "$2" "$WORK/area-after.png"
    ! same_picture "$WORK/area-before.png" "$WORK/area-after.png"
}

# Twenty records written by earlier runs. The first two bear the names the
# new heroes will have, in the order they die: their rows at the top of the
# page are what the two new rows at the bottom must look like.
write_older_records() {
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo "<HeroRank Pnum=\"$OLDER_RECORDS\">"
        local i name
        for ((i = 1; i <= OLDER_RECORDS; i++)); do
            case $i in
                1) name="张&amp;&lt;三" ;;
                2) name=$SECOND_HERO ;;
                *) name="前辈$i" ;;
            esac
            echo "    <PeoPle msNum=\"$((i * 3))\" time=\"$((i * 41))\" missionNum=\"$((1 + i % 4))\" rank=\"0\" point=\"$((i * 17))\">$name</PeoPle>"
        done
        echo "</HeroRank>"
    } >Hero.rank
}

# From the title face: the largest board crammed with mines, cells clicked
# until the hero has fallen, and back to the creation face.
die_in_a_mission() {
    start_crowded_mission
    fall_on_the_board
    wait_for fallen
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
[[ $(grep -c '张&amp;&lt;三' Hero.rank) == 2 ]] || fail "Hero.rank does not hold the first hero's name: $(tail -n 3 Hero.rank)"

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
area_changed "$top_shot" "$PAGE_AREA" || fail "the page did not move with the drag"
area_changed "$top_shot" "$FOOTER_AREA" && fail "the back button moved with the page"

xdotool key End
sleep 0.3
shot "end"
end_shot=$LAST_SHOT
same_name "$end_shot" "$LAST_ROW_TOP_AT_END" "$top_shot" $((FIRST_ROW_TOP + ROW_PITCH)) ||
    fail "End does not show $SECOND_HERO in the last row above the back button"
same_name "$end_shot" $((LAST_ROW_TOP_AT_END - ROW_PITCH)) "$top_shot" "$FIRST_ROW_TOP" ||
    fail "End does not show $FIRST_HERO in the row above the last"
same_name "$end_shot" "$LAST_ROW_TOP_AT_END" "$end_shot" $((LAST_ROW_TOP_AT_END - ROW_PITCH)) &&
    fail "the last two rows show the same name"
xdotool key Home
sleep 0.3
shot "home"
area_changed "$top_shot" "$PAGE_AREA" && fail "Home did not bring the page back to its start"
xdotool mousemove --window "$WINDOW" 600 $((HEIGHT - 1 - 300)) click 5 click 5 click 5
sleep 0.3
shot "wheel-down"
area_changed "$top_shot" "$PAGE_AREA" || fail "the wheel did not move the page"
xdotool key Escape
wait_for title
click_at "${HONOUR_ROLL_BUTTON[@]}"
wait_for honour_roll
click_at "${HONOUR_ROLL_BACK[@]}"
wait_for title
say "PASS: two fallen heroes on the honour roll, dragged, scrolled and back to the title"
