// The help pages' sprite sheet, in memory only while a help screen holds it.
// The six full-screen pages are most of the game's art and nothing but help
// shows them: the first holder loads their frames and texture, the last one
// drops both again, so that the memory goes back when help closes.
#pragma once

class HelpSheet {
public:
    static constexpr const char* PLIST = "HelpPages.plist";
    static constexpr const char* TEXTURE = "HelpPages.picture";

    HelpSheet();
    ~HelpSheet();
    HelpSheet(const HelpSheet&) = delete;
    HelpSheet& operator=(const HelpSheet&) = delete;

private:
    // Help screens alive at once: a new one can be built before the last
    // one is gone.
    static int holders;
};
