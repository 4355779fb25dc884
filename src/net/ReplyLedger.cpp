/*
 * Keeps, for each request a runner's branch sends, one entry with its body, key and answer count,
 * so that sending the branch again repeats only what is unanswered, with the same body and key.
 * DispatchScope opens a sending, and admit() matches each request to its entry by position and
 * label. ReplyScope marks the reply being handled: requests sent meanwhile become follow-ups of
 * its entry, and acceptCount() decides whether the answer counts. leaveBodies() and takeBodies()
 * pass unanswered requests from a runner that gave up to the next one.
 */
#include "net/ReplyLedger.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "net/IdempotencyKey.h"

namespace {
// Set by the scope objects, each of which puts the former value back, so scopes may nest but must
// end in reverse order. They are neither locked nor per-thread: scopes and calls belong on one
// thread.
ReplyLedger* g_dispatching = nullptr;
const ReplyLedger::Ticket* g_replying = nullptr;
// The key of the callback request sent outside every ledger now (Untracked with a key).
std::string* g_untrackedKey = nullptr;

// What a runner that gave up left for the next runner of its code.
struct LeftBodies {
    int code = 0;
    std::vector<ReplyLedger::Left> bodies;
    std::weak_ptr<ReplyLedger> from;
};
// A single slot for the whole program: whoever leaves bodies replaces those left before.
LeftBodies& leftBodies() {
    static LeftBodies left;
    return left;
}
// Every runner's ledger while it lives: a re-send may find its request's first sending in another.
std::vector<std::weak_ptr<ReplyLedger>>& liveLedgers() {
    static std::vector<std::weak_ptr<ReplyLedger>> live;
    return live;
}
}  // namespace

std::shared_ptr<ReplyLedger> ReplyLedger::create() {
    std::shared_ptr<ReplyLedger> ledger(new ReplyLedger());
    // A weak link to itself lets admit() hand out owning tickets without the ledger keeping itself
    // alive.
    ledger->m_self = ledger;
    std::vector<std::weak_ptr<ReplyLedger>>& live = liveLedgers();
    // Ledgers that are gone are dropped here, so the list does not grow with every runner.
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& held) { return held.expired(); }), live.end());
    live.push_back(ledger);
    return ledger;
}

// Only the address is kept, so the ticket must outlive the scope.
ReplyLedger::ReplyScope::ReplyScope(const Ticket& ticket) : m_previous(g_replying) { g_replying = &ticket; }

ReplyLedger::ReplyScope::~ReplyScope() { g_replying = m_previous; }

ReplyLedger::Untracked::Untracked() : m_dispatching(g_dispatching), m_replying(g_replying), m_key(g_untrackedKey) {
    g_dispatching = nullptr;
    g_replying = nullptr;
    g_untrackedKey = nullptr;
}

// The delegated constructor saves and clears all three globals first; the key is set after that.
// The string stays the caller's and must outlive the scope.
ReplyLedger::Untracked::Untracked(std::string& key) : Untracked() { g_untrackedKey = &key; }

ReplyLedger::Untracked::~Untracked() {
    g_dispatching = m_dispatching;
    g_replying = m_replying;
    g_untrackedKey = m_key;
}

ReplyLedger::DispatchScope::DispatchScope(const std::shared_ptr<ReplyLedger>& ledger, int code)
    : m_previous(g_dispatching) {
    g_dispatching = ledger.get();
    if (!ledger) return;
    ledger->m_code = code;
    ledger->m_cursor = 0;
    // False on the first dispatch and true from the second on; inherit() searches other runners'
    // ledgers only when it is true.
    ledger->m_resending = ledger->m_dispatched;
    ledger->m_dispatched = true;
    for (Entry& entry : ledger->m_entries) {
        if (ledger->isAnswered(entry)) continue;
        // A new generation makes follow-ups of the former sending stale, and their partial credit
        // is dropped with them. With entry 0 answered and entry 1 not, a second dispatch leaves
        // entry 0 and its credit alone and moves entry 1 from generation 0 to 1 with credit 0.
        ++entry.generation;
        entry.ownCounted = false;
        entry.openFollowUps = 0;
        entry.credit = 0;
    }
}

ReplyLedger::DispatchScope::~DispatchScope() { g_dispatching = m_previous; }

