// Sections: children · geometry · look · lifecycle · time · actions · drawing
// and redraw tracking.
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/nodes/NodeRuntime.h"

namespace engine {

namespace {

// Stamped on addChild and on every z-order change: among equal z-orders the
// later arrival is drawn on top.
std::uint64_t nextOrderOfArrival = 1;

// Children are copied into retaining pointers before a loop runs hooks on them. A hook that
// removes a child then cannot free it or break the iteration, and the loops check child->parent_
// == this to skip children that were already removed.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& nodes) {
    std::vector<RefPtr<Node>> copy;
    copy.reserve(nodes.size());
    for (Node* node : nodes) copy.emplace_back(node);
    return copy;
}

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// For window-covering nodes. Because the anchor is ignored for position, the bottom-left corner
// sits at the position, while the middle anchor still centres rotation and scale.
bool Node::initWindowSized() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(NodeRuntime::current().getWinSize());
    return true;
}

// A node that goes away takes its timers, actions and listeners with it,
// whether or not it was cleaned up.
Node::~Node() {
    // The runtime first drops what it holds for this node. Each child then loses its parent
    // pointer before the release that matches the retain in insertChild, so a child still kept
    // alive elsewhere is left without a parent.
    NodeRuntime::current().forgetNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- children ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child->localZOrder_, child->tag_); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->tag_); }

// The child's displayed opacity and colour are recomputed from this node, or from opaque white
// when cascading is off, and the child is marked moved so its area is repainted. If this node is
// already running, the child goes through onEnter, and also onEnterTransitionDidFinish once this
// node's transition has finished, so a late child catches up with the lifecycle.
void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild needs a node");
    assert(!child->parent_ && "the child already has a parent: remove it from there first");
    assert(child != this && "a node cannot be its own child");
    insertChild(child, localZOrder);
    child->tag_ = tag;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    child->markGeometryDirty();
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    // The parent holds one reference per child, which detachChild or the destructor gives back.
    // The vector is only flagged as unsorted here and gets sorted lazily on the next visit.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // Example: two children added at z-order 0 get stamps 7 and 8, and the one stamped 8 is drawn
    // on top.
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenOrderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null child, or a child of another node, is ignored.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The children's onExit may remove siblings; the copy keeps them valid.
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's last drawn subtree area is repainted only if it was on screen, and that area is
    // read before forgetScreenBounds clears it.
    if (child->running_) {
        reportDamage(child->subtreeScreenBounds_);
    }
    child->forgetScreenBounds();
    if (running_) {
        // Hooks may re-enter the tree; keep the child until it is detached.
        const RefPtr<Node> keepAlive(child);
        // The exit hooks run in this order: onExitTransitionDidStart, onExit, then cleanup when
        // asked for.
        child->onExitTransitionDidStart();
        child->onExit();
        if (cleanup) child->cleanup();
        // If a hook already removed or re-parented the child, that removal did the erase and the
        // release, so stopping here keeps them from happening twice.
        if (child->parent_ != this) return;
    } else if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    const auto position = std::find(children_.begin(), children_.end(), child);
    // release is paired only with an actual erase from the vector.
    if (position != children_.end()) {
        children_.erase(position);
        child->release();
    }
}

// A linear search in the current vector order, which is draw order once sorted; with repeated tags
// the first match wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!childrenOrderDirty_) return;
    // Ties on z-order fall back to the arrival stamp, which makes the order fully determined even
    // though std::sort is not stable.
    std::sort(children_.begin(), children_.end(), [](const Node* left, const Node* right) {
        if (left->localZOrder_ != right->localZOrder_) return left->localZOrder_ < right->localZOrder_;
        return left->orderOfArrival_ < right->orderOfArrival_;
    });
    childrenOrderDirty_ = false;
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) return;
    localZOrder_ = localZOrder;
    // A new stamp puts the node on top of the siblings that share its new z-order.
    orderOfArrival_ = nextOrderOfArrival++;
    if (parent_) parent_->childrenOrderDirty_ = true;
    markGeometryDirty();
    NodeRuntime::current().drawOrderChanged();
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    // Each geometry setter ignores an unchanged value. Otherwise it marks the cached transform as
    // stale and the node as moved, so the old area is reported now and the new area is collected
    // in collectDamage.
    if (position == position_) return;
    position_ = position;
    transformDirty_ = true;
    markGeometryDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (anchorPoint == anchorPoint_) return;
    anchorPoint_ = anchorPoint;
    transformDirty_ = true;
    markGeometryDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // Example: anchor (0.5,0.5) on a 100 by 40 node gives (50,20).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
    markGeometryDirty();
}

