#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, target by target in the order the targets got
// their first action, and each target's actions in the order they were run. An action run
// during a frame's step takes its first step in the next frame. An action that is done is
// stopped and dropped in the step that finished it.
class ActionManager final {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once (it reads its start values now). An action runs
    // on one target at a time.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    // A node's actions that free only memory and that nothing else holds are freed later, by
    // freeDroppedActions: a leaving screen drops hundreds of them in its last frame.
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    // Frees up to `budget` of the actions removeAllActionsFromTarget kept back.
    void freeDroppedActions(std::size_t budget);

private:
    struct Entry;
    Entry* entryOf(const Node* target) const;
    void drop(Entry& entry, std::size_t index);
    void compact();
    // After actions were dropped outside an update: a target left without actions leaves the
    // index at once (as a sweep would), and the slots are swept now and then, not after every
    // removal, which made tearing down a large scene quadratic.
    void sweepLater(Entry& entry);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    std::vector<Action*> m_dropped;  // retained, stopped, to be freed
    bool m_inUpdate = false;
    bool m_needsCompaction = false;
    std::size_t m_droppedSinceSweep = 0;
};

}  // namespace engine
