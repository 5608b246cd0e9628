/*
 * Builds a layer whose fill is carried by the node's own colour and opacity. Tints, fades and any
 * cascaded parent values therefore change the fill, and draw fills the content rectangle with the
 * displayed colour.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/nodes/NodeRuntime.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    // The window size is read once, at init, from the current runtime.
    const Size size = NodeRuntime::current().getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha is sent to setOpacity instead of being kept in the colour, so draw sees the displayed
    // opacity, which includes any opacity cascaded from a parent.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A fully transparent layer skips the fill, but getLocalDrawRect still reports its content
    // rectangle.
    if (getDisplayedOpacity() == 0) return;
    renderer.fillRect(getContentSize(), nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

Rect LayerColor::getLocalDrawRect() const { return Rect(Vec2::ZERO, getContentSize()); }

}  // namespace engine
