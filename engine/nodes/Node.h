// The scene-graph node: a parent owns (retains) its children; position,
// anchor, scale and rotation place a node in its parent's space; opacity and
// colour cascade down when a parent asks for it; timers, actions and event
// listeners belong to a node and go with it.
//
// Sections: creation and children · geometry · look · lifecycle · time ·
// actions · drawing and redraw tracking · fields.
//
// Redraw tracking: every setter that changes what is seen reports the area
// the node covered on screen (its subtree for geometry changes) as damage to
// the director and flags itself, so the next frame also repaints where it now
// is. Setting a value equal to the current one changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/nodes/UpdatePace.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children -------------------------------------------------------
    // The child must not have a parent yet. The two-argument form keeps the
    // child's tag; only the three-argument form sets it.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // With cleanup the child's actions and timers are dropped as well.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    // Children in their current order: insertion order until the next draw
    // or event dispatch sorts them by (local z-order, order of arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // First child with this tag in the current children order, or null.
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // Sorts the children by (local z-order, order of arrival) if needed.
    void sortAllChildren();

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // A changed z-order re-stamps the order of arrival: the node goes on top
    // of its new equals.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry ---------------------------------------------------------
    // Positions are in the parent's space, whose origin is the bottom-left
    // corner of the parent's content box.
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Fractions of the content size; scale and rotation pivot about it.
    void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When true the node's bottom-left corner sits at its position (layers,
    // scenes, menus); scale and rotation still pivot about the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    // The depth scale is never drawn; ScaleTo carries it for completeness.
    void setScaleZ(float scaleZ) { scaleZ_ = scaleZ; }
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScaleZ() const { return scaleZ_; }
    // Degrees, clockwise.
    void setRotation(float degrees);

    // The content rectangle (0, 0, w, h) through the node-to-parent
    // transform, in the parent's space.
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- look -------------------------------------------------------------
    // An invisible node and its subtree are not drawn but still update,
    // run actions and receive events.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Displayed value = own value × the parent's displayed value ÷ 255, but
    // only below a parent whose cascade flag is on.
    void setCascadeOpacityEnabled(bool enabled);
    void setCascadeColorEnabled(bool enabled);
    // Called by the parent when its displayed value changes.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- lifecycle --------------------------------------------------------
    // onEnter: children first (current order), then this node resumes and
    // is running; an override that calls the base first sees its subtree
    // entered. onExit: touches this node's listeners hold are cancelled, this
    // node pauses and stops running, then children.
    virtual void onEnter();
    virtual void onExit();
    // Both recurse parent first.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Drops the actions and timers of the whole subtree (listeners stay).
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses or resumes this node's timers, actions and listeners, not its
    // children's.
    virtual void pause();
    virtual void resume();

    // --- time -------------------------------------------------------------
    // update(dt) every frame, before interval timers. An update that only
    // re-reads state asks for UpdatePace::OnWake, so that it does not keep
    // an idle loop ticking.
    void scheduleUpdate(UpdatePace pace = UpdatePace::EveryFrame);
    void scheduleUpdateWithPriority(int priority, UpdatePace pace = UpdatePace::EveryFrame);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A key names a timer: scheduling a key that is already scheduled only
    // changes its interval. The callback gets the time elapsed since its
    // previous call. repeat = number of calls after the first; delay before
    // the first call.
    static constexpr unsigned int REPEAT_FOREVER = 0xFFFFFFFEU;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSec, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float intervalSec, unsigned int repeat, float delaySec,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delaySec, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function timers: the same member function is the same timer.
    template <class T>
    void schedule(void (T::*selector)(float), float intervalSec = 0.0F) {
        schedule(bindSelector(selector), intervalSec, REPEAT_FOREVER, 0.0F, selectorKey(selector));
    }
    template <class T>
    void schedule(void (T::*selector)(float), float intervalSec, unsigned int repeat, float delaySec) {
        schedule(bindSelector(selector), intervalSec, repeat, delaySec, selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delaySec) {
        scheduleOnce(bindSelector(selector), delaySec, selectorKey(selector));
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }

    // --- actions ----------------------------------------------------------
    // Starts the action at once (start values are taken now); it first
    // advances in the next frame. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- drawing ----------------------------------------------------------
    // Draws this node only (not its children) with its node-to-scene
    // transform. Called from visit when the node's drawn area meets the
    // frame's damage.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Draws the subtree in order: children with z < 0, this node, the rest.
    // A subtree that changed nothing since its last visit and lies outside
    // the damage is skipped whole: a blinking portrait does not walk a board.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& damage);
    // Folds into `damage` the area that flagged nodes of this subtree now
    // cover and clears the flags; the director calls it before drawing.
    void collectDamage(const AffineTransform& parentToWorld, bool ancestorMoved, Rect& damage);
    // Where this node's own drawing lies in its local space; empty for a
    // node that draws nothing.
    virtual Rect getLocalDrawRect() const;

protected:
    friend class Creation;
    Node();

    // What this node itself shows changed (colour, frame, text…): its old
    // area is damaged now and its new area at the next frame.
    void markVisualDirty();
    // The node moved, resized, appeared or was re-ordered: the same for its
    // whole subtree.
    void markGeometryDirty();
    // The shape of layers and scenes: window-sized, the bottom-left corner at
    // the position whatever the anchor.
    bool initWindowSized();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void flagAncestors();
    void reportDamage(const Rect& area) const;
    void forgetScreenBounds();
    void refreshCascadeOpacity();
    void refreshCascadeColor();

    template <class T>
    std::function<void(float)> bindSelector(void (T::*selector)(float)) {
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        char bytes[sizeof(selector)];
        std::memcpy(bytes, &selector, sizeof(selector));
        return std::string("selector:") + std::string(bytes, sizeof(bytes));
    }

    // tree
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
    bool childrenOrderDirty_ = false;
    int tag_ = INVALID_TAG;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    // geometry
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0F;
    float scaleY_ = 1.0F;
    float scaleZ_ = 1.0F;
    float rotation_ = 0.0F;
    bool ignoreAnchorPointForPosition_ = false;
    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;

    // look
    bool visible_ = true;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    // lifecycle
    bool running_ = false;
    bool transitionFinished_ = false;

    // redraw tracking: what the last drawn frame showed of this node, and
    // what must be repainted at the next one
    Rect screenBounds_;         // this node's own drawing
    Rect subtreeScreenBounds_;  // this node and its visible descendants
    bool visualDirty_ = false;
    bool geometryDirty_ = false;
    bool descendantDirty_ = false;
    // Flagged or below a flagged node since the last visit, so its bounds
    // above may be out of date; a new node has never been visited.
    bool visitPending_ = true;
};

}  // namespace engine