void Node::setContentSize(const Size& contentSize) {
    if (contentSize == contentSize_) return;
    contentSize_ = contentSize;
    transformDirty_ = true;
    markGeometryDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
    markGeometryDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformDirty_ = true;
    markGeometryDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The transform is cached and rebuilt only after a setter has set transformDirty_, so this
    // const method writes cached state.
    if (!transformDirty_) return nodeToParent_;
    float cosine = 1.0F;
    float sine = 0.0F;
    if (rotation_ != 0.0F) {
        // Positive degrees turn clockwise, with y up.
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0F;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // With the anchor ignored, adding the anchor offset back makes the position name the
    // bottom-left corner.
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // Rotation and scale act about the anchor, and tx and ty are chosen so that the anchor lands
    // on origin. Example: position (100,50), anchor (50,20), no rotation and scale 2 give tx = 100
    // − 100 = 0 and ty = 50 − 40 = 10, so the anchor maps to (100,50).
    AffineTransform t{cosine * scaleX_, sine * scaleX_, -sine * scaleY_, cosine * scaleY_, 0.0F, 0.0F};
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    nodeToParent_ = t;
    transformDirty_ = false;
    return nodeToParent_;
}

// The content rectangle mapped into the parent's space through this node's own transform only.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_)); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up through the parents and puts each parent's transform on the left, so the result
    // maps through every ancestor, the root included.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// Rebuilds the whole chain of transforms and inverts it on every call.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// --- look -------------------------------------------------------------------

void Node::setVisible(bool visible) {
    // Showing a node marks it moved, so its new area is collected. Hiding it repaints the last
    // drawn area at once and clears the cached bounds, because collectDamage skips hidden
    // subtrees.
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        markGeometryDirty();
        return;
    }
    reportDamage(subtreeScreenBounds_);
    forgetScreenBounds();
}

void Node::setOpacity(std::uint8_t opacity) {
    if (opacity == realOpacity_) return;
    realOpacity_ = opacity;
    refreshCascadeOpacity();
}

void Node::setColor(const Color3B& color) {
    if (color == realColor_) return;
    realColor_ = color;
    refreshCascadeColor();
}

// The displayed value is taken from the parent only when the parent cascades; otherwise the node
// starts from full opacity (255) or white.
void Node::refreshCascadeOpacity() {
    const bool inherits = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherits ? parent_->displayedOpacity_ : 255);
}

void Node::refreshCascadeColor() {
    const bool inherits = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherits ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Example: real opacity 128 under a parent showing 128 displays 128 × 128 / 255 = 64. The
    // product is computed in int, so it does not overflow a byte.
    const auto displayed = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    // An unchanged displayed value ends the walk down the tree, since the children's values depend
    // only on this one.
    if (displayed == displayedOpacity_) return;
    displayedOpacity_ = displayed;
    markVisualDirty();
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    const Color3B displayed(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                            static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                            static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
    if (displayed == displayedColor_) return;
    displayedColor_ = displayed;
    markVisualDirty();
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Turning cascading on or off rebases each child either on this node's displayed value or on
    // full opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter() {
    // Children enter before this node resumes and is marked running. In onExit, this node pauses
    // and stops running before its children exit. transitionFinished_ is reset so that a later
    // onEnterTransitionDidFinish sets it again.
    transitionFinished_ = false;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) child->onEnter();
    }
    resume();
    running_ = true;
}

