#!/usr/bin/env bash
# Plays the real game through its window as a player would, on a virtual X
# server: waits out the splash, creates a hero, picks the easiest preset,
# starts, clicks cells until the mission ends, presses replay, and checks
# that the title face shows the same hero with grown totals (or, after a
# death, the creation face and a new record in Hero.rank).
#
# Usage: play_through.sh <zandorel executable> <work directory>
# The work directory is emptied; it is the game's working directory (where
# Hero.rank is written) and keeps a screenshot of every step.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# --- the play-through ------------------------------------------------------------
launch_game

# The splash lasts 3.5 s; polling blurs both of its ends by a screenshot's
# time, so only a clearly shortened splash fails.
wait_for splash
splash_seen=$EPOCHREALTIME
wait_for creation
splash_sec=$(awk "BEGIN { printf \"%.1f\", $EPOCHREALTIME - $splash_seen }")
say "the splash showed for about ${splash_sec}s"
awk "BEGIN { exit !($splash_sec >= 2.0) }" || fail "the splash was left after ${splash_sec}s"

crop "$LAST_SHOT" "$NAME_TEXT" "$WORK/name-empty.png"
click_at "${NAME_BOX[@]}"
sleep 0.3
xdotool type --delay 120 "Ada"
sleep 0.5
shot "name-typed"
crop "$LAST_SHOT" "$NAME_TEXT" "$WORK/name-typed.png"
same_picture "$WORK/name-empty.png" "$WORK/name-typed.png" && fail "the typed name did not reach the name box"
click_at "${CONFIRM[@]}"
wait_for title
look_at_results "results-before"

click_at "${NO_ITEMS[@]}"
click_at "${EASY_PRESET[@]}"
sleep 0.5
shot "easy-preset"
click_at "${START[@]}"
wait_for game

play_mission
wait_for end
click_at "${REPLAY[@]}"
wait_for title_or_creation

if is_title; then
    look_at_results "results-after"
    same_picture "$WORK/results-before-name.png" "$WORK/results-after-name.png" ||
        fail "the title face after the mission shows another hero"
    same_picture "$WORK/results-before-totals.png" "$WORK/results-after-totals.png" &&
        fail "the hero's totals did not grow"
    say "PASS: the mission was cleared and the title face shows the hero's grown totals"
else
    [[ -s Hero.rank ]] || fail "the hero died but Hero.rank was not written"
    grep -q 'Ada' Hero.rank || fail "Hero.rank holds no record of the hero"
    say "PASS: the hero died; the creation face is back and Hero.rank holds its record"
fi
