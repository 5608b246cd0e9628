// The tags of the title screen's nodes, of either face. The title tells its
// buttons apart by them, and tests find the nodes by them; the title's panels
// keep typed pointers to their own nodes instead of looking them up.
#pragma once

enum TitleTag : int {
    TAG_MINE_SLIDER = 800,
    TAG_MINE_LABEL = 801,
    TAG_ROW_SLIDER = 802,
    TAG_ROW_LABEL = 803,
    TAG_COLUMN_SLIDER = 804,
    TAG_COLUMN_LABEL = 805,
    TAG_HELP = 817,
    TAG_QUIT = 819,
    TAG_START = 820,
    // The caption item and the marker share a tag: lookups on the layer find
    // the marker, the caption is only ever a sender.
    TAG_CAPTION = 822,
    TAG_MARKER = 822,
    TAG_FIRST_PRESET = 830,
    TAG_LAST_PRESET = TAG_FIRST_PRESET + 5,
    TAG_HONOUR_ROLL = 836,
    TAG_NAME_BOX = 837,
    TAG_CONFIRM = 838,
    // Likewise the panel (a child of the layer) and its toggle item.
    TAG_RESULTS_PANEL = 839,
    TAG_RESULTS_TOGGLE = 839,
    TAG_POINTS = 840,
    TAG_PROBABILITY = 847,
    TAG_NO_ITEMS = 849,
    TAG_NO_GUESS = 850,
    TAG_KEPT_HERO = 851,
    // The creation face's confirm button sits in a menu of its own.
    TAG_CONFIRM_MENU = 858,
    // The line under the name box saying how long a name may be.
    TAG_NAME_LIMIT = 859,
    TAG_STATS = 860,
};