// False means that the request was answered in an earlier sending and is not to go out again; the
// ticket then stays empty. A request sent outside any dispatch or reply is admitted with an empty
// ticket.
bool ReplyLedger::admit(std::string_view label, Ticket& ticket) {
    ticket = Ticket{};
    if (g_dispatching) {
        ReplyLedger& ledger = *g_dispatching;
        // The place advances for refused requests too, so the branch must send in the same order
        // each time: with A answered and B not, A is refused at 0 and B still meets its own entry
        // at 1.
        const int index = ledger.m_cursor++;
        if (index < static_cast<int>(ledger.m_entries.size())) {
            Entry& entry = ledger.m_entries[static_cast<std::size_t>(index)];
            if (entry.label != label) {
                // The branch sends something else this time: a new request in this place.
                entry = Entry{std::string(label), entry.generation + 1, false, 0, 0, {}, false, {}, {}};
            } else if (ledger.isAnswered(entry)) {
                return false;
            }
        } else {
            ledger.m_entries.push_back(Entry{std::string(label), 0, false, 0, 0, {}, false, {}, {}});
        }
        ticket.ledger = ledger.m_self.lock();
        // A ticket names its entry by index because a later push_back may move the entries; its
        // shared pointer keeps the ledger alive until the reply comes.
        ticket.entry = index;
        ticket.generation = ledger.m_entries[static_cast<std::size_t>(index)].generation;
        return true;
    }
    if (g_replying && g_replying->ledger) {
        const Ticket& parent = *g_replying;
        Entry& entry = parent.ledger->m_entries[static_cast<std::size_t>(parent.entry)];
        ticket.ledger = parent.ledger;
        ticket.entry = parent.entry;
        ticket.generation = parent.generation;
        ticket.followUp = true;
        // Not counted as open when the parent's sending has been replaced, or the newer sending
        // would wait for an answer that acceptCount() refuses.
        if (entry.generation == parent.generation) ++entry.openFollowUps;
    }
    return true;
}

// Tells whether the answer being handled counts; one without a ledger does. An entry whose own
// answer sends two follow-ups ends with credit 3: one for itself, then one as each open follow-up
// is taken off.
bool ReplyLedger::acceptCount() {
    if (!g_replying || !g_replying->ledger) return true;
    const Ticket& ticket = *g_replying;
    Entry& entry = ticket.ledger->m_entries[static_cast<std::size_t>(ticket.entry)];
    if (ticket.followUp) {
        // A follow-up of a sending that has since been replaced is not counted: its entry was
        // sent again and brings its own follow-up.
        if (ticket.generation != entry.generation || entry.openFollowUps <= 0) return false;
        --entry.openFollowUps;
        ++entry.credit;
        return true;
    }
    // The first answer of an entry counts, whichever sending it belongs to; later ones do not.
    if (entry.ownCounted) return false;
    entry.ownCounted = true;
    ++entry.credit;
    return true;
}

const ReplyLedger* ReplyLedger::replying() { return g_replying ? g_replying->ledger.get() : nullptr; }

std::string ReplyLedger::replyingKey() {
    // Empty for a follow-up, since the entry's key belongs to the entry's own request.
    if (!g_replying || !g_replying->ledger || g_replying->followUp) return {};
    return g_replying->ledger->m_entries[static_cast<std::size_t>(g_replying->entry)].key;
}

int ReplyLedger::answeredCredit() const {
    int credit = 0;
    for (const Entry& entry : m_entries) {
        // Credit of an unanswered entry is left out, as the next dispatch sets it back to zero and
        // earns it anew.
        if (isAnswered(entry)) credit += entry.credit;
    }
    return credit;
}

bool ReplyLedger::answered(int entry) const {
    return entry >= 0 && entry < static_cast<int>(m_entries.size()) &&
           isAnswered(m_entries[static_cast<std::size_t>(entry)]);
}

void ReplyLedger::inherit(Entry& entry) {
    // An entry that has a body or key keeps it, so the senders below can each call this in any
    // order.
    if (entry.hasBody || !entry.key.empty()) return;
    for (auto it = m_inherited.begin(); it != m_inherited.end(); ++it) {
        if (it->label != entry.label) continue;
        entry.body = std::move(it->body);
        entry.hasBody = it->hasBody;
        entry.key = std::move(it->key);
        entry.made = it->made;
        // Taken once: two requests with the same label get the two left bodies in the order they
        // were first sent.
        m_inherited.erase(it);
        return;
    }
    if (!m_resending) return;
    // A re-send of a request this runner did not send first: the code under it changed while it
    // waited (a screen put its next request up before this runner saw the last one answered), so
    // the failure it answers is of the runner that sent that request, still waiting for it.
    const std::vector<std::weak_ptr<ReplyLedger>>& live = liveLedgers();
    // Newest ledger first. The values are copied, not moved, because the other runner still waits
    // on its entry.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        const std::shared_ptr<ReplyLedger> other = it->lock();
        if (!other || other.get() == this) continue;
        for (const Entry& sent : other->m_entries) {
            if (sent.label != entry.label || sent.key.empty() || other->isAnswered(sent)) continue;
            entry.body = sent.body;
            entry.hasBody = sent.hasBody;
            entry.key = sent.key;
            entry.made = sent.made;
            return;
        }
    }
}

