# Shared by the end-to-end scripts: a virtual X server, the game's window,
# screenshots read at scene points, clicks at scene points, waiting for a
# screen, and the places and colours of the screens the scripts pass through.
#
# Source it after `set -euo pipefail` with the script's arguments:
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"
# Arguments: <zandorel executable> <work directory>. The work directory is
# emptied; it is the game's working directory (where Hero.rank is written)
# and keeps a screenshot of every step.

# The programs every script drives the game with; a script that needs more
# passes their names in E2E_EXTRA_TOOLS before sourcing this file.
E2E_SKIPPED=77
for tool in Xvfb xdotool import convert compare ${E2E_EXTRA_TOOLS:-}; do
    if ! command -v "$tool" >/dev/null; then
        echo "$(basename "$0" .sh): SKIPPED: $tool is not installed (tools/install-deps installs it)"
        exit $E2E_SKIPPED
    fi
done

EXE=$(realpath "$1")
WORK=$2
WIDTH=1024
HEIGHT=700
STEP_TIMEOUT_SEC=20

rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK"
SCRIPT_NAME=$(basename "$0" .sh)
LOG=$WORK/$SCRIPT_NAME.log
: >"$LOG"

say() { echo "$SCRIPT_NAME: $*" | tee -a "$LOG"; }
fail() {
    say "FAIL: $*"
    exit 1
}

