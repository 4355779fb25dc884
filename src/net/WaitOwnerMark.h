#pragma once

#include "engine/scene/Node.h"

// The screen that started the request a wait stands for: the one the wait's first runner was put
// on (a popup, mostly). A runner entering its screen marks it with this node, which stands as long
// as the screen does.
//
// Taken off before its wait ended (its own buttons, its key, its parent going), the screen leaves
// no one to take the answer: a screen beneath that takes up the retry of whatever request is in
// place would send it again and leave its answer to nobody. So the wait ends with it
// (ServerWait::endWithItsScreen), unless its answer is in and waits for a screen to take it (a
// screen may hand an answered wait to the next). While the screen stands, the reload popup and the
// retry of its request are put on it, in front of its buttons (ScreenRequests).
class WaitOwnerMark final : public engine::Node {
public:
    // A runner entered `screen`: with no runner of the wait in place before it, the screen is
    // the wait's owner.
    static void runnerEntered(engine::Node* screen);
    // The owner of the wait in place, while it stands; null when none is known.
    static engine::Node* ownerOfTheWait();
    // The wait in place was started on this screen and has not been answered: out, given up, at
    // its reload popup or retried.
    static bool standsFor(const engine::Node* screen);

    WaitOwnerMark() = default;
    ~WaitOwnerMark() override;
    WaitOwnerMark(const WaitOwnerMark&) = delete;
    WaitOwnerMark& operator=(const WaitOwnerMark&) = delete;

    const char* getTypeName() const override { return "WaitOwnerMark"; }
    void cleanup() override;

private:
    // This mark is the owner's of the wait the values hold now.
    bool marksTheWaitInPlace() const;

    long m_serial = 0;
    int m_code = 0;
};