void Node::onExit() {
    // Touches the runtime holds for this node are cancelled before the node pauses.
    NodeRuntime::current().cancelTouches(this);
    pause();
    running_ = false;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) child->onExit();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::cleanup() {
    // Stops this node's actions and timers, then each child's; unlike onExit, it leaves running_
    // unchanged.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

void Node::pause() { NodeRuntime::current().pauseNode(this); }

void Node::resume() { NodeRuntime::current().resumeNode(this); }

// --- time -------------------------------------------------------------------

void Node::scheduleUpdate(UpdatePace pace) { scheduleUpdateWithPriority(0, pace); }

void Node::scheduleUpdateWithPriority(int priority, UpdatePace pace) {
    // Work registered while the node is not running is marked paused, through the !running_ flag,
    // and so is work in schedule and runAction.
    NodeRuntime::current().scheduleUpdate(
        this, priority, !running_, [this](float dt) { update(dt); }, pace);
}

void Node::unscheduleUpdate() { NodeRuntime::current().unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0F, REPEAT_FOREVER, 0.0F, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSec, const std::string& key) {
    schedule(callback, intervalSec, REPEAT_FOREVER, 0.0F, key);
}

void Node::schedule(const std::function<void(float)>& callback, float intervalSec, unsigned int repeat, float delaySec,
                    const std::string& key) {
    NodeRuntime::current().schedule(callback, this, intervalSec, repeat, delaySec, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delaySec, const std::string& key) {
    // A one-shot timer: interval 0 and repeat 0, after the given delay.
    schedule(callback, 0.0F, 0, delaySec, key);
}

void Node::unschedule(const std::string& key) { NodeRuntime::current().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return NodeRuntime::current().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { NodeRuntime::current().unscheduleAll(this); }

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction needs an action");
    NodeRuntime::current().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { NodeRuntime::current().removeAllActions(this); }

void Node::stopAction(Action* action) { NodeRuntime::current().removeAction(action); }

std::size_t Node::getNumberOfRunningActions() const { return NodeRuntime::current().countRunningActions(this); }

Scheduler* Node::getScheduler() const { return NodeRuntime::current().getScheduler(); }

ActionManager* Node::getActionManager() const { return NodeRuntime::current().getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return NodeRuntime::current().getEventDispatcher(); }

// --- drawing and redraw tracking ----------------------------------------------

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

Rect Node::getLocalDrawRect() const { return Rect::ZERO; }

// Draws the subtree in z-order, but only where this frame's damage rectangle reaches. Children
// with a negative z-order are drawn before this node and the rest after it. Each visit also
// recomputes screenBounds_ and subtreeScreenBounds_, which the next frame's damage reports and
// skip tests rely on.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& damage) {
    if (!visible_) return;
    // visitPending_, set by collectDamage, forces a visit even outside the damage so that the
    // bounds of moved nodes are refreshed.
    if (!visitPending_ && !subtreeScreenBounds_.intersectsRect(damage)) return;
    visitPending_ = false;
    // Sorting must come first, because the split below into negative and other z-orders needs the
    // children in z-order.
    sortAllChildren();
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    const Rect local = getLocalDrawRect();
    screenBounds_ = local.isEmpty() ? Rect::ZERO : nodeToWorld.applyToRect(local);
    subtreeScreenBounds_ = screenBounds_;

    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, nodeToWorld, damage);
        subtreeScreenBounds_ = subtreeScreenBounds_.unionWithRect(children_[i]->subtreeScreenBounds_);
    }
    if (!screenBounds_.isEmpty() && screenBounds_.intersectsRect(damage)) draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, nodeToWorld, damage);
        subtreeScreenBounds_ = subtreeScreenBounds_.unionWithRect(children_[i]->subtreeScreenBounds_);
    }
}

// Runs before visit. It adds to damage the new screen area of each node that moved, changed its
// look or sits under a moved ancestor, clears the dirty flags, and sets visitPending_ so that
// visit refreshes the bounds. The old areas were already reported when the flags were set.
void Node::collectDamage(const AffineTransform& parentToWorld, bool ancestorMoved, Rect& damage) {
    // A hidden subtree shows nothing; its flags wait until it is shown again,
    // which flags it as moved.
    if (!visible_) return;
    const bool moved = ancestorMoved || geometryDirty_;
    // Nothing is dirty here or below, so the whole subtree is skipped.
    if (!moved && !visualDirty_ && !descendantDirty_) return;
    visitPending_ = true;
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    if (moved || visualDirty_) {
        const Rect local = getLocalDrawRect();
        if (!local.isEmpty()) damage = damage.unionWithRect(nodeToWorld.applyToRect(local));
    }
    visualDirty_ = false;
    geometryDirty_ = false;
    descendantDirty_ = false;
    // A moved node passes moved to its children, because they move with it even when their own
    // flags are clean.
    for (Node* child : children_) child->collectDamage(nodeToWorld, moved, damage);
}

void Node::markVisualDirty() {
    // Only the first mark reports the old area until collectDamage clears the flag; later marks
    // only keep the ancestors flagged.
    if (!visualDirty_) {
        reportDamage(screenBounds_);
        visualDirty_ = true;
    }
    flagAncestors();
}

void Node::markGeometryDirty() {
    if (!geometryDirty_) {
        reportDamage(subtreeScreenBounds_);
        geometryDirty_ = true;
    }
    flagAncestors();
}

void Node::flagAncestors() {
    // Stops at the first ancestor that is already flagged, which keeps repeated marks cheap.
    for (Node* p = parent_; p && !p->descendantDirty_; p = p->parent_) p->descendantDirty_ = true;
}

void Node::reportDamage(const Rect& area) const {
    // Damage is reported only while the node is running, and an empty area is dropped.
    if (running_ && !area.isEmpty()) NodeRuntime::current().addDamage(area);
}

// Zeroes the cached areas of the whole subtree, so these nodes report empty damage until they are
// drawn again.
void Node::forgetScreenBounds() {
    screenBounds_ = Rect::ZERO;
    subtreeScreenBounds_ = Rect::ZERO;
    for (Node* child : children_) child->forgetScreenBounds();
}

}  // namespace engine
