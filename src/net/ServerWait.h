#pragma once

#include <memory>

class ReplyLedger;

// The five SaveData values through which a screen runs one request (whatserverloading,
// fullloadingcnt, nowloadingcnt, reloadonoff, serverreturnvalue) and the two steps with which
// every completion reports to them.
class ServerWait final {
public:
    // A reply was read and stored: nowloadingcnt + 1. A second answer of the same request of a
    // runner (its failed sending answering after the re-send went out) is not counted again,
    // nor is the reply of a runner whose wait the values no longer hold (see own).
    // The reply that completes a wait whose runner gave up (998, the reload popup standing at
    // 997, or its retry asked for at 1) brings what that runner stopped waiting for: reloadonoff
    // goes back to 0, the screen takes the answer as any other, and the reload popup goes.
    static void countReply();
    // How many waits were completed so after their runner gave up: a reload popup standing when
    // it moves stood for one of them.
    static int answeredAfterGivingUp();

    // A request failed: nowloadingcnt 0 and reloadonoff 999, but only while reloadonoff is 989
    // or less, so that a failure never overwrites a later state; and only for a request of the
    // runner that holds the wait.
    static void failReply();

    // The runner of this ledger holds the wait (a second runner added over the same wait holds it
    // with the first). Once the wait is over for a runner (a wait of another code began, or it
    // went with its screen) the replies of its requests count into nothing. Requests sent outside
    // a runner (or by a dispatch of no runner) always count.
    static void own(const std::shared_ptr<ReplyLedger>& runner);
    // The runner of this ledger closed itself (its replies are in, or it gave up): it no longer
    // stands for its wait, though the answers of its requests still count into it.
    static void closed(const std::shared_ptr<ReplyLedger>& runner);
    // The runner of this ledger goes before its wait ended (its screen went): when no other runner
    // that has not closed holds the wait, the wait ends with it (cleared, logged when one was on),
    // so that no screen waits for a reply that none will take.
    static void abandon(const ReplyLedger* runner);
    // Whether the runner of this ledger still holds the wait it was made for: false once a wait
    // of another code began. A runner left over from the wait before (the screen put up its next
    // code before that runner saw its own wait end) must then leave, not act on a wait that is
    // another runner's.
    static bool holds(const ReplyLedger* runner);
    // The runner of this ledger gave up and the next runner of its code (the retry after the
    // reload popup) took its unanswered requests, to send them again with their keys: the late
    // answers of its own sendings count into nothing, the server's repeats to the next runner do.
    static void takenOver(const std::shared_ptr<ReplyLedger>& runner);

    // The screen's start of a request: the code, the replies it waits for, the count and the
    // reload state at 0; the runners of a wait of another code before no longer count. The screen
    // then adds a ServerLoadingPopup.
    static void start(int code, int replies);

    // The four values a screen clears when its wait is over (serverreturnvalue stays).
    static void clear();

    // Which wait the values hold: a new number at each start, so that a wait of a code can be told
    // from a later one of the same code. The retry of a wait, and its failure as a screen that
    // cannot act on its answer (failAnswered), keep it.
    static long serial();
    // The screen that started the wait went before it ended (WaitOwnerMark): the wait ends, logged,
    // its runners' answers count into nothing, and what a runner that gave up left for the retry
    // is dropped, since no retry follows.
    static void endWithItsScreen();
    // How many waits ended so: a reload popup standing when it moves stood for one of them.
    static int endedWithTheirScreen();

    // A reply the screen cannot act on (a verdict it does not know, nothing to show): the wait
    // ends as a runner that gave up, with the code and its reply count in place, so that the
    // screen's tick opens the reload popup and its retry sends the code again. Logged.
    static void failAnswered(int code, int replies);
};
