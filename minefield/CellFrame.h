// A square frame of four coloured strips around one cell, centred on its
// node's position so that it can breathe in place. The board's marks are
// made of it: the keyboard's cursor, the long press's cue, the last blow.
#pragma once

#include "engine/base/Types.h"
#include "engine/nodes/Node.h"

class CellFrame : public engine::Node {
public:
    // `sideUnits` is the frame's outer side, `edgeUnits` the strips' width,
    // both in board units (a cell is 40).
    static CellFrame* create(const engine::Color4B& colour, float sideUnits, float edgeUnits);
    bool init(const engine::Color4B& colour, float sideUnits, float edgeUnits);

private:
    friend class engine::Creation;

    CellFrame() = default;
    using engine::Node::init;
};
