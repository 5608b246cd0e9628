// A node that draws shapes it is given: filled rectangles and straight lines
// across or up the page, in its own space, in the order they were added.
// Charts and frames need no image this way. A line is a rectangle as thick
// as asked and centred on its path; the renderer fills axis-aligned quads
// only, so a line must be horizontal or vertical.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/nodes/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    // `from` and `to` share an x or a y.
    void drawLine(const Vec2& from, const Vec2& to, float thickness, const Color4B& color);
    void clear();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The union of every shape.
    Rect getLocalDrawRect() const override;

protected:
    friend class Creation;
    DrawNode() = default;

private:
    struct Shape {
        Rect area;
        Color4B color;
    };
    std::vector<Shape> shapes_;
};

}  // namespace engine
