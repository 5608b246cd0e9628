// Steps every running action once per frame, before any node's update().
//
// Targets are processed in the order they first got an action, and each
// target's actions in the order they were run. The manager holds a reference
// on every node that has actions, so a node whose action callback removes it
// from the tree lives until the end of its turn in the pass.
//
// Re-entrancy: an action's callback may remove its own target, stop actions of
// any node, or run new ones. A new action is started at once (start values are
// taken when it is run) and first stepped in the next pass, or later in the
// current pass if its target's turn has not ended yet.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target right away; a paused target's actions
    // do not advance until resumeTarget.
    void addAction(Action* action, Node* target, bool paused);

    // These remove actions without calling stop(): only natural completion
    // does that.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // Drops every action and every target reference (the director's reset).
    void removeAll();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

    // Seconds until a running action would next change something: 0 while
    // one changes its target every frame or waits for its first step,
    // infinity with no running action.
    float getSecondsUntilDue() const;
    // The latest moment, in seconds from now and not after `limitSec`, at
    // which a running action changes something; 0 when none does by then.
    float getLatestDueBy(float limitSec) const;

private:
    struct TargetEntry;

    TargetEntry* findEntry(const Node* target) const;
    void stepEntry(TargetEntry& entry, float dt);
    void removeSlot(TargetEntry& entry, std::size_t index);
    void dropIfEmpty(TargetEntry& entry);
    void retire(TargetEntry& entry);
    void eraseRetiredEntries();

    // In order of each target's first action; retired entries (target gone)
    // are erased after the pass so that indices stay valid while it walks.
    std::vector<std::unique_ptr<TargetEntry>> entries_;
    std::unordered_map<const Node*, TargetEntry*> entryByTarget_;
    TargetEntry* currentEntry_ = nullptr;
    bool updating_ = false;
};

}  // namespace engine
