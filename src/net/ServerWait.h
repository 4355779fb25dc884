#pragma once

// The five SaveData values through which a screen runs one request (whatserverloading,
// fullloadingcnt, nowloadingcnt, reloadonoff, serverreturnvalue) and the two steps with which
// every completion reports to them.
class ServerWait final {
public:
    // A reply was read and stored: nowloadingcnt + 1. A second answer of the same request of a
    // runner (its failed sending answering after the re-send went out) is not counted again.
    static void countReply();

    // A request failed: nowloadingcnt 0 and reloadonoff 999, but only while reloadonoff is 989
    // or less, so that a failure never overwrites a later state.
    static void failReply();

    // The screen's start of a request: the code, the replies it waits for, the count and the
    // reload state at 0. The screen then adds a ServerLoadingPopup.
    static void start(int code, int replies);

    // The four values a screen clears when its wait is over (serverreturnvalue stays).
    static void clear();

    // A reply the screen cannot act on (a verdict it does not know, nothing to show): the wait
    // ends as a runner that gave up, with the code and its reply count in place, so that the
    // screen's tick opens the reload popup and its retry sends the code again. Logged.
    static void failAnswered(int code, int replies);
};