XVFB_PID=""
GAME_PID=""
cleanup() {
    [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null || true
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# --- virtual X server on a free display -------------------------------------
start_xvfb() {
    local display
    for display in $(seq 140 239); do
        [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
        Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >>"$LOG" 2>&1 &
        XVFB_PID=$!
        local i
        for i in $(seq 50); do
            [[ -e /tmp/.X11-unix/X$display ]] && break
            sleep 0.1
        done
        if kill -0 "$XVFB_PID" 2>/dev/null && [[ -e /tmp/.X11-unix/X$display ]]; then
            export DISPLAY=":$display"
            return 0
        fi
        XVFB_PID=""
    done
    fail "no free X display"
}

# --- the window ---------------------------------------------------------------
WINDOW=""
SHOT_INDEX=0
LAST_SHOT=""

# A screenshot of the window, kept as NN-name.png.
shot() {
    SHOT_INDEX=$((SHOT_INDEX + 1))
    LAST_SHOT=$(printf '%s/%02d-%s.png' "$WORK" "$SHOT_INDEX" "$1")
    import -window "$WINDOW" "$LAST_SHOT" 2>>"$LOG" || fail "cannot take a screenshot"
}

# A throwaway screenshot for polling.
peek() {
    LAST_SHOT=$WORK/peek.png
    import -window "$WINDOW" "$LAST_SHOT" 2>>"$LOG"
}

# Colours (RRGGBB) of the last screenshot at scene points "x y x y ..."
# (y up, as the game counts), one a line, read in one go.
colours_at() {
    local format=""
    while (($# >= 2)); do
        format+="%[hex:p{$1,$((HEIGHT - 1 - $2))}]\n"
        shift 2
    done
    convert "$LAST_SHOT" -format "$format" info:
}

# True when a RRGGBB colour is within 40 of "r,g,b" on each channel.
close_to() {
    local hex=$1 er eg eb
    IFS=, read -r er eg eb <<<"$2"
    local r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
    ((r - er < 40 && er - r < 40 && g - eg < 40 && eg - g < 40 && b - eb < 40 && eb - b < 40))
}

near() { close_to "$(colours_at "$1" "$2")" "$3"; }

# A left (1) or right (3) click at a scene point.
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" $(($HEIGHT - 1 - $2)) click "${3:-1}"
}

# Polls screenshots until the named screen test succeeds.
wait_for() {
    local name=$1 deadline=$((SECONDS + STEP_TIMEOUT_SEC))
    while ((SECONDS < deadline)); do
        peek
        if "is_$name"; then
            shot "$name"
            say "on the $name screen"
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited while waiting for the $name screen"
        sleep 0.2
    done
    shot "timeout-$name"
    fail "the $name screen did not appear within ${STEP_TIMEOUT_SEC}s"
}

# --- what each screen looks like at a few scene points ------------------------
is_splash() { near 4 695 255,255,255 && near 1019 695 255,255,255; }
# The gold frame of the creation panel and the signpost beside it.
is_creation() { near 256 369 242,193,78 && near 120 199 168,105,58; }
# The green start button and the orange honour-roll button.
is_title() { near 470 39 94,189,81 && near 960 164 247,188,79; }
HEALTH_BAR=227,78,62
END_BUTTON=105,174,245
# The red health bar of the status bar.
is_game() { near 30 503 "$HEALTH_BAR"; }
# The blue replay button on black, no health bar, and black where the
# board's bottom-right cells were (a closed cell can pass for the button,
# and a fallen hero's board stays on show a moment with the bar empty).
is_end() { near 440 124 "$END_BUTTON" && near 20 679 0,0,0 && ! near 30 503 "$HEALTH_BAR" && near 880 80 0,0,0; }
is_title_or_creation() { is_title || is_creation; }

# --- places on the title face -------------------------------------------------
NAME_BOX=(512 349)
# Inside the name box, right of where the caret blinks at the start.
NAME_TEXT=200x36+410+332
CONFIRM=(512 270)
# The kept hero's continue button, under the name box's card.
CONTINUE=(512 160)
RESULTS_TOGGLE=(100 87)
EASY_PRESET=(382 245) # "简单": 10 × 10, 12 mines
NO_ITEMS=(892 245)
START=(512 45)
REPLAY=(512 111)
TITLE_HELP=(960 111)
HONOUR_ROLL_BUTTON=(941 165)
# The sliders' rows; their tracks run from about x = 362 to 662.
MINE_SLIDER_Y=195
ROW_SLIDER_Y=165
COLUMN_SLIDER_Y=135

# The English runs (LANGUAGE=en): a button placed by its text's width stands
# elsewhere there.
in_english() { [[ ${LANGUAGE:-} == en* ]]; }

# --- places and signs of the game menu, help and the honour roll ----------------
MENU_BUTTON=(79 40)
MENU_BACK=(819 583)
HONOUR_ROLL_BACK=(512 58)
# The green back button and the blue help button of the menu's column.
is_menu() { near 735 590 96,197,82 && near 735 440 86,158,238; }
# The gold head of the help card over the black margin.
is_help() { near 620 590 245,184,61 && near 20 20 0,0,0; }
# The first row's plate at the start, and the black between the title and
# the headers.
is_honour_roll() { near 277 498 31,44,76 && near 300 600 0,0,0 && near 20 680 0,0,0; }
# The results panel folded out, one band per line (x, y from the top of the
# window, width, height): the name, then the three totals.
PANEL_NAME=280x34+60+423
PANEL_TOTALS=280x120+60+465

# --- the board of the easy preset ---------------------------------------------
ROWS=10
COLUMNS=10
BOARD_X=250
BOARD_Y=55
CELL=65 # 40 units scaled by 650 / (40 × 10)
CLOSED_CELL=98,160,211

cell_x() { echo $((BOARD_X + $2 * CELL + CELL / 2)); }
cell_y() { echo $((BOARD_Y + (ROWS - 1 - $1) * CELL + CELL / 2)); }

# The centre of every cell, row by row: x y x y ..., one number a line.
cell_centres() {
    local row column
    for ((row = 0; row < ROWS; row++)); do
        for ((column = 0; column < COLUMNS; column++)); do
            printf '%s\n%s\n' "$(cell_x "$row" "$column")" "$(cell_y "$row" "$column")"
        done
    done
}

# Plays by clicking closed cells until the mission-end screen shows. Each
# round reads the end and game signs and every cell from one screenshot, then
# clicks up to CLICKS_PER_ROUND of the closed cells in one xdotool run.
CLICKS_PER_ROUND=8
play_mission() {
    local cells
    mapfile -t cells < <(cell_centres)
    local round colours clicks=0
    for ((round = 0; round < ROWS * COLUMNS; round++)); do
        peek
        mapfile -t colours < <(colours_at 440 124 20 679 30 503 "${cells[@]}")
        if close_to "${colours[0]}" "$END_BUTTON" && close_to "${colours[1]}" 0,0,0; then
            say "the mission ended after $clicks clicks"
            return 0
        fi
        if close_to "${colours[2]}" "$HEALTH_BAR"; then
            local index chain=()
            for ((index = 0; index < ROWS * COLUMNS && ${#chain[@]} < 9 * CLICKS_PER_ROUND; index++)); do
                close_to "${colours[index + 3]}" "$CLOSED_CELL" || continue
                chain+=(mousemove --window "$WINDOW" "${cells[2 * index]}" $((HEIGHT - 1 - cells[2 * index + 1]))
                    click 1 sleep 0.05)
                clicks=$((clicks + 1))
            done
            ((${#chain[@]} > 0)) && xdotool "${chain[@]}"
            ((round == 0)) && shot "first-clicks"
        fi
        sleep 0.2
    done
    shot "mission-stuck"
    fail "the mission did not end after $clicks clicks"
}

crop() { convert "$1" -crop "$2" +repage "$3"; }
same_picture() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }

# Polls until the window shows something else than the picture in $1; fails
# with the message $2.
wait_for_new_picture() {
    local deadline=$((SECONDS + STEP_TIMEOUT_SEC))
    while ((SECONDS < deadline)); do
        peek
        same_picture "$1" "$LAST_SHOT" || return 0
        sleep 0.2
    done
    fail "$2"
}

HELP_PAGES=6

# Turns every help page with a click, each page's screenshot kept in the work
# directory; the last click closes help.
page_through_help() {
    local page
    for ((page = 1; page <= HELP_PAGES; page++)); do
        cp "$LAST_SHOT" "$WORK/help-page-$page.png"
        click_at 512 350
        ((page == HELP_PAGES)) && break
        wait_for_new_picture "$WORK/help-page-$page.png" "help page $page did not turn"
        wait_for help
    done
}

# Folds the results panel out, keeps a screenshot, folds it back in.
look_at_results() {
    click_at "${RESULTS_TOGGLE[@]}"
    sleep 0.6
    shot "$1"
    crop "$LAST_SHOT" "$PANEL_NAME" "$WORK/$1-name.png"
    crop "$LAST_SHOT" "$PANEL_TOTALS" "$WORK/$1-totals.png"
    click_at "${RESULTS_TOGGLE[@]}"
    sleep 0.6
}

# Starts the game on a fresh virtual X server and finds its window.
launch_game() {
    start_xvfb
    say "display $DISPLAY"
    open_game
}

# Starts the game (again) on the running X server and finds its window.
open_game() {
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$EXE" >>"$LOG" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout "$STEP_TIMEOUT_SEC" xdotool search --sync --onlyvisible --pid "$GAME_PID" --name '^Zandorel$' |
        head -n 1) || fail "the game window did not open"
}

# Waits for the game to end on its own after a close or a signal ($1 says
# which, for the failure).
wait_for_exit() {
    local i
    for i in $(seq 50); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after $1"
    wait "$GAME_PID" || fail "the game ended with status $? after $1"
    GAME_PID=""
}

# From the creation face: types the name into the name box, confirms it and
# waits for the title face.
create_hero() {
    click_at "${NAME_BOX[@]}"
    sleep 0.3
    xdotool type --delay 120 "$1"
    sleep 0.5
    click_at "${CONFIRM[@]}"
    wait_for title
}

# The mission-end screen and not the game screen, whose black left panel and
# blue cells would pass is_end alone.
is_fallen() { ! is_game && is_end; }

# From the title face: the mine, row and column sliders pulled to their ends
# (the largest board crammed with mines), then start.
start_crowded_mission() {
    local slider_y
    for slider_y in "$MINE_SLIDER_Y" "$ROW_SLIDER_Y" "$COLUMN_SLIDER_Y"; do
        drag_slider "$slider_y" 380 1000
    done
    sleep 0.5
    shot "mines-at-most"
    click_at "${START[@]}"
    wait_for game
}

# Points spread over the 650-unit board from (250, 55): the first opens the
# safe block around its cell, every later one most likely a mine.
CROWDED_STEP_POINTS=(575 380 300 100 850 640 300 640 850 100 575 600 575 150 400 380 750 380)

# Clicks the points in turn until the game screen is gone. On a 49 × 49 board
# crammed with mines one explosion sets off a chain far longer than the
# twenty that a hero's health can take.
fall_on_the_board() {
    local index wait
    for ((index = 0; index < ${#CROWDED_STEP_POINTS[@]}; index += 2)); do
        click_at "${CROWDED_STEP_POINTS[index]}" "${CROWDED_STEP_POINTS[index + 1]}"
        for wait in $(seq 10); do
            sleep 0.5
            peek
            is_game || return 0
        done
    done
    shot "still-alive"
    fail "the hero did not fall"
}

# A slider on the title face pressed at x = from inside its track and dragged
# to x = to (past an end to reach that end).
drag_slider() {
    local y=$((HEIGHT - 1 - $1)) from=$2 to=$3
    xdotool mousemove --window "$WINDOW" "$from" "$y" mousedown 1 \
        mousemove --window "$WINDOW" $(((from + to) / 2)) "$y" \
        mousemove --window "$WINDOW" "$to" "$y" mouseup 1
}

# Points along the health bar's row of the last screenshot; the bar's length
# is how many are red.
health_length() {
    local x points=()
    for ((x = 22; x < 220; x += 4)); do points+=("$x" 503); done
    local colour count=0
    while read -r colour; do close_to "$colour" "$HEALTH_BAR" && count=$((count + 1)); done < <(colours_at "${points[@]}")
    echo "$count"
}
