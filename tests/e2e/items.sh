#!/usr/bin/env bash
# Plays for items through the real window on a virtual X server: a 4 × 4
# board crammed with mines (where every opened cell draws for an item), the
# first click's finds gliding into the bag, an item hovered (its name and
# description) and clicked (its three buttons), a healing item used after an
# explosion (the health bar grows, the slot empties), and the items left
# carried into the next mission.
#
# Usage: items.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

SLIDER_LEFT_X=370
SLIDER_RIGHT_X=660

# The 4 × 4 board: 650 / 4 = 162.5 units a cell from (250, 55).
SIDE=4
cell_x() { echo $((250 + $2 * 1625 / 10 + 81)); }
cell_y() { echo $((55 + (SIDE - 1 - $1) * 1625 / 10 + 81)); }

# Slot centres of the bag, in scene points: "x y" each.
SLOTS=("64 428" "122 428" "182 428" "64 366" "122 366" "182 366")
slot_colour() { colours_at ${SLOTS[$1]}; }
rgb_of() { echo "$((16#${1:0:2})),$((16#${1:2:2})),$((16#${1:4:2}))"; }
slot_empty() { close_to "$(slot_colour "$1")" "$(rgb_of "$EMPTY_SLOT")"; }

# The pointer comes to rest on the cell before the click: the board takes a
# release where the pointer last moved to, and would ignore one whose move
# it missed while the pointer was over the bag.
step_on() {
    xdotool mousemove --window "$WINDOW" "$(cell_x "$1" "$2")" $((HEIGHT - 1 - $(cell_y "$1" "$2")))
    sleep 0.2
    xdotool click 1
    sleep 0.2
}

# The health bar's length once chain explosions have stopped taking health.
settled_health() {
    local last=-1 now
    for _ in $(seq 15); do
        sleep 1.5
        peek
        now=$(health_length)
        ((now == last)) && break
        last=$now
    done
    echo "$now"
}

closed_cells() {
    local row column points=()
    for ((row = 0; row < SIDE; row++)); do
        for ((column = 0; column < SIDE; column++)); do points+=("$(cell_x $row $column)" "$(cell_y $row $column)"); done
    done
    local index=0 colour
    while read -r colour; do
        close_to "$colour" "$CLOSED_CELL" && echo "$((index / SIDE)) $((index % SIDE))"
        index=$((index + 1))
    done < <(colours_at "${points[@]}")
}

launch_game
wait_for creation
create_hero "Ada"
drag_slider "$MINE_SLIDER_Y" "$SLIDER_LEFT_X" 1000
drag_slider "$ROW_SLIDER_Y" "$SLIDER_RIGHT_X" 5
drag_slider "$COLUMN_SLIDER_Y" "$SLIDER_RIGHT_X" 5
sleep 0.5
shot "crowded-board-set"
click_at "${START[@]}"
wait_for game
EMPTY_SLOT=$(slot_colour 0)

# The first click opens the corner's safe block (a middle cell's block
# would leave no safe cell outside it); each opened cell draws for an item.
click_at "$(cell_x 0 0)" "$(cell_y 0 0)"
sleep 0.3
shot "items-found"
sleep 2.5
shot "items-in-bag"
# The mines are scattered at random: the corner's block, or a later safe
# step, may open the last safe cell and clear the mission before the bag can
# be looked at. The items then still go into the next mission, which is
# checked below; what the cleared board could not show is said, not failed.
mission_over() { peek; ! is_game; }

found=0
if mission_over; then
    say "the first click cleared the board: the bag is checked in the next mission"
else
    # Each entry of the catalogue may miss its own roll, so a find is not
    # certain: the corner's cells give at least one all but always.
    for slot in 0 1 2 3 4 5; do slot_empty $slot || found=$((found + 1)); done
    ((found > 0)) || fail "the bag is empty after the first click"
    slot_empty 0 && fail "the first item is not in the first slot"
    say "$found items found and in the bag"

    # Hovering shows the item's name and description above it.
    crop "$LAST_SHOT" 230x120+0+120 "$WORK/labels-before.png"
    xdotool mousemove --window "$WINDOW" 64 $((HEIGHT - 1 - 428))
    sleep 0.4
    shot "item-hovered"
    crop "$LAST_SHOT" 230x120+0+120 "$WORK/labels-hovered.png"
    same_picture "$WORK/labels-before.png" "$WORK/labels-hovered.png" && fail "hovering an item showed no labels"
    say "the hovered item shows its labels"
    # Off the bag again: the labels' plate covers the health bar that tells
    # the game screen from the end screen.
    xdotool mousemove --window "$WINDOW" 960 $((HEIGHT - 1 - 300))
    sleep 0.3
fi

# A mine costs health, so that a healing item shows: closed cells are
# stepped on until one was a mine.
mission_over || full=$(health_length)
before=${full:-0}
for attempt in $(seq $((SIDE * SIDE))); do
    mission_over && break
    mapfile -t closed < <(closed_cells)
    ((${#closed[@]} > 0)) || break
    read -r row column <<<"${closed[0]}"
    step_on "$row" "$column"
    before=$(settled_health)
    mission_over && break
    ((before < full)) && break
done
if mission_over; then
    say "the board was cleared before a mine went off: the heal is not checked this run"
    found=0
else
    ((before < full)) || fail "no mine went off"
    shot "after-explosion"
fi

# At the slot's centre the drink's can is red, the ration's wrapper olive and
# the mine guard green.
heal_slot=""
((found == 0)) || for slot in 0 1 2 3 4 5; do
    colour=$(slot_colour $slot)
    if close_to "$colour" 211,38,26 || close_to "$colour" 103,114,65; then
        heal_slot=$slot
        break
    fi
done
if ((found == 0)); then
    :
elif [[ -z $heal_slot ]]; then
    say "no healing item among the finds (all mine guards): the heal is not checked this run"
elif ((found < 2)); then
    say "a single item was found; it is kept for the next mission and the heal is not checked this run"
else
    read -r x y <<<"${SLOTS[$heal_slot]}"
    xdotool mousemove --window "$WINDOW" "$x" $((HEIGHT - 1 - y))
    sleep 0.2
    xdotool click 1
    sleep 0.4
    shot "item-panel"
    # The use button lies 35 units right of the item's centre, 10 below its bottom.
    click_at $((x + 35)) $((y - 30))
    sleep 1
    peek
    after=$(health_length)
    shot "item-used"
    ((after > before)) || fail "using the item in slot $((heal_slot + 1)) did not raise health ($before -> $after)"
    slot_empty "$heal_slot" || fail "the used item's slot is not empty"
    say "the item in slot $((heal_slot + 1)) healed ($before -> $after) and left its slot"
fi

# Step on the rest until the mission ends (the crowded board has few safe cells).
for round in $(seq 20); do
    peek
    is_end && break
    mapfile -t closed < <(closed_cells)
    for cell in "${closed[@]}"; do
        read -r row column <<<"$cell"
        step_on "$row" "$column"
    done
    sleep 1.5
done
wait_for end
click_at "${REPLAY[@]}"
wait_for title_or_creation
is_title || fail "the hero died on the crowded board; the carried items cannot be checked"
click_at "${START[@]}"
wait_for game
sleep 2.5
shot "next-mission-bag"
slot_empty 0 && fail "the next mission's bag is empty"
say "PASS: items found, shown, used, and carried into the next mission"
