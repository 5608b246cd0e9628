#!/usr/bin/env bash
# The living hero is kept across quits, through the real window on a virtual
# X server.
#
# First two moves on the easy board, the window closed as a window
# manager's close button does, the game started again in the same folder and
# the hero continued: the board looks exactly as it did and the clock goes
# on; a SIGHUP then keeps the mission as it went on. Then ten runs each
# ended by kill -9 at a random moment of play (some of them deaths on a
# crowded board): after every kill "Hero.save" is one of the
# files the game wrote (the game copies each one it writes to a journal
# folder first), no file is ever set aside as broken, and a hero is either
# kept or on the honour roll, never both and never neither.
#
# Usage: kept_hero.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

CLOSE_WINDOW=$(dirname "${BASH_SOURCE[0]}")/close_window.py
BOARD_AREA=650x650+250+0
CLOCK_AREA=60x44+140+400
KILLS=10
MENU_TITLE=(819 358)
RANDOM=2612 # the kill moments, the same in every run

JOURNAL=$WORK/journal
mkdir -p "$JOURNAL"
export ZANDOREL_SAVE_JOURNAL=$JOURNAL

roll_count() {
    [[ -f Hero.rank ]] || {
        echo 0
        return
    }
    grep -o 'Pnum="[0-9]*"' Hero.rank | grep -o '[0-9]*' || echo 0
}

# "Hero.save", when there is one, byte for byte one of the journal's files.
save_was_written() {
    [[ -f Hero.save ]] || return 0
    local written
    for written in "$JOURNAL"/*; do
        cmp -s Hero.save "$written" && return 0
    done
    return 1
}

# A continued mission's chain can fell the hero at once.
is_continued() { is_title || is_game || is_fallen; }
is_menu_or_end() { is_menu || is_fallen; }

# --- closing the window ---------------------------------------------------------
launch_game
wait_for creation
create_hero "守雷人"
click_at "${EASY_PRESET[@]}"
sleep 0.5
click_at "${START[@]}"
wait_for game
crop "$LAST_SHOT" "$CLOCK_AREA" "$WORK/clock-at-start.png"
# The first click is safe and opens a region; the flag goes on the far
# corner unless that region reached it. (A mine's blast would still be
# fading when the picture is taken.)
click_at "$(cell_x 0 0)" "$(cell_y 0 0)"
sleep 0.3
click_at "$(cell_x 9 9)" "$(cell_y 9 9)" 3
xdotool mousemove --window "$WINDOW" 60 60
sleep 2.5
shot "before-close"
crop "$LAST_SHOT" "$BOARD_AREA" "$WORK/board-before.png"
"$CLOSE_WINDOW" "$WINDOW"
wait_for_exit "the window was closed"
[[ -f Hero.save ]] || fail "no Hero.save after the window was closed"
clock_at_close=$(grep -o 'elapsedSec="[^"]*"' Hero.save)

open_game
wait_for creation
click_at "${CONTINUE[@]}"
wait_for game
xdotool mousemove --window "$WINDOW" 60 60
sleep 0.3
shot "continued"
crop "$LAST_SHOT" "$BOARD_AREA" "$WORK/board-after.png"
crop "$LAST_SHOT" "$CLOCK_AREA" "$WORK/clock-continued.png"
same_picture "$WORK/board-before.png" "$WORK/board-after.png" ||
    fail "the continued board does not look as it did before the close"
same_picture "$WORK/clock-at-start.png" "$WORK/clock-continued.png" && fail "the clock started again from 0"
sleep 1.5
peek
crop "$LAST_SHOT" "$CLOCK_AREA" "$WORK/clock-later.png"
same_picture "$WORK/clock-continued.png" "$WORK/clock-later.png" && fail "the continued clock stands still"
say "the continued mission looks as it was left and its clock goes on"

# --- a logout's SIGHUP -------------------------------------------------------------
kill -HUP "$GAME_PID"
wait_for_exit "SIGHUP"
clock_at_hangup=$(grep -o 'elapsedSec="[^"]*"' Hero.save)
[[ $clock_at_hangup != "$clock_at_close" ]] || fail "SIGHUP did not keep the mission as it went on"
say "SIGHUP kept the mission ($clock_at_close, then $clock_at_hangup)"

# --- kill -9 ---------------------------------------------------------------------
records_before_hero=$(roll_count)
for ((run = 1; run <= KILLS; run++)); do
    save_was_written || fail "run $run: Hero.save is not one of the files the game wrote"
    open_game
    wait_for creation
    compgen -G "Hero.save.bad-*" >/dev/null && fail "run $run: a save was set aside as broken"
    records=$(roll_count)
    if [[ -f Hero.save ]]; then
        ((records == records_before_hero)) || fail "run $run: a kept hero is already on the honour roll"
        click_at "${CONTINUE[@]}"
        wait_for continued
    else
        ((records == records_before_hero + 1)) ||
            fail "run $run: the fallen hero's record is missing ($records records, $records_before_hero before it)"
        records_before_hero=$records
        create_hero "英雄$run"
    fi
    # Half the continued missions are left for the title face; every mission
    # started from there is the crowded one, where the hero soon falls.
    # A continued chain may fell the hero first: then the menu never shows.
    if is_game && ((RANDOM % 2 == 0)); then
        xdotool key Escape
        wait_for menu_or_end
        if is_menu; then
            click_at "${MENU_TITLE[@]}"
            wait_for title
        fi
    fi
    is_title && start_crowded_mission
    # Clicks, and now and then the menu opened and closed (a save each time).
    for point in 0 1 2 3; do
        click_at $((300 + RANDOM % 550)) $((80 + RANDOM % 560))
        sleep 0.$((RANDOM % 10))
        if ((RANDOM % 3 == 0)); then
            xdotool key Escape
            sleep 0.$((RANDOM % 5))
            xdotool key Escape
        fi
    done
    sleep "$((RANDOM % 3)).$((RANDOM % 10))"
    kill -9 "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
    say "run $run: killed ($(ls "$JOURNAL" | wc -l) saves written so far)"
done
save_was_written || fail "after the last kill: Hero.save is not one of the files the game wrote"
say "ten kills: every save was one the game wrote, and no hero was lost or recorded twice"
