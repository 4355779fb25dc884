#include "net/ServerWait.h"

#include <algorithm>
#include <vector>

#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "net/KeptResults.h"
#include "net/ReloadCode.h"
#include "net/ReplyLedger.h"

namespace {

using Held = std::weak_ptr<ReplyLedger>;

// The runners of the wait the values hold (one, or more added over the same wait), the code they
// were added for, and the runners of waits that are over. A request of a runner that never held a
// wait (a dispatch run on its own) counts as one sent outside a runner.
struct Holders {
    int code = 0;
    std::vector<Held> current;
    std::vector<Held> former;
    // Runners that closed themselves: a sending of theirs still out keeps them alive, but they
    // no longer stand for a wait.
    std::vector<Held> closed;

    static bool holds(const std::vector<Held>& runners, const ReplyLedger* runner) {
        return std::any_of(runners.begin(), runners.end(), [runner](const Held& held) { return held.lock().get() == runner; });
    }
    // A wait of this code: a wait of another code ends the current runners' own, and their
    // answers count into nothing from now on. The same code again (its values set anew while its
    // runner goes on, or its retry) keeps them.
    void waitFor(int waited) {
        if (waited == code) return;
        code = waited;
        std::erase_if(former, [](const Held& held) { return held.expired(); });
        for (const Held& held : current) {
            if (!held.expired()) former.push_back(held);
        }
        current.clear();
    }
};

Holders& holders() {
    static Holders held;
    return held;
}

int g_answeredAfterGivingUp = 0;
long g_serial = 0;
int g_endedWithTheirScreen = 0;

void setWait(int code, int replies) {
    holders().waitFor(code);
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setwhatserverloading(code);
    data.setfullloadingcnt(replies);
    data.setnowloadingcnt(0);
}

// The reply whose completion runs may count: its request is not of a runner whose wait is over.
bool repliesIntoTheWait() {
    const ReplyLedger* from = ReplyLedger::replying();
    return from == nullptr || !Holders::holds(holders().former, from);
}

}  // namespace

void ServerWait::countReply() {
    // The server answered the request: a battle's report need not be kept for later, whatever
    // the wait it was sent for has become.
    KeptResults::answered(ReplyLedger::replyingKey());
    if (!repliesIntoTheWait()) {
        engine::log("!!!! the answer of a request whose wait is over: not counted");
        return;
    }
    if (!ReplyLedger::acceptCount()) {
        engine::log("!!!! a second answer of one request: not counted again");
        return;
    }
    SaveData data;
    data.setnowloadingcnt(data.getnowloadingcnt() + 1);
    const int reload = data.getreloadonoff();
    const bool gaveUp = reload == RELOAD_GAVE_UP || reload == RELOAD_POPUP_SHOWN || reload == RELOAD_RETRY;
    if (!gaveUp || data.getwhatserverloading() == 0 || data.getfullloadingcnt() <= 0 ||
        data.getnowloadingcnt() < data.getfullloadingcnt())
        return;
    // Left as it was, the screen would take the answer under its reload popup (which zeroes the
    // verdict as it opens) and the popup's retry would then send a wait that is over.
    engine::log("!!!! request %d: answered after its runner gave up; the screen takes the answer",
                data.getwhatserverloading());
    data.setreloadonoff(RELOAD_NORMAL);
    ++g_answeredAfterGivingUp;
    // No retry follows: the next request of the code must not go out as this one's re-send.
    ReplyLedger::forgetLeftBodies();
}

int ServerWait::answeredAfterGivingUp() { return g_answeredAfterGivingUp; }

void ServerWait::failReply() {
    if (!repliesIntoTheWait()) {
        engine::log("!!!! the failure of a request whose wait is over: ignored");
        return;
    }
    SaveData data;
    if (data.getreloadonoff() <= kReloadFailureCeiling) {
        data.setnowloadingcnt(0);
        data.setreloadonoff(RELOAD_FAILED);
    }
}

void ServerWait::start(int code, int replies) {
    ++g_serial;
    setWait(code, replies);
}

void ServerWait::clear() {
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setwhatserverloading(0);
    data.setnowloadingcnt(0);
    data.setfullloadingcnt(0);
}

void ServerWait::failAnswered(int code, int replies) {
    SaveData data;
    engine::log("!!!! the answer to request %d cannot be acted on (%d): it counts as failed", code,
                data.getserverreturnvalue());
    setWait(code, replies);
    data.setreloadonoff(RELOAD_GAVE_UP);
}

long ServerWait::serial() { return g_serial; }

void ServerWait::endWithItsScreen() {
    SaveData data;
    if (data.getwhatserverloading() == 0) return;
    engine::log("!!!! request %d: the screen that started it went before its wait ended; the wait ends with it",
                data.getwhatserverloading());
    Holders& held = holders();
    for (const Held& h : held.current) {
        if (!h.expired()) held.former.push_back(h);
    }
    held.current.clear();
    ReplyLedger::forgetLeftBodies();
    ++g_endedWithTheirScreen;
    clear();
}

int ServerWait::endedWithTheirScreen() { return g_endedWithTheirScreen; }

void ServerWait::own(const std::shared_ptr<ReplyLedger>& runner) {
    Holders& held = holders();
    // Also for a wait whose values the screen set without start().
    held.waitFor(SaveData().getwhatserverloading());
    if (runner && !Holders::holds(held.current, runner.get())) held.current.push_back(runner);
}

bool ServerWait::holds(const ReplyLedger* runner) { return !Holders::holds(holders().former, runner); }

void ServerWait::takenOver(const std::shared_ptr<ReplyLedger>& runner) {
    if (!runner) return;
    Holders& held = holders();
    std::erase_if(held.current, [&runner](const Held& h) { return h.lock() == runner; });
    if (!Holders::holds(held.former, runner.get())) held.former.push_back(runner);
}

void ServerWait::closed(const std::shared_ptr<ReplyLedger>& runner) {
    if (!runner) return;
    Holders& held = holders();
    std::erase_if(held.closed, [](const Held& h) { return h.expired(); });
    if (!Holders::holds(held.closed, runner.get())) held.closed.push_back(runner);
}

void ServerWait::abandon(const ReplyLedger* runner) {
    Holders& held = holders();
    const auto at = std::find_if(held.current.begin(), held.current.end(),
                                 [runner](const Held& h) { return runner && h.lock().get() == runner; });
    if (at == held.current.end()) return;
    held.former.push_back(*at);
    held.current.erase(at);
    std::erase_if(held.current, [](const Held& h) { return h.expired(); });
    std::erase_if(held.closed, [](const Held& h) { return h.expired(); });
    // Another runner of the wait is still on it; one that closed itself is not, however long its
    // last sending keeps it alive.
    const bool standing = std::any_of(held.current.begin(), held.current.end(), [&held](const Held& h) {
        return !Holders::holds(held.closed, h.lock().get());
    });
    if (standing) return;
    SaveData data;
    // The screen may have taken the answer and ended the wait in the frame its runner went.
    if (data.getwhatserverloading() == 0) return;
    engine::log("!!!! request %d: its runner went before the wait ended; the wait ends with it",
                data.getwhatserverloading());
    // The wait is over for the runners that closed on it too: their late answers count into nothing.
    for (const Held& h : held.current) held.former.push_back(h);
    held.current.clear();
    clear();
}
