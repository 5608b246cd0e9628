#!/usr/bin/env bash
# The installed launcher, started as the desktop entry starts it, on a
# virtual X server: it makes the data folder (mode 0700) under
# XDG_DATA_HOME and starts the game there, so the record of a hero who falls
# in a mission lands in that folder and not in the folder the launcher was
# started from.
#
# Usage: XDG_DATA_HOME=<scratch folder> installed_launcher.sh <launcher> <work directory>
# The data folder must not exist yet.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$@"

DATA_FOLDER=$XDG_DATA_HOME/zandorel
HERO="Launcher"
# Inside every slider's track, and past their right ends.
SLIDER_TRACK_X=380
SLIDER_BEYOND_END_X=1000
# Points spread over the 650-unit board from (250, 55): the first opens the
# safe block around its cell, every later one most likely a mine.
STEP_POINTS=(575 380 300 100 850 640 300 640 850 100 575 600)

is_fallen() { ! is_game && is_end; }

# On the largest board crammed with mines one explosion sets off a chain far
# longer than the twenty a hero's health can take.
fall_on_the_board() {
    local index wait
    for ((index = 0; index < ${#STEP_POINTS[@]}; index += 2)); do
        click_at "${STEP_POINTS[index]}" "${STEP_POINTS[index + 1]}"
        for wait in $(seq 10); do
            sleep 0.5
            peek
            is_game || return 0
        done
    done
    shot "still-alive"
    fail "the hero did not fall"
}

[[ ! -e $DATA_FOLDER ]] || fail "$DATA_FOLDER exists before the launcher ran"
launch_game
wait_for creation
[[ -d $DATA_FOLDER ]] || fail "the launcher did not make $DATA_FOLDER"
mode=$(stat -c %a "$DATA_FOLDER")
[[ $mode == 700 ]] || fail "$DATA_FOLDER has mode $mode, expected 700"

create_hero "$HERO"
for slider_y in "$MINE_SLIDER_Y" "$ROW_SLIDER_Y" "$COLUMN_SLIDER_Y"; do
    drag_slider "$slider_y" "$SLIDER_TRACK_X" "$SLIDER_BEYOND_END_X"
done
sleep 0.5
click_at "${START[@]}"
wait_for game
fall_on_the_board
wait_for fallen

grep -q "$HERO" "$DATA_FOLDER/Hero.rank" 2>/dev/null ||
    fail "no record of the fallen hero in $DATA_FOLDER/Hero.rank: $(ls -la "$DATA_FOLDER")"
[[ ! -e $WORK/Hero.rank ]] || fail "Hero.rank was also written where the launcher was started"
say "PASS: the launcher made $DATA_FOLDER (mode 700) and the fallen hero's record is in its Hero.rank"
