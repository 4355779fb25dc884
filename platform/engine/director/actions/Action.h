#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Run it with Node::runAction; the action manager steps
// it once per frame until it is done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not run.
    virtual Action* clone() const = 0;
    // A new action doing the opposite, or null (with a log line) when there is none.
    virtual Action* reverse() const = 0;

    virtual bool isDone() const { return true; }
    // Binds the action to the target and reads the start values from it.
    virtual void startWithTarget(Node* target);
    // Called once when the action is done; it lets go of the target.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Applies the state at t, from 0 (start) to 1 (end); eases may pass values beyond both.
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // True while an action manager runs it.
    bool isRunning() const { return m_running; }
    // Whether freeing the action gives back only memory (it holds no function, frame or other
    // resource), so that its freeing may wait for a later frame.
    virtual bool freesPlainly() const { return false; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;

private:
    friend class ActionManager;
    bool m_running = false;
};

// Hands a new action to the frame's autorelease pool.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
