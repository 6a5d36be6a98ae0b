/*
 * Keeps one entry per target, holding its action list, and steps those actions in update().
 * byTarget_ finds an entry, while entries_ owns it and sets the order of stepping. Actions may add
 * or remove actions while they are being stepped, so a removal then only nulls the slot and parks
 * the action in retired_. compact() later squeezes the lists, drops empty entries and gives back
 * the references.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <memory>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace ge {

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionManager::Entry* ActionManager::makeEntry(Node* target, Ref* keeper, bool paused) {
    keeper->retain();
    // The entry lives on the heap, so the pointers in byTarget_ stay valid when entries_ grows.
    // The retain above is paired with the keeper's release at the end of compact().
    entries_.push_back(std::make_unique<Entry>(Entry{target, keeper, {}, paused}));
    Entry* entry = entries_.back().get();
    byTarget_[target] = entry;
    return entry;
}

void ActionManager::startAction(Action* action, Node* target, Ref* keeper, bool paused) {
    if (!action || !target || !keeper) return;
    Entry* entry = entryFor(target);
    // paused counts only for a new entry; a target that already has one keeps its present state.
    if (!entry) entry = makeEntry(target, keeper, paused);
    action->retain();
    action->startWithTarget(target);
    entry->actions.push_back(action);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    // The slot is nulled before stop(), so a nested removal finds nothing left to stop here.
    entry.actions[index] = nullptr;
    action->stop();
    dirty_ = true;
    if (updating_) {
        // The action may be the one whose step() is still on the stack, so its release waits for
        // compact().
        retired_.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Parts inside a sequence have a target too but are not in the entry's list, so asking to
    // remove one changes nothing.
    Entry* entry = entryFor(action->getTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeAt(*entry, size_t(it - entry->actions.begin()));
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeAt(*entry, i);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) removeAt(*entry, i);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = entryFor(target);
    if (!entry) return 0;
    return size_t(std::count_if(entry->actions.begin(), entry->actions.end(),
                                [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : entries_) count += getNumberOfRunningActionsInTarget(entry->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = entryFor(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = entryFor(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries and actions added meanwhile wait for the next frame.
    sizes_.resize(entries_.size());
    // With two actions in the list now, a third added by the first is not stepped until the next
    // update().
    for (size_t i = 0; i < entries_.size(); ++i) sizes_[i] = entries_[i]->actions.size();
    for (size_t i = 0; i < sizes_.size(); ++i) {
        Entry* entry = entries_[i].get();
        // The pause flag is read before each action, so one that pauses its own target holds back
        // the rest of the list.
        for (size_t j = 0; j < sizes_[i] && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed this action already; its slot then no longer holds it and
            // nothing is left to do.
            if (entry->actions[j] == action && action->isDone()) removeAt(*entry, j);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<Ref*> freed;
    auto emptyEntry = [&](const std::unique_ptr<Entry>& entry) {
        auto& list = entry->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (!list.empty()) return false;
        byTarget_.erase(entry->target);
        freed.push_back(entry->keeper);
        return true;
    };
    // remove_if tests each entry exactly once, so each keeper is queued for release once.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), emptyEntry), entries_.end());
    std::vector<Action*> retired;
    // The list is emptied by the swap before any release, as a destructor may remove more actions
    // and run compact() again. Actions are released before their targets.
    retired.swap(retired_);
    for (Action* action : retired) action->release();
    // Releasing a target may free a node whose destructor calls back here.
    for (Ref* target : freed) target->release();
}

void ActionManager::clear() {
    for (const auto& entry : entries_) {
        for (size_t i = 0; i < entry->actions.size(); ++i) removeAt(*entry, i);
    }
    compact();
}

}  // namespace ge
