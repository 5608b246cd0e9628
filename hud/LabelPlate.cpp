/*
 * Draws a filled rectangle behind an item's hover lines, framed by four thin border layers.
 * fitBehind joins the bounding boxes of the visible lines, grows the result by MARGIN on every
 * side and moves it sideways to stay within the visible width. It then resizes the plate and
 * re-places the border strips. With no visible line, the plate hides.
 */
#include "hud/LabelPlate.h"

#include <algorithm>

#include "engine/director/Director.h"

using namespace engine;

LabelPlate* LabelPlate::create() { return createAutoreleased<LabelPlate>(); }

bool LabelPlate::init() {
    // Starts at zero size; each fitBehind sets the real size and places the edges.
    if (!initWithColor(FILL, 0.0F, 0.0F)) return false;
    for (LayerColor*& edge : edges_) {
        edge = LayerColor::create(BORDER, 0.0F, 0.0F);
        if (edge == nullptr) return false;
        addChild(edge);
    }
    // Stays hidden until a fitBehind finds a visible line.
    setVisible(false);
    return true;
}

void LabelPlate::fitBehind(std::initializer_list<const Node*> lines) {
    Rect covered;
    for (const Node* line : lines) {
        if (line->isVisible()) covered = covered.unionWithRect(line->getBoundingBox());
    }
    if (covered.isEmpty()) {
        setVisible(false);
        return;
    }
    const Rect plate(covered.getMinX() - MARGIN, covered.getMinY() - MARGIN, covered.size.width + 2.0F * MARGIN,
                     covered.size.height + 2.0F * MARGIN);
    setPosition(plate.getMinX() + shiftIntoPicture(plate), plate.getMinY());
    setContentSize(plate.size);
    placeBorder();
    setVisible(true);
}

// The bag keeps a line that would leave the picture a few units inside its
// edge, closer than the margin: the plate is moved in with it, so that its
// border shows whole. Returns the shift in the parent's units.
float LabelPlate::shiftIntoPicture(const Rect& plate) const {
    const Node* parent = getParent();
    if (parent == nullptr) return 0.0F;
    const Rect onScreen = parent->getNodeToWorldTransform().applyToRect(plate);
    if (onScreen.size.width <= 0.0F) return 0.0F;
    const float pictureWidth = Director::getInstance()->getVisibleSize().width;
    // For example, a plate 100 parent units wide showing 200 wide on screen, spanning x -10 to
    // 190, gives a shift of 10 on screen, which is 5 units in the parent.
    const float shift = std::max(0.0F, -onScreen.getMinX()) - std::max(0.0F, onScreen.getMaxX() - pictureWidth);
    return shift * plate.size.width / onScreen.size.width;
}

void LabelPlate::placeBorder() {
    const Size size = getContentSize();
    const float top = size.height - BORDER_WIDTH;
    const float right = size.width - BORDER_WIDTH;
    // The strips are bottom, top, left, right, all inside the plate; the corners overlap.
    const std::array<Rect, 4> strips = {
        Rect(0.0F, 0.0F, size.width, BORDER_WIDTH), Rect(0.0F, top, size.width, BORDER_WIDTH),
        Rect(0.0F, 0.0F, BORDER_WIDTH, size.height), Rect(right, 0.0F, BORDER_WIDTH, size.height)};
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        edges_[i]->setPosition(strips[i].origin);
        edges_[i]->setContentSize(strips[i].size);
    }
}
