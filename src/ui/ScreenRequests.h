#pragma once

namespace engine {
class Node;
}  // namespace engine

// How a screen runs a numbered request and follows it in its tick: the runner on the
// screen at z-order 100000, a retry when the player closed the reload popup, the reload popup
// when the runner gave up, and the test for "its replies are in".
class ScreenRequests final {
public:
    static constexpr int kRunnerZ = 100000;
    static constexpr int kReloadZ = 99999;

    // ServerWait fields for the code, then a runner on the owner (with the tag, unless -1).
    static void start(engine::Node* owner, int code, int replies, int tag = -1);
    // A new runner for the request whose code and reply count are still set.
    static void addRunner(engine::Node* owner, int tag = -1);
    // reloadonoff 1: back to 0 with the count at 0 and a new runner. Answers whether it acted.
    static bool retryWhenAsked(engine::Node* owner);
    // reloadonoff 998: 997 and a reload popup of type 0. Answers whether it acted.
    // The retry's runner and the reload popup go on the screen that started the request when it
    // stands over the owner (a popup of the owner's that sent it), so that they cover that
    // popup's buttons too; else on the owner.
    static bool reloadWhenGivenUp(engine::Node* owner);
    // The request in place was started on this popup and is not answered yet (out, given up, at
    // its reload popup or retried): the popup stays for its answer, by its buttons and its key.
    static bool standsFor(const engine::Node* popup);
    // Whether the reload popup of a request that gave up stands over the owner (the request is
    // not through until the player retries it).
    static bool reloadStandsOn(const engine::Node* owner);
    // The replies of the code have arrived while the code is still in place.
    static bool isDone(int code);
    // The request of the code is out, or stands at its reload popup: the screen that sent it
    // stays for its answer (the back key, which the popups over it do not keep from the screens
    // beneath, must not close it).
    static bool stands(int code);
    // A message banner of a kind on the parent.
    static void showAlarm(engine::Node* parent, int kind, int z);
    // The banner of the kind already left in alarmcnt.
    static void showPendingAlarm(engine::Node* parent, int z);
};
