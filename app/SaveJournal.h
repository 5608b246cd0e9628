// For the end-to-end tests, which kill the game at random moments and then
// check that the kept hero on disk is one the game wrote: with the
// environment variable ZANDOREL_SAVE_JOURNAL naming a folder, every version
// of "Hero.save" is copied there, numbered, before it replaces the last one.
#pragma once

class SaveJournal {
public:
    static constexpr const char* VARIABLE = "ZANDOREL_SAVE_JOURNAL";
    // Starts the journal when the variable is set; nothing otherwise.
    static void startFromEnvironment();
};
