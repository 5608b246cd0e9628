#!/usr/bin/env bash
# The bag of a mission left under the game menu is kept through a logout,
# through the real window on a virtual X server.
#
# A kept mission with six items in its bag is continued; Escape opens the
# menu, which has the bag hand its items to the hero while it is shown, and
# the desktop's logout ends the game (SIGTERM). "Hero.save" then holds the
# mission and its six items, and the next start's 继续 shows the same bag.
#
# Usage: kept_bag.sh <zandorel executable> <work directory>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# The bag's six slots in the status bar, in window pixels.
BAG_AREA=190x150+26+232
ITEMS=6

# A played easy mission as the game writes it, its bag full: each item on
# its own slot (slots count from 1 in the file).
cat >Hero.save <<'SAVE'
<?xml version="1.0" encoding="UTF-8"?>
<HeroSave version="1" name="守雷人" rank="0" noItems="0" mineGuard="0" health="1" minesCleared="0" totalSeconds="0" totalPoints="0" missionCount="0">
    <Item name="压缩饼干" slot="1" x="34" y="106" glideSec="0"/>
    <Item name="军用王老吉" slot="2" x="92" y="106" glideSec="0"/>
    <Item name="猜雷器" slot="3" x="152" y="106" glideSec="0"/>
    <Item name="军用王老吉" slot="4" x="34" y="44" glideSec="0"/>
    <Item name="压缩饼干" slot="5" x="92" y="44" glideSec="0"/>
    <Item name="猜雷器" slot="6" x="152" y="44" glideSec="0"/>
    <Mission mineCount="12" rows="10" columns="10" noGuess="0" noGuessGuaranteed="0" firstClickPending="0" elapsedSec="4.399998" boardScale="1.625" boardX="250" boardY="55">
o0 o1 cm c1 c2 cm c2 c0 c0 c0
o0 o1 o1 c1 c2 cm c3 c2 c1 c1
o0 o0 o1 c1 c2 c2 cm c2 cm c1
o0 o0 o1 cm c2 c2 o2 o2 o1 o1
o0 o0 o2 c2 c3 cm o1 o0 o0 o0
o0 o0 o1 cm o2 o1 o1 o0 o0 o0
o0 o0 o1 c1 o1 o0 o0 o0 o0 o0
o0 o0 o1 c1 o2 o2 o2 o1 o0 o0
o0 o0 o1 cm c3 cm cm o1 o0 o0
o0 o0 o1 c1 c3 cm c3 o1 o0 o0
</Mission>
</HeroSave>
SAVE

# Continues the kept hero from the creation face and keeps a picture of
# the bag once every item has settled on its slot, the pointer off the bag.
continue_and_look_at_bag() {
    wait_for creation
    click_at "${CONTINUE[@]}"
    wait_for game
    xdotool mousemove --window "$WINDOW" 960 400
    sleep 2.5
    shot "$1"
    crop "$LAST_SHOT" "$BAG_AREA" "$WORK/$1.png"
}

items_kept() { grep -c '<Item ' Hero.save || true; }

launch_game
continue_and_look_at_bag bag-before
xdotool key Escape
wait_for menu
kill -TERM "$GAME_PID"
wait_for_exit "SIGTERM with the menu open"
grep -q '<Mission ' Hero.save || fail "the mission under the menu was not kept"
kept=$(items_kept)
((kept == ITEMS)) || fail "Hero.save holds $kept items, not the $ITEMS of the bag"
say "the logout with the menu open kept the mission and its $ITEMS items"

open_game
continue_and_look_at_bag bag-continued
same_picture "$WORK/bag-before.png" "$WORK/bag-continued.png" ||
    fail "the continued mission's bag does not look as it did before the menu"
say "PASS: the same bag came back"
