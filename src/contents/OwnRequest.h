#pragma once

namespace engine {
class Node;
}  // namespace engine

// The one request a cave screen has put itself, so that it takes only its own replies: a popup
// over the screen (the entry confirmation over the cave result) runs its requests through the
// same ServerWait values, and each screen answers, retries and reloads only what it sent.
class OwnRequest final {
public:
    // ServerWait for the code (one reply unless said) and a runner on the owner at z 100000.
    void start(engine::Node* owner, int code, int replies = 1);
    // The code is this screen's, still in place, and its replies are in: the wait is cleared
    // and forgotten, and the caller reads the verdict.
    bool answered(int code);
    // The retry the player asked for (a new runner) and the reload popup once the runner gave
    // up, for this screen's request only.
    void followFailures(engine::Node* owner) const;
    // This screen's request is still in place.
    bool waiting() const;

private:
    int m_code = 0;
};
