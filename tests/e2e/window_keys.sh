#!/usr/bin/env bash
# The keys every desktop game has, and the pause when the player turns to
# another window, through the real window: a mission in play shows the game
# menu as soon as another window takes the keyboard focus, Escape resumes
# it; under a window manager F11 and Alt+Enter each show the game full
# screen, letterboxed on the 1280 × 800 display, and give the window back when
# pressed again.
#
# Usage: window_keys.sh <zandorel executable> <work directory>
# The work directory is emptied; it keeps a screenshot of every step.
set -euo pipefail

E2E_EXTRA_TOOLS=matchbox-window-manager
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# The green back button and the blue help button of the menu's column.

launch_game
wait_for creation
create_hero "Mia"
click_at "${EASY_PRESET[@]}"
sleep 0.3
click_at "${START[@]}"
wait_for game

# Another window takes the focus, as a player's alt-tab would.
xev -geometry 100x100+1150+0 -name other >/dev/null 2>&1 &
OTHER_PID=$!
trap 'kill $OTHER_PID 2>/dev/null || true; cleanup' EXIT
OTHER=$(timeout "$STEP_TIMEOUT_SEC" xdotool search --sync --onlyvisible --name '^other$' | head -n 1) ||
    fail "the other window did not open"
xdotool windowfocus --sync "$OTHER"
wait_for menu

xdotool windowfocus --sync "$WINDOW"
sleep 0.3
xdotool key --window "$WINDOW" Escape
wait_for game

# The menu stays while the window manager below takes the window (and the
# focus with it): full screen is looked at over a known picture.
xdotool key --window "$WINDOW" Escape
wait_for menu
kill $OTHER_PID

# Full screen needs a window manager to grant it; matchbox keeps ordinary
# windows maximised, below full screen.
matchbox-window-manager -use_titlebar yes >>"$LOG" 2>&1 &
WM_PID=$!
trap 'kill $WM_PID 2>/dev/null || true; cleanup' EXIT
window_size() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/ *Geometry: //p'; }
# Waits until the window is (or, with "not", is no longer) of that size.
wait_for_size() {
    local deadline=$((SECONDS + STEP_TIMEOUT_SEC)) size
    while ((SECONDS < deadline)); do
        size=$(window_size)
        if [[ $1 == not ]]; then [[ $size != "$2" ]] && return 0; else [[ $size == "$2" ]] && return 0; fi
        sleep 0.2
    done
    fail "$3: the window is $size"
}
wait_for_size not 1024x700 "the window manager did not take the window"
windowed=$(window_size)
say "maximised by the window manager: $windowed"

# The scene scaled by 800 / 700 to 1170 × 800, centred between black bars of
# 55 pixels; read on the whole display. F11 and Alt+Enter each toggle it.
for keys in F11 alt+Return; do
    xdotool key --window "$WINDOW" "$keys"
    wait_for_size is 1280x800 "$keys did not make the game full screen"
    sleep 0.5
    SHOT_INDEX=$((SHOT_INDEX + 1))
    display=$(printf '%s/%02d-fullscreen-%s.png' "$WORK" "$SHOT_INDEX" "$keys")
    import -window root "$display"
    # Left bar, right bar, and the left end of the menu's green back button,
    # at (735, 590) in the scene.
    mapfile -t seen < <(convert "$display" -format '%[hex:p{20,400}]\n%[hex:p{1259,400}]\n%[hex:p{895,125}]\n' info:)
    close_to "${seen[0]:0:6}" 0,0,0 && close_to "${seen[1]:0:6}" 0,0,0 || fail "no black bars beside the scene: ${seen[*]}"
    close_to "${seen[2]:0:6}" 96,197,82 || fail "the scene is not scaled into the middle: ${seen[2]}"
    say "$keys: full screen at 1280x800, letterboxed"
    xdotool key --window "$WINDOW" "$keys"
    wait_for_size is "$windowed" "$keys again did not give the window back"
    say "$keys again: back to $windowed"
done