// Null means that the body just built is the one to send. Otherwise the pointer leads into the
// entry, so use it before another admit() can move or replace that entry.
const std::string* ReplyLedger::bodyToSend(const Ticket& ticket, const std::string& built) {
    if (!ticket.ledger || ticket.followUp) return nullptr;
    ReplyLedger& ledger = *ticket.ledger;
    Entry& entry = ledger.m_entries[static_cast<std::size_t>(ticket.entry)];
    ledger.inherit(entry);
    if (!entry.hasBody) {
        entry.body = built;
        entry.hasBody = true;
        return nullptr;
    }
    if (entry.body == built) return nullptr;
    engine::log("!!!! a re-send goes out with its first body: %s", entry.label.c_str());
    return &entry.body;
}

std::string ReplyLedger::keyToSend(const Ticket& ticket) {
    if (!ticket.ledger && g_untrackedKey) {
        // Made at the first sending and left in the caller's string, so a re-send under the same
        // string repeats the key.
        if (g_untrackedKey->empty()) *g_untrackedKey = IdempotencyKey::make();
        return *g_untrackedKey;
    }
    // A follow-up shares its parent's entry but not its key: each sending of one gets a fresh key.
    if (!ticket.ledger || ticket.followUp) return IdempotencyKey::make();
    ReplyLedger& ledger = *ticket.ledger;
    Entry& entry = ledger.m_entries[static_cast<std::size_t>(ticket.entry)];
    ledger.inherit(entry);
    if (entry.key.empty()) entry.key = IdempotencyKey::make(&entry.made);
    return entry.key;
}

// For a tracked request, ask after keyToSend(), which fills this value together with a new key.
IdempotencyKey::Made ReplyLedger::keyMade(const Ticket& ticket) {
    if (!ticket.ledger || ticket.followUp) return IdempotencyKey::now();
    return ticket.ledger->m_entries[static_cast<std::size_t>(ticket.entry)].made;
}

bool ReplyLedger::outlived(const Ticket& ticket) {
    if (!ticket.ledger || ticket.followUp) return false;
    ReplyLedger& ledger = *ticket.ledger;
    Entry& entry = ledger.m_entries[static_cast<std::size_t>(ticket.entry)];
    // Inheriting comes first, so that a key taken over from another runner is judged by when it
    // was first made, not by this runner's age.
    ledger.inherit(entry);
    std::string why;
    if (entry.key.empty() || IdempotencyKey::sendableAgain(entry.made, why)) return false;
    engine::log("!!!! %s: its key is past its re-send bound (%s): not sent again", entry.label.c_str(), why.c_str());
    ledger.m_outlived = true;
    return true;
}

const std::string* ReplyLedger::sentBody(const Ticket& ticket) {
    if (!ticket.ledger || ticket.followUp) return nullptr;
    ReplyLedger& ledger = *ticket.ledger;
    Entry& entry = ledger.m_entries[static_cast<std::size_t>(ticket.entry)];
    ledger.inherit(entry);
    return entry.hasBody ? &entry.body : nullptr;
}

bool ReplyLedger::dispatching() { return g_dispatching != nullptr; }

// Copies the unanswered entries and keeps its own, so an answer that still arrives finds this
// ledger intact. The link back is weak and does not keep the ledger alive.
void ReplyLedger::leaveBodies(int code) const {
    LeftBodies& left = leftBodies();
    left.code = code;
    left.from = m_self;
    left.bodies.clear();
    for (const Entry& entry : m_entries) {
        if ((entry.hasBody || !entry.key.empty()) && !isAnswered(entry)) {
            left.bodies.push_back(Left{entry.label, entry.body, entry.hasBody, entry.key, entry.made});
        }
    }
}

void ReplyLedger::forgetLeftBodies() { leftBodies() = LeftBodies{}; }

// The bodies go only to a runner of the same code. The returned ledger is the one they came from,
// or null when nothing matched or that ledger is gone.
std::shared_ptr<ReplyLedger> ReplyLedger::takeBodies(int code) {
    LeftBodies& left = leftBodies();
    std::shared_ptr<ReplyLedger> from;
    if (left.code == code && !left.bodies.empty()) {
        m_inherited = std::move(left.bodies);
        from = left.from.lock();
    }
    // Emptied even when the code differs: after a runner of code 7 has asked, bodies left under
    // code 12 are gone for a later runner of 12 too.
    left = LeftBodies{};
    return from;
}
