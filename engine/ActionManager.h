#pragma once
// Runs actions per target. Actions are retained while they run and removed with their
// node's clean-up; a node's actions are paused with the node.
#include <cstddef>
#include <memory>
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

  private:
    struct Entry {
        Node* target;  ///< retained while it has actions
        std::vector<Action*> actions;
        bool paused = false;
    };
    Entry* entryFor(const Node* target) const;
    Entry* makeEntry(Node* target, bool paused);
    void removeAt(Entry& entry, size_t index);
    void compact();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Action*> retired_;  ///< removed during update, released after it
    std::vector<size_t> sizes_;     ///< action counts at the start of an update
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace ge
