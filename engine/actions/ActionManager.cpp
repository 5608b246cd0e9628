/*
 * Keeps one entry per target node, holding a reference to the node and its actions in run order.
 * entries_ fixes the order of the pass and entryByTarget_ gives lookup by node. update steps each
 * unpaused live entry through stepEntry, which marks the entry as current so that removals during
 * its turn only clear slots; those slots are erased once the turn ends. An entry whose actions run
 * out is retired: it is unmapped and its target is dropped. While update is running, its erasure
 * from entries_ waits until the pass is over.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

struct ActionManager::TargetEntry {
    RefPtr<Node> target;                  // null once retired
    std::vector<RefPtr<Action>> actions;  // a null slot was removed during the target's turn
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && "runAction got null: check the create() that made the action");
    assert(target && "an action needs a target node");
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<TargetEntry>();
        created->target.reset(target);
        // The paused flag is used only when the entry is created; adding to a target that already
        // has an entry keeps that entry's pause state.
        created->paused = paused;
        entry = created.get();
        entries_.push_back(std::move(created));
        entryByTarget_[target] = entry;
    }
    assert(std::ranges::find(entry->actions, action, &RefPtr<Action>::get) == entry->actions.end() &&
           "this action is already running on this node: create a new one");
    entry->actions.emplace_back(action);
    // The action is started after it is appended. If this target's turn is running, stepEntry's
    // loop rereads the size and reaches it later in the same turn, where its first step consumes
    // no time.
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    if (entry == currentEntry_) {
        // Inside the target's own turn the slots are only cleared; stepEntry erases them and
        // retires the empty entry after its loop.
        for (auto& slot : entry->actions) slot.reset();
        return;
    }
    // Outside its turn the entry is retired at once, even while other targets are being stepped.
    retire(*entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetEntry* entry = findEntry(action->getTarget());
    if (!entry) return;
    const auto it = std::ranges::find(entry->actions, action, &RefPtr<Action>::get);
    // Found through the target the action recorded at start; only the slot holding this very
    // action is removed.
    if (it != entry->actions.end()) removeSlot(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    const auto it = std::ranges::find_if(entry->actions,
                                         [tag](const RefPtr<Action>& slot) { return slot && slot->getTag() == tag; });
    if (it != entry->actions.end()) removeSlot(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
}

void ActionManager::removeAll() {
    // Each target stays retained by its entry until its own removal, so no
    // pointer in this list dangles while the loop runs.
    std::vector<Node*> targets;
    for (const auto& entry : entries_) {
        // Retired entries still in the list have no target and are left out.
        if (entry->target) targets.push_back(entry->target.get());
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const auto& slot : entry->actions) {
        // When several actions share a tag, the one run earliest is returned.
        if (slot && slot->getTag() == tag) return slot.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::ranges::count_if(entry->actions, [](const auto& slot) { return static_cast<bool>(slot); }));
}

void ActionManager::pauseTarget(Node* target) {
    // Does nothing for a target without an entry; a later addAction sets the new entry's pause
    // state from its own argument.
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    // Entries appended during the pass (a callback running an action on a
    // new node) are reached in this same pass.
    updating_ = true;
    // size() is reread on each pass of the loop, so entries appended during the pass are reached.
    // Retired entries are erased only after the loop, so i stays valid.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        TargetEntry& entry = *entries_[i];
        if (entry.target && !entry.paused) stepEntry(entry, dt);
    }
    updating_ = false;
    // Erases the entries retired during the pass, whose erasure retire deferred while updating_
    // was set.
    eraseRetiredEntries();
}

float ActionManager::getSecondsUntilDue() const {
    float soonestSec = std::numeric_limits<float>::infinity();
    for (const auto& entry : entries_) {
        if (entry->paused || !entry->target) continue;
        for (const auto& action : entry->actions) {
            if (!action) continue;
            // An action awaiting its first step makes the next frame due, and nothing can be
            // sooner than 0.
            if (action->isAwaitingFirstStep()) return 0.0F;
            // The soonest wins: a delay 0.5 s from its end and an animation frame due in 0.1 s
            // give 0.1. Any per-frame action gives 0.
            soonestSec = std::min(soonestSec, action->getSecondsUntilChange());
        }
    }
    return soonestSec;
}

float ActionManager::getLatestDueBy(float limitSec) const {
    float latestSec = 0.0F;
    for (const auto& entry : entries_) {
        if (entry->paused || !entry->target) continue;
        for (const auto& action : entry->actions) {
            // Unlike getSecondsUntilDue, actions awaiting their first step are left out here.
            if (!action || action->isAwaitingFirstStep()) continue;
            const float dueSec = action->getSecondsUntilChange();
            // Dues past the limit are ignored: with a limit of 0.3 and dues of 0.1, 0.25 and 0.5,
            // the result is 0.25.
            if (dueSec <= limitSec) latestSec = std::max(latestSec, dueSec);
        }
    }
    return latestSec;
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    const auto it = entryByTarget_.find(target);
    return it == entryByTarget_.end() ? nullptr : it->second;
}

void ActionManager::stepEntry(TargetEntry& entry, float dt) {
    // During the target's turn its slots are only cleared, never erased, so
    // the index stays valid whatever the callbacks remove or append.
    currentEntry_ = &entry;
    for (std::size_t i = 0; i < entry.actions.size(); ++i) {
        // The copied reference keeps the action alive if a callback removes it, or all of its
        // target's actions, during its own step.
        const RefPtr<Action> action = entry.actions[i];  // survives its own removal
        if (!action) continue;
        action->step(dt);
        // Comparing the slot with the copy confirms the action was not removed during its own
        // step. A removed action is never stopped.
        if (action->isDone() && entry.actions[i] == action) {
            action->stop();
            entry.actions[i].reset();
        }
    }
    currentEntry_ = nullptr;
    // Compacts the slots once the turn is over, keeping the remaining actions in run order.
    std::erase_if(entry.actions, [](const RefPtr<Action>& slot) { return !slot; });
    // Runs after currentEntry_ is reset, because dropIfEmpty never retires the current entry.
    dropIfEmpty(entry);
}

void ActionManager::removeSlot(TargetEntry& entry, std::size_t index) {
    // Held here so that whatever its destruction releases happens after the
    // bookkeeping is consistent again.
    const RefPtr<Action> removed = std::move(entry.actions[index]);
    // During the target's own turn the emptied slot stays in place for stepEntry to erase.
    if (&entry == currentEntry_) return;
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    dropIfEmpty(entry);
}

void ActionManager::dropIfEmpty(TargetEntry& entry) {
    // The current entry is left to stepEntry, which checks again after its turn.
    if (&entry != currentEntry_ && entry.actions.empty()) retire(entry);
}

void ActionManager::retire(TargetEntry& entry) {
    // Unmapped first, so calls made while the node or actions are destroyed no longer find this
    // entry.
    entryByTarget_.erase(entry.target.get());
    // Released last: dropping the node's reference may destroy it, and its
    // destructor calls back into this manager.
    const RefPtr<Node> target = std::move(entry.target);
    // The actions are moved into locals that are destroyed only when the function returns, after
    // the entry has been unmapped and possibly erased.
    const std::vector<RefPtr<Action>> actions = std::move(entry.actions);
    // A moved-from vector is valid but in an unspecified state; clear() makes the retired entry's
    // list empty.
    entry.actions.clear();
    // Erasing during update would shift the indices that update walks, so the erasure waits until
    // the pass ends.
    if (!updating_) eraseRetiredEntries();
}

void ActionManager::eraseRetiredEntries() {
    // An entry counts as retired exactly when its target is null.
    std::erase_if(entries_, [](const std::unique_ptr<TargetEntry>& entry) { return !entry->target; });
}

}  // namespace engine
