// Start-up of the game model, run once before the first scene.
#pragma once

// Seeds the random generator from the clock, clears the restart flag and the
// no-guess switch, and registers the item catalogue anew (running it twice
// leaves the same three entries, not six).
void initGameModel();
