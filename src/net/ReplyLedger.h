#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/IdempotencyKey.h"

// The request runner's record of the requests of its code and which of them have their answer,
// so that a re-send after a failure sends only the requests still unanswered, and a reply is
// never counted twice (an answer of the failed sending arriving after the re-send went out).
//
// Every request sent while a dispatch runs takes the next entry, in firing order. A request sent
// by the completion of an entry (a follow-up such as the user load after a test code) belongs to
// that entry: the entry is answered only when its own reply and its follow-ups are counted.
// Requests sent outside a dispatch and outside such a completion are not recorded and always
// count. Main thread only.
//
// A re-send carries the body and the idempotency key of the first sending, whatever the values
// it was built from hold by then, so that a server can tell it for what it is (the same spending,
// not a second one); every other request goes out with a key of its own. A runner that gives up
// leaves the bodies and keys of its unanswered requests to the next runner of the same code (the
// screen's retry after the reload popup). A runner whose re-send finds a request it did not send
// (the screen put its next code up before this runner saw its own answered) re-sends it with the
// body and key of the live runner that sent it first.
class ReplyLedger final {
public:
    // What travels with one request to its completion.
    struct Ticket {
        std::shared_ptr<ReplyLedger> ledger;
        int entry = -1;
        int generation = 0;
        bool followUp = false;
    };

    // Makes the current reply's ticket current while its completion runs.
    class ReplyScope final {
    public:
        explicit ReplyScope(const Ticket& ticket);
        ~ReplyScope();
        ReplyScope(const ReplyScope&) = delete;
        ReplyScope& operator=(const ReplyScope&) = delete;

    private:
        const Ticket* m_previous;
    };

    // Marks one dispatch of the runner, of a request code. Entries still unanswered are reset, to
    // be sent again.
    class DispatchScope final {
    public:
        DispatchScope(const std::shared_ptr<ReplyLedger>& ledger, int code);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        ReplyLedger* m_previous;
    };

    // Keeps the requests sent while it lives out of every ledger: background requests (the ticket
    // sync, the periodic check, the lobby's callback requests) may be sent from a completion
    // of the runner, but they are neither its requests nor follow-ups of them.
    // With a key of the caller's, they go out with that key (a fresh one is made into it when it
    // is empty): a callback request that spends or grants keeps its key until its answer is
    // read, so that its re-sends are answered as its first sending.
    class Untracked final {
    public:
        Untracked();
        explicit Untracked(std::string& key);
        ~Untracked();
        Untracked(const Untracked&) = delete;
        Untracked& operator=(const Untracked&) = delete;

    private:
        ReplyLedger* m_dispatching;
        const Ticket* m_replying;
        std::string* m_key;
    };

    // What an unanswered request of a runner that gave up leaves to the next.
    struct Left {
        std::string label;
        std::string body;
        bool hasBody = false;
        std::string key;
        IdempotencyKey::Made made;
    };

    static std::shared_ptr<ReplyLedger> create();

    // Called by every sender just before it sends. Fills the ticket that must travel with the
    // request; returns false when the request already has its answer and must not go out again.
    static bool admit(std::string_view label, Ticket& ticket);

    // Called by every sender once admitted: the first sending's body when this is a re-send
    // that must go out with it, null when the body just built goes out (kept for later
    // re-sends when the request is an entry of a runner).
    static const std::string* bodyToSend(const Ticket& ticket, const std::string& built);
    // Called by every sender once admitted: the idempotency key the request goes out with, the
    // first sending's for an entry of a runner, a fresh one for any other request.
    static std::string keyToSend(const Ticket& ticket);
    // When the key keyToSend gave the request was made (now for a request outside a runner).
    static IdempotencyKey::Made keyMade(const Ticket& ticket);
    // Called by every sender once admitted, before the two above: true, logged, when the entry's
    // request went out before with a key past its re-send bound (IdempotencyKey). It is not sent
    // again, with that key or any other, and its runner gives up on it (outlived).
    static bool outlived(const Ticket& ticket);
    // For a sender whose every build of a body differs (a sealed envelope): the body the entry's
    // first sending went out with, to go out again as it is; null for a new request, whose body
    // bodyToSend then keeps.
    static const std::string* sentBody(const Ticket& ticket);
    // Whether a runner's dispatch is firing its requests now.
    static bool dispatching();

    // Called when a reply is counted (ServerWait::countReply): false for a reply whose entry was
    // already counted, which must then not add to the count again.
    static bool acceptCount();
    // The ledger of the request whose completion runs (null outside a completion, or for a
    // request sent outside a runner).
    static const ReplyLedger* replying();
    // The idempotency key of the runner's request whose completion runs (empty outside a
    // completion, for a follow-up, or for a request sent outside a runner).
    static std::string replyingKey();

    // The request code of the runner's last dispatch (0 before it dispatched).
    int code() const { return m_code; }

    // The runner of `code` gives up: the bodies and keys of its unanswered requests wait for the
    // next runner of that code, which takes them (takeBodies) before it fires; any other code's
    // runner drops them. takeBodies answers the ledger of the runner that left what it took (null
    // when it took nothing).
    void leaveBodies(int code) const;
    std::shared_ptr<ReplyLedger> takeBodies(int code);
    // Drops what a runner that gave up left behind: as a new process starts without it, once its
    // wait was answered after all, and once its wait ended without a retry (a later request of
    // the code is a new one, with new keys).
    static void forgetLeftBodies();

    // Replies already counted for entries that are answered: what a re-send credits at once.
    int answeredCredit() const;
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    // Whether a request of this runner was held back for its key's age (see outlived above).
    bool outlived() const { return m_outlived; }
    bool answered(int entry) const;

private:
    struct Entry {
        std::string label;
        int generation = 0;
        bool ownCounted = false;
        int openFollowUps = 0;
        int credit = 0;
        std::string body;
        bool hasBody = false;
        std::string key;
        IdempotencyKey::Made made;
    };

    ReplyLedger() = default;
    // Takes what the runner before left for this entry's request, once, before its first sending.
    void inherit(Entry& entry);
    bool isAnswered(const Entry& entry) const { return entry.ownCounted && entry.openFollowUps == 0; }

    std::weak_ptr<ReplyLedger> m_self;
    std::vector<Entry> m_entries;
    int m_cursor = 0;
    // Bodies and keys left by the runner before.
    std::vector<Left> m_inherited;
    // Whether the runner dispatched before, and whether its dispatch now is a re-send.
    bool m_dispatched = false;
    bool m_resending = false;
    bool m_outlived = false;
    int m_code = 0;
};
