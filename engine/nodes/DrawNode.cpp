/*
 * Records filled rectangles in node space and replays them on each draw, moving each one to its
 * origin and fading its alpha by the node's displayed opacity. A line is stored as a thin
 * rectangle. Every change marks the node visually dirty, so the redraw tracking repaints its area.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

// The two corners may come in any order because min and max normalise them: (10,20) and (4,5)
// store origin (4,5) with size 6 by 15.
void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    const float left = std::min(origin.x, destination.x);
    const float bottom = std::min(origin.y, destination.y);
    shapes_.push_back({Rect(left, bottom, std::max(origin.x, destination.x) - left,
                            std::max(origin.y, destination.y) - bottom),
                       color});
    markVisualDirty();
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, float thickness, const Color4B& color) {
    assert((from.x == to.x || from.y == to.y) && "draw a slanted path as several straight lines");
    // Example: a horizontal line from (0,10) to (50,10) with thickness 4 becomes the rectangle
    // from (0,8) to (50,12).
    const float half = thickness / 2;
    if (from.y == to.y) {
        drawSolidRect(Vec2(from.x, from.y - half), Vec2(to.x, to.y + half), color);
    } else {
        drawSolidRect(Vec2(from.x - half, from.y), Vec2(to.x + half, to.y), color);
    }
}

void DrawNode::clear() {
    // Clearing a node that is already empty marks nothing dirty.
    if (shapes_.empty()) return;
    markVisualDirty();
    shapes_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const auto opacity = static_cast<float>(getDisplayedOpacity()) / 255.0F;
    for (const Shape& shape : shapes_) {
        const AffineTransform shapeToWorld =
            nodeToWorld.concat(AffineTransform{1.0F, 0.0F, 0.0F, 1.0F, shape.area.origin.x, shape.area.origin.y});
        Color4B color = shape.color;
        // Example: alpha 200 at displayed opacity 128 gives 200 × 0.502 ≈ 100.39, which truncates
        // to 100.
        color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * opacity);
        renderer.fillRect(shape.area.size, shapeToWorld, color);
    }
}

Rect DrawNode::getLocalDrawRect() const {
    if (shapes_.empty()) return Rect::ZERO;
    Rect area = shapes_.front().area;
    for (const Shape& shape : shapes_) area = area.unionWithRect(shape.area);
    return area;
}

}  // namespace engine
