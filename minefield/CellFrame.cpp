/*
 * Builds the frame as a plain node holding four coloured layers placed around its origin, so
 * scaling the node scales the whole frame about the cell's centre.
 */
#include "minefield/CellFrame.h"

#include "engine/nodes/LayerColor.h"

using namespace engine;

CellFrame* CellFrame::create(const Color4B& colour, float sideUnits, float edgeUnits) {
    return createAutoreleased<CellFrame>(colour, sideUnits, edgeUnits);
}

// Top and bottom run the whole side; left and right fit between them.
bool CellFrame::init(const Color4B& colour, float sideUnits, float edgeUnits) {
    if (!Node::init()) return false;
    const float half = sideUnits * 0.5F;
    // Worked example: side 48, edge 5 gives bottom and top strips of 48 by 5 at y −24 and 19, and
    // side strips of 5 by 38 at x −24 and 19, so the corners are covered exactly once.
    const float inner = sideUnits - 2.0F * edgeUnits;
    const struct {
        float x, y, width, height;
    } strips[] = {{-half, -half, sideUnits, edgeUnits},
                  {-half, half - edgeUnits, sideUnits, edgeUnits},
                  {-half, -half + edgeUnits, edgeUnits, inner},
                  {half - edgeUnits, -half + edgeUnits, edgeUnits, inner}};
    for (const auto& strip : strips) {
        LayerColor* edge = LayerColor::create(colour, strip.width, strip.height);
        if (edge == nullptr) return false;
        edge->setPosition(strip.x, strip.y);
        addChild(edge);
    }
    // With cascading on, a fade of this node reaches its four strips.
    setCascadeOpacityEnabled(true);
    return true;
}
