"""The game's colours: a dusk-blue world, sand for opened ground, warm gold
for what the player can press, and the classic minesweeper digit colours."""

INK = "#22263a"
NIGHT = "#141b2e"
NAVY = "#1e2b48"
DUSK = "#34507a"
PANEL = "#1f2d4d"
PANEL_EDGE = "#f2c14e"

TILE_LIGHT = "#9fd0f2"
TILE = "#6aa9dc"
TILE_DARK = "#3f76ab"
TILE_CHECK = "#bfe6ff"

SAND_LIGHT = "#f4ecd9"
SAND = "#e6d8b8"
SAND_DARK = "#c6b28a"

GOLD_LIGHT = "#ffe08a"
GOLD = "#f5b83d"
GOLD_DARK = "#c0801a"
CREAM = "#fff7e6"
BROWN = "#7a4a26"
BROWN_DARK = "#4e2d14"
LEATHER = "#a8693a"
LEATHER_DARK = "#7a4522"

RED = "#e5533d"
RED_DARK = "#a22f1c"
GREEN = "#5cc35a"
GREEN_DARK = "#2f8a3a"
BLUE = "#4f9ae8"
BLUE_DARK = "#255fa8"
SLATE = "#7d8aa6"
SLATE_DARK = "#4d5874"
SKIN = "#f6cfa4"
SKIN_DARK = "#d9a474"
HELMET = "#5f8a3c"
HELMET_DARK = "#3e6226"

MINE = "#2b2f3a"
MINE_LIGHT = "#5a6072"

DIGITS = {
    1: "#1f5fd6",
    2: "#2b8a36",
    3: "#d8352a",
    4: "#1c2778",
    5: "#8c1d1d",
    6: "#0f8a8a",
    7: "#1d1d1d",
    8: "#7a7f88",
}

# Button faces: (top, bottom, lip, text) colours.
BUTTONS = {
    "green": ("#8ee06a", "#45ab44", "#2b7a2e", "#ffffff"),
    "gold": ("#ffd978", "#f1a52e", "#b8700f", "#ffffff"),
    "blue": ("#7cc0ff", "#3b84dc", "#23569c", "#ffffff"),
    "red": ("#ff8a6e", "#dc4b35", "#9c2c1a", "#ffffff"),
    "slate": ("#a9b6d0", "#6c7b9c", "#465370", "#ffffff"),
}
