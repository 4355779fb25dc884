#include "MirrorPages.h"

#include <functional>
#include <utility>

#include "CodeRoutes.h"
#include "GameRules.h"
#include "PageTable.h"
#include "Player.h"
#include "core/ContentsType.h"
#include "core/ValueData.h"

namespace gameserver {

namespace {

constexpr int kRefused = 10000;
constexpr int kNotBought = 0;
// "contentsuse7" and "diause" codes and the "ticketuse3" kind of the mirror battle.
constexpr int kEntry = 4;
constexpr int kBuy = 7;
constexpr int kTicket = 4;
constexpr std::size_t kMirrorQuest = 12;  // daily quest 13

// "contentsuse7" 4: one of the day's entries; the entry granted and not yet fought is the same
// one when it is asked again. A battle still open was lost (only a won one reports its end), so
// a new entry closes it.
PageReply entry(PageCall& call, int) {
    Player& me = call.player();
    MirrorPages::newDay(me, call.now());
    MirrorState& m = me.mirror;
    if (!m.entryGranted) {
        if (m.entries < 1) return PageCall::refusedWith(kRefused, "no mirror entry left today");
        m.entries -= 1;
        m.entryGranted = true;
        m.battleOpen = false;
    }
    return PageCall::returning(1);
}

// "diause" 7: an entry for the game's price of the day's next buy, with none left, within the
// buys the VIP level allows; the diamonds spent become VIP points, as the popup counts them.
PageReply buy(PageCall& call, int code) {
    Player& me = call.player();
    MirrorPages::newDay(me, call.now());
    MirrorState& m = me.mirror;
    if (m.entries > 0) return PageCall::refusedWith(kNotBought, "mirror entries are left");
    const ValueData values;
    const int limit = values.vipaddbuycnt(values.vipcntFunction(me.vipPoints, 1), CONTENTS_MIRROR);
    if (m.buys >= limit) return PageCall::refusedWith(kNotBought, "no mirror buy left at this VIP level");
    const int price = values.todaycontentsprice(CONTENTS_MIRROR, m.buys);
    if (me.diamonds < price) return PageCall::refusedWith(kNotBought, "not enough diamonds");
    me.diamonds -= price;
    me.vipPoints += price;
    m.buys += 1;
    m.entries += 1;
    PageReply reply = PageCall::returning(1);
    Json::Value& e = reply.body[0];
    e["code"] = code;
    e["result_goods"] = m.entries;
    e["result_buycount"] = m.buys;
    e["current_dia"] = me.diamonds;
    return reply;
}

// "ticketuse3" 4: the granted entry's battle has begun; the battle counts the day's mirror quest.
PageReply ticketUse(PageCall& call, int kind) {
    Player& me = call.player();
    MirrorState& m = me.mirror;
    if (!m.entryGranted) return PageCall::refusedWith(kRefused, "no mirror entry granted");
    m.entryGranted = false;
    m.battleOpen = true;
    me.questValue[kMirrorQuest] += 1;
    PageReply reply = PageCall::returning(1);
    reply.body[0]["code"] = kind;
    return reply;
}

// "mirrorend": the open battle was won (server-trusted); its card's experience, at most one
// level, as the result scene adds it. Refused, the device counts the battle as lost.
PageReply end(PageCall& call) {
    Player& me = call.player();
    MirrorState& m = me.mirror;
    if (!m.battleOpen) return PageCall::refusedWith(kRefused, "no mirror battle open");
    m.battleOpen = false;
    m.wins += 1;
    GameRules::addXp(me, MirrorPages::kWinExperience, call.now());
    return PageCall::returning(1);
}

}  // namespace

void MirrorPages::newDay(Player& p, std::int64_t now) {
    const std::int64_t today = GameRules::dayOf(now);
    if (p.mirror.day == today) return;
    p.mirror.day = today;
    p.mirror.entries = MirrorState::kDailyEntries;
    p.mirror.buys = 0;
}

void MirrorPages::add(PageTable& table) {
    CodeRoutes::wrap(table, "/contentsuse7.php", {kEntry}, &entry);
    CodeRoutes::wrap(table, "/diause.php", {kBuy}, &buy);
    CodeRoutes::wrap(table, "/ticketuse3.php", {kTicket}, &ticketUse);
    PageRoute report;
    report.method = "POST";
    report.path = "/mirrorend.php";
    report.refusal = Refusal::ReturnCode;  // the client reads the end's verdict
    report.handler = &end;
    // A re-sent end is answered as its first sending and pays once.
    table.add(std::move(report));
}

void MirrorPages::fillUserValues(Player& p, std::int64_t now, Json::Value& e) {
    newDay(p, now);
    e["uservalue25"] = p.mirror.entries;
    e["uservalue30"] = p.mirror.buys;
}

}  // namespace gameserver
