/*
 * Keeps a list of retained actions per target and steps them in the order the targets were
 * registered. The map and the order list name the same targets, so an entry is added to or dropped
 * from both together. Stepping or stopping an action can call back into the manager, so update()
 * works on retained copies and looks entries up again after each step. A list that runs empty
 * keeps its entry until the end of the next update().
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace qe {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // The paused argument counts only for a new entry; a target already registered keeps its
    // current state.
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    action->retain();
    // Listed before it starts. An action added during update() to the target being stepped is not
    // in that target's copy, so its first step comes with the next update.
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    // Out of the list before stop() runs, so a callback no longer finds it; release() comes last
    // because it may destroy the action.
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->stop();
    action->release();
}

void ActionManager::removeAllActions() {
    // A copy, since each removal edits order_.
    std::vector<const Node*> targets = order_;
    for (const Node* t : targets) removeAllActionsFromTarget(const_cast<Node*>(t));
}

std::vector<Action*> ActionManager::takeActionsOf(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return {};
    // Erase the entry now: a node destroyed here may have its address reused at once.
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    targets_.erase(it);
    std::erase(order_, target);
    return actions;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // The entry is already gone when stop() runs, so an action added from there gets a new entry
    // and outlives this call.
    for (Action* a : takeActionsOf(target)) {
        a->stop();
        a->release();
    }
}

void ActionManager::forgetTarget(Node* target) {
    for (Action* a : takeActionsOf(target)) {
        a->forgetTarget();
        a->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because stop() clears the current one.
    auto it = targets_.find(action->getOriginalTarget());
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    auto pos = std::find(list.begin(), list.end(), action);
    if (pos != list.end()) removeAt(it->second, static_cast<std::size_t>(pos - list.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getTag() == tag) {
            removeAt(it->second, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.actions;
    // Backwards, so an erase shifts only actions already checked: removing index 1 of 3 moves
    // index 2, which is done.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i < list.size() && list[i]->getTag() == tag) removeAt(it->second, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Action* a : it->second.actions) {
        if (a->getTag() == tag) return a;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    // A target without an entry is left alone, so pausing it has no effect on actions added later.
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    // Steps may add or remove actions, or remove whole targets; work on snapshots and check
    // that an action is still registered before touching its entry again.
    std::vector<const Node*> targets = order_;
    std::vector<Action*> actions;
    for (const Node* target : targets) {
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.paused || it->second.actions.empty()) continue;
        actions = it->second.actions;
        // Holds each action through the loop, as a step may remove others that the copy still
        // points to.
        for (Action* a : actions) a->retain();
        for (Action* a : actions) {
            auto cur = targets_.find(target);
            // A step that pauses its own target also holds back the actions after it in this
            // frame.
            if (cur == targets_.end() || cur->second.paused) break;
            auto& list = cur->second.actions;
            if (std::find(list.begin(), list.end(), a) == list.end()) continue;
            a->step(dt);
            if (a->isDone()) {
                // Looked up afresh, because the step may have removed the target and its entry.
                auto again = targets_.find(target);
                if (again == targets_.end()) continue;
                auto& now = again->second.actions;
                auto pos = std::find(now.begin(), now.end(), a);
                if (pos != now.end())
                    removeAt(again->second, static_cast<std::size_t>(pos - now.begin()));
            }
        }
        for (Action* a : actions) a->release();
    }
    // Forget targets left without actions.
    std::erase_if(order_, [this](const Node* t) {
        auto it = targets_.find(t);
        if (it == targets_.end()) return true;
        // An action added in place of a finished one keeps the target's turn in the order and its
        // paused state.
        if (!it->second.actions.empty()) return false;
        targets_.erase(it);
        return true;
    });
}

}  // namespace qe
