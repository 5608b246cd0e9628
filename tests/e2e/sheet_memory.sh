#!/usr/bin/env bash
# The art only some screens show, through the real window: the help pages
# are in memory while help is open and given back when it closes, twice in
# a row, every page turned each time; the title art goes when a mission
# starts and comes back with the title face. Memory is the game's resident
# size as the system reports it.
#
# Usage: sheet_memory.sh <zandorel executable> <work directory>
# The work directory is emptied; it keeps a screenshot of every step.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# The help pages decode to 9.5 MiB and the title art to 2 MiB; closing help
# may leave a little behind for the allocator to reuse.
HELP_OPEN_MIN_KIB=$((8 * 1024))
HELP_LEFT_MAX_KIB=1024
TITLE_ART_MIN_KIB=1024

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"; }

# AddressSanitizer's allocator keeps freed memory in quarantine: there the
# path is walked, but the sizes say nothing.
SIZES_MEAN_SOMETHING=true
if [[ $(ldd "$EXE") == *libasan* ]]; then
    SIZES_MEAN_SOMETHING=false
    say "sanitizer build: sizes are shown, not checked"
fi
expect() {
    $SIZES_MEAN_SOMETHING || return 0
    (("$1")) || fail "$2"
}

# --- the path -------------------------------------------------------------------
launch_game
wait_for creation
create_hero "Ada"
sleep 1
title_kib=$(resident_kib)
say "title face: $title_kib KiB"

for opening in 1 2; do
    click_at "${TITLE_HELP[@]}"
    wait_for help
    open_kib=$(resident_kib)
    page_through_help
    wait_for title
    sleep 1
    closed_kib=$(resident_kib)
    say "help opened ($opening): $open_kib KiB, closed: $closed_kib KiB"
    expect "open_kib - title_kib >= HELP_OPEN_MIN_KIB" "help's pages took only $((open_kib - title_kib)) KiB"
    expect "closed_kib - title_kib <= HELP_LEFT_MAX_KIB" "closing help left $((closed_kib - title_kib)) KiB behind"
done

click_at "${EASY_PRESET[@]}"
sleep 0.3
click_at "${START[@]}"
wait_for game
sleep 1
game_kib=$(resident_kib)
say "game screen: $game_kib KiB"
expect "title_kib - game_kib >= TITLE_ART_MIN_KIB" "the title art was not given back ($title_kib -> $game_kib KiB)"

click_at "${MENU_BUTTON[@]}"
wait_for menu
xdotool key --window "$WINDOW" Escape
wait_for game
say "PASS: help's pages come and go twice, the title art goes with the title face"
