#!/usr/bin/env bash
# The records in the real game, driven through its window on a virtual X
# server: a hero clears the smallest preset (6 × 6) twice, dawdling before
# the first clicks of the first mission, so that the second clear is the
# faster one and its end screen says "新纪录！" where the first said
# nothing. From that end screen 战绩 opens the records; their chart holds
# the two clears. 返回 goes back to the end screen, replay to the title, and
# the title's own 战绩 button opens the records again.
#
# Usage: records.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- places and looks of this path ----------------------------------------------
SMALLEST_PRESET=(292 245) # "弱智": 6 × 6, 1 mine
ROWS=6
COLUMNS=6
CELL=108 # 40 units scaled by 650 / (40 × 6), cut to whole pixels
# The time the first mission waits before its first click.
DAWDLE_SEC=4
# The band of the end screen's new-record line (window pixels, y down).
NEW_RECORD_BAND=700x30+162+626
# 战绩 at the bottom right of the end screen, and the title face's, above
# the honour roll's button.
END_STATS=(965 30)
TITLE_STATS=(941 203)
STATS_BACK=(362 28)
# The records' chart: its frame's band (window pixels, y down).
CHART_AREA=1000x210+12+412

# Black all over the band of the last screenshot.
band_is_black() {
    crop "$LAST_SHOT" "$1" "$WORK/band.png"
    [[ $(convert "$WORK/band.png" -format '%[fx:maxima]' info:) == 0 ]]
}

# The records' title on black, no health bar and no replay button.
is_stats() { near 20 680 0,0,0 && ! is_game && ! is_end && ! is_title; }

# Clicks one closed cell a round until the end screen shows: a click more
# after the clear could land on the end screen's replay button. (The light
# cells of so large a board would pass the replay button's test that the
# ten-by-ten play of lib.sh reads.)
play_small_mission() {
    local cells
    mapfile -t cells < <(cell_centres)
    local round index colours
    for ((round = 0; round < ROWS * COLUMNS; round++)); do
        peek
        is_end && return 0
        if is_game; then
            mapfile -t colours < <(colours_at "${cells[@]}")
            for ((index = 0; index < ROWS * COLUMNS; index++)); do
                close_to "${colours[index]}" "$CLOSED_CELL" || continue
                click_at "${cells[2 * index]}" "${cells[2 * index + 1]}"
                break
            done
        fi
        sleep 0.3
    done
    shot "mission-stuck"
    fail "the mission did not end"
}

clear_smallest_mission() {
    click_at "${SMALLEST_PRESET[@]}"
    sleep 0.5
    click_at "${START[@]}"
    wait_for game
    sleep "$1"
    play_small_mission
    wait_for end
}

cleared_lines() { grep -c ' 6x6 mines=1 .* cleared ' Hero.stats || true; }

# --- the path -------------------------------------------------------------------
launch_game
wait_for creation
create_hero "Ada"

clear_smallest_mission "$DAWDLE_SEC"
[[ $(cleared_lines) == 1 ]] || fail "Hero.stats does not hold the first clear: $(cat Hero.stats 2>/dev/null)"
band_is_black "$NEW_RECORD_BAND" || fail "the first clear of a board shows a new record"
click_at "${REPLAY[@]}"
wait_for title

clear_smallest_mission 0
[[ $(cleared_lines) == 2 ]] || fail "Hero.stats does not hold the second clear: $(cat Hero.stats)"
sleep 2.5
shot "new-record"
band_is_black "$NEW_RECORD_BAND" && fail "the faster clear shows no new record: $(cat Hero.stats)"

click_at "${END_STATS[@]}"
wait_for stats
band_is_black "$CHART_AREA" && fail "the records show no chart"
click_at "${STATS_BACK[@]}"
wait_for end
click_at "${REPLAY[@]}"
wait_for title
click_at "${TITLE_STATS[@]}"
wait_for stats
xdotool key Escape
wait_for title
say "PASS: two clears of 6 × 6, the faster one a new record, both on the records' chart"
