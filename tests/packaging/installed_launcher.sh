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
[[ ! -e $DATA_FOLDER ]] || fail "$DATA_FOLDER exists before the launcher ran"
launch_game
wait_for creation
[[ -d $DATA_FOLDER ]] || fail "the launcher did not make $DATA_FOLDER"
mode=$(stat -c %a "$DATA_FOLDER")
[[ $mode == 700 ]] || fail "$DATA_FOLDER has mode $mode, expected 700"

create_hero "$HERO"
start_crowded_mission
fall_on_the_board
wait_for fallen

grep -q "$HERO" "$DATA_FOLDER/Hero.rank" 2>/dev/null ||
    fail "no record of the fallen hero in $DATA_FOLDER/Hero.rank: $(ls -la "$DATA_FOLDER")"
[[ ! -e $WORK/Hero.rank ]] || fail "Hero.rank was also written where the launcher was started"
say "PASS: the launcher made $DATA_FOLDER (mode 700) and the fallen hero's record is in its Hero.rank"
