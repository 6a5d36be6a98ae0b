#pragma once
// Runs actions per target. Actions are retained while they run and removed with their
// node's clean-up; a node's actions are paused with the node. Targets are nodes, kept alive
// through their Ref side, so the manager needs no more of a node than its address.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ge {

class Action;
class Node;
class Ref;

class ActionManager {
  public:
    /// Starts `action` on `target` and keeps the target alive while it has actions. A
    /// template so that the node is seen as a Ref where it is complete (at the caller).
    template <class Target>
    void addAction(Action* action, Target* target, bool paused) {
        startAction(action, target, target, paused);
    }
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
        Node* target;
        Ref* keeper;  ///< the target, retained while it has actions
        std::vector<Action*> actions;
        bool paused = false;
    };
    Entry* entryFor(const Node* target) const;
    Entry* makeEntry(Node* target, Ref* keeper, bool paused);
    void startAction(Action* action, Node* target, Ref* keeper, bool paused);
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
