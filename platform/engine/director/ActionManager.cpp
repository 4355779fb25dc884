/*
 * Runs actions on nodes, with one entry per target holding its retained actions. The entries stand
 * in a list that fixes the stepping order, and an index finds them by node. Removal only empties
 * slots or marks entries dead, so the indices used by a running update() stay valid; compact()
 * later erases what is empty. Actions that can be freed later wait in a separate list until
 * freeDroppedActions() releases them.
 */
#include "engine/director/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    // Not retained between steps, so a node's actions have to be removed before the node is freed.
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; null where an action was dropped during a step
    bool paused = false;
    // Set once the entry has left the index. It is never stepped again, and an action added later
    // for the same node gets a new entry.
    bool dead = false;
};

namespace {
// Dead slots swept together once this many piled up (and at the end of every update).
constexpr std::size_t kSweepAfter = 256;
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // compact() does nothing while this flag is set.
    m_inUpdate = false;
    removeAllActions();
    // removeAllActions() does not touch the actions kept back earlier, so they are released here.
    freeDroppedActions(SIZE_MAX);
}

ActionManager::Entry* ActionManager::entryOf(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->m_running) {
        log("ActionManager: the action already runs on %s; not run again",
            action->getOriginalTarget() ? action->getOriginalTarget()->getDescription().c_str() : "a node");
        return;
    }
    Entry* entry = entryOf(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // state.
        created->target = target;
        created->paused = paused;
        entry = created.get();
        m_entries.push_back(std::move(created));
        m_index[target] = entry;
    }
    // Retained and listed before it starts, so the manager already owns the action when
    // startWithTarget() runs.
    action->retain();
    action->m_running = true;
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

// Empties the slot instead of erasing it, so later indices do not move under a loop. The slot and
// the running flag are settled before release(), which may delete the action.
void ActionManager::drop(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    entry.actions[index] = nullptr;
    m_needsCompaction = true;
    action->m_running = false;
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action without a target, or whose target has left the index, finds no entry, and the call
    // does nothing.
    Entry* entry = entryOf(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] == action) {
            drop(*entry, i);
            break;
        }
    sweepLater(*entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = entryOf(target);
    if (!entry || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            drop(*entry, i);
            break;
        }
    sweepLater(*entry);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = entryOf(target);
    if (!entry || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) drop(*entry, i);
    sweepLater(*entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = entryOf(target);
    if (!entry) return;
    // Out of the index first, so an action added to this node from now on starts a fresh entry
    // rather than joining the dying one.
    m_index.erase(target);
    entry->dead = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        // Nothing reaches an action only the manager holds, and freeing one that frees plainly
        // does nothing else: it can wait.
        if (action && action->getReferenceCount() == 1 && action->freesPlainly()) {
            entry->actions[i] = nullptr;
            action->m_running = false;
            // The manager's reference moves to this list without a release, and
            // freeDroppedActions() gives it up later.
            m_dropped.push_back(action);
        } else {
            drop(*entry, i);
        }
    }
    m_needsCompaction = true;
    if (++m_droppedSinceSweep >= kSweepAfter) compact();
}

void ActionManager::freeDroppedActions(std::size_t budget) {
    for (std::size_t i = 0; i < budget && !m_dropped.empty(); ++i) {
        Action* action = m_dropped.back();
        m_dropped.pop_back();
        action->release();
    }
}

void ActionManager::removeAllActions() {
    m_index.clear();
    for (auto& entry : m_entries) {
        entry->dead = true;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) drop(*entry, i);
    }
    m_needsCompaction = true;
    compact();
}

// Returns the first match in the order the actions were run. The pointer is borrowed: retain it to
// keep it past the action's removal.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = entryOf(target);
    if (!entry || tag == Action::INVALID_TAG) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = entryOf(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    // Walks the index, so dead entries not yet swept are not counted.
    for (const auto& [target, entry] : m_index) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

// Has no effect on a node without an entry, and the pause is not remembered for actions added
// later.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = entryOf(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = entryOf(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = entryOf(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // A call from inside an action's step returns at once, so no action is stepped twice by
    // nesting.
    if (m_inUpdate) return;
    m_inUpdate = true;
    // Taken before the loop, so targets added during the step wait for the next frame.
    std::size_t targets = m_entries.size();
    for (std::size_t i = 0; i < targets; ++i) {
        // Entries are allocated one by one, so this pointer stays valid when m_entries grows
        // during a step.
        Entry* entry = m_entries[i].get();
        if (entry->dead || entry->paused) continue;
        // The target may be removed (and freed) by its own actions: hold it for the step.
        RefPtr<Node> keepTarget(entry->target);
        std::size_t count = entry->actions.size();
        // dead and paused are checked before each action, so a step that removes or pauses its
        // target also keeps the target's remaining actions from running this frame.
        for (std::size_t j = 0; j < count && !entry->dead && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action) continue;
            // Keeps the action alive through step() and stop(), even if it removes itself.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The slot is compared again because step() may have dropped the action; one removed
            // that way gets no stop() here. stop() may drop it too, hence the second check.
            if (entry->actions[j] == action && action->isDone()) {
                action->stop();
                if (entry->actions[j] == action) drop(*entry, j);
            }
        }
    }
    m_inUpdate = false;
    compact();
}

void ActionManager::sweepLater(Entry& entry) {
    // During an update the entry stays in the index even when empty; compact() settles it at the
    // end of update().
    if (!m_needsCompaction || m_inUpdate) return;
    if (!entry.dead && std::none_of(entry.actions.begin(), entry.actions.end(), [](Action* a) { return a; })) {
        entry.dead = true;
        m_index.erase(entry.target);
    }
    // Counts calls rather than slots: after 256 removals one sweep handles them all.
    if (++m_droppedSinceSweep >= kSweepAfter) compact();
}

void ActionManager::compact() {
    if (m_inUpdate || !m_needsCompaction) return;
    m_needsCompaction = false;
    m_droppedSinceSweep = 0;
    for (auto& entry : m_entries) std::erase(entry->actions, nullptr);
    // Erased entries hold no actions any more, since their slots were emptied first, so no
    // reference is lost with them.
    std::erase_if(m_entries, [this](const std::unique_ptr<Entry>& entry) {
        if (!entry->dead && !entry->actions.empty()) return false;
        auto it = m_index.find(entry->target);
        // The node may already have a newer entry under the same key; only the index record that
        // points to this one may go.
        if (it != m_index.end() && it->second == entry.get()) m_index.erase(it);
        return true;
    });
}

}  // namespace engine
