// Where a mission's found items come from: the bag beside the board. The
// model draws whether an opened cell holds an item; the source builds it.
#pragma once

#include <optional>
#include <string>

class ItemSource {
public:
    virtual ~ItemSource() = default;

    // False when the bag is full or there is none: no item is drawn then.
    virtual bool hasRoom() const = 0;
    // Builds the first catalogue item whose own roll succeeds, coming from
    // that cell; its name, or none when no roll did.
    virtual std::optional<std::string> takeItem(int cell) = 0;

protected:
    ItemSource() = default;
    ItemSource(const ItemSource&) = default;
    ItemSource& operator=(const ItemSource&) = default;
};
