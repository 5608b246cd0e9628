// A sprite sheet that is in memory only while a screen that shows it is
// alive. Each such screen holds a lease: the first lease on a sheet loads its
// frames and texture into the shared caches, the last one to go drops both,
// so that the memory goes back. Screens built before the last one has gone
// (a title face rebuilt over itself) find the sheet loaded already.
#pragma once

#include <string>

// A sprite sheet by its frame list and texture, both resource names.
struct SheetFiles {
    const char* plist;
    const char* texture;
};

class SheetLease {
public:
    explicit SheetLease(const SheetFiles& sheet);
    ~SheetLease();
    SheetLease(const SheetLease&) = delete;
    SheetLease& operator=(const SheetLease&) = delete;

private:
    // Leases alive on the sheet of this texture.
    static int& holders(const std::string& texture);

    SheetFiles sheet_;
};
