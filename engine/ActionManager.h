#pragma once
// Runs actions per target. Actions are retained while they run and removed with their
// node's clean-up; a node's actions are paused with the node.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ge {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Steps every running action by dt; finished actions are stopped and dropped.
    /// Adding or removing actions from inside an action is safe.
    void update(float dt);
    void clear();
};

}  // namespace ge
