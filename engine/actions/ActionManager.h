#pragma once
// Owns and advances every running action, grouped by target node.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace qe {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Retains the action and starts it on target; a paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    // For a node in its destructor: drops its actions without stop(), which would reach a
    // half-destroyed target.
    void forgetTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every action of every unpaused target by dt; finished actions are removed.
    void update(float dt);

private:
    struct Element {
        std::vector<Action*> actions;  // retained
        bool paused = false;
    };
    void removeAt(Element& element, std::size_t index);
    // Unregisters the target and hands over its (still retained) actions.
    std::vector<Action*> takeActionsOf(const Node* target);

    std::unordered_map<const Node*, Element> targets_;
    // Targets in the order they first got an action, so updates run in a stable order.
    std::vector<const Node*> order_;
};

}  // namespace qe
