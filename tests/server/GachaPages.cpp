/*
 * Answers the draw pages: each handler checks the request against the player's diamonds, daily
 * count or event goods, charges the player, rolls the cards and hands them to giveGear. Checks
 * come before changes, so a refused draw costs nothing and gives nothing. The draws answer with an
 * array of two objects that the client reads by position. The lucky bag's count belongs to a
 * server day and is reset lazily, at the first request for a bag on a new day.
 */
#include "GachaPages.h"

#include <string>
#include <vector>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "ShopPages.h"

namespace gameserver {

namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 10000;
constexpr int kSinglePrice = 100;
constexpr int kTenPrice = 1000;
constexpr int kTenCards = 11;  // ten draws and the bonus
constexpr int kBagCards = 10;
constexpr int kEventTooFewGoods = 1000;
constexpr int kEventOver = 1001;
// Compared with progress[0]; below it the box draws count for no quest, while the lucky bag counts
// its quest at any stage.
constexpr int kQuestsFromStage = 11;

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

// The box kind (1 to 6) and whether it is a ten draw, of a draw code; kind 0 for no such code.
struct Draw {
    int kind = 0;
    bool ten = false;
};
// Codes 0 to 3 are the single draws of kinds 1 to 4 and codes 4 to 7 their ten draws, so 6 gives
// kind 3 with ten. Kinds 5 and 6 have a pair each, the odd code being the ten draw.
Draw drawOf(int code) {
    if (code >= 0 && code <= 3) return {code + 1, false};
    if (code >= 4 && code <= 7) return {code - 3, true};
    if (code == 8 || code == 9) return {5, code == 9};
    if (code == 10 || code == 11) return {6, code == 11};
    return {};
}

// Gear of a category joins its list (while there is room) and the book.
void giveGear(Player& p, GameWorld& world, int category, int code) {
    std::vector<GearEntry>& list = p.gear[static_cast<size_t>(category - 1)];
    // A full list drops the card without an error and uses up no uid; the caller still shows it in
    // the reply, and the book below still records it.
    if (list.size() < static_cast<size_t>(Player::kGearListSize)) list.push_back(GearEntry{world.newGearUid(), code, 0, 1});
    // Categories above 5 have no page in the book, so the crystals of the event draw stop here.
    if (category > 5) return;
    int& found = p.book[static_cast<size_t>(category - 1)][static_cast<size_t>(code - 1)];
    // Only a 0 is raised, so that a later find of the same code leaves any other value in the book
    // as it was.
    if (found == 0) found = 1;
}

// Must run before bagDraws is read or raised, or yesterday's draws would count against today's
// allowance.
void newBagDay(GachaState& gacha, std::int64_t now) {
    const std::int64_t today = GameRules::dayOf(now);
    if (gacha.bagDay == today) return;
    gacha.bagDay = today;
    gacha.bagDraws = 0;
}

PageReply boxDraw(PageCall& call) {
    const Draw draw = drawOf(call.intParam("code", -1000000, 1000000));
    if (draw.kind == 0) return PageCall::refusedWith(kRefused, "no gacha box for this code");
    Player& p = call.player();
    const int price = draw.ten ? kTenPrice : kSinglePrice;
    if (p.diamonds < price) return PageCall::refusedWith(kRefused, "too few diamonds for the draw");
    p.diamonds -= price;
    // The result scene adds as many VIP points on the device.
    p.vipPoints += price;
    if (p.progress[0] >= kQuestsFromStage) {
        // Kinds 1 to 4 count for quests 3 to 6 and kind 5 for quest 21; kind 6 counts for none. A
        // ten draw adds 1, as a single draw does.
        if (draw.kind <= 4) p.questValue[static_cast<size_t>(draw.kind + 2)] += 1;
        if (draw.kind == 5) p.questValue[21] += 1;
    }
    // Kind 6 has no category of its own and gives gear of category 5.
    const int category = draw.kind <= 5 ? draw.kind : 5;
    Json::Value head(Json::objectValue);
    head["return"] = kGranted;
    Json::Value codes(Json::objectValue);
    for (int i = 0; i < (draw.ten ? kTenCards : 1); ++i) {
        const int code = 1 + call.world().roll(25);
        codes["realcode" + std::to_string(i)] = code;
        giveGear(p, call.world(), category, code);
    }
    Json::Value body(Json::arrayValue);
    body.append(head);
    body.append(codes);
    return withBody(body);
}

PageReply luckyBag(PageCall& call) {
    Player& p = call.player();
    newBagDay(p.gacha, call.now());
    // The allowance follows the VIP points of this moment, so points gained during the day can
    // open another bag: with one bag drawn, reaching level 3 raises the allowance from 1 to 2.
    if (p.gacha.bagDraws >= GachaPages::luckyBagAllowance(ShopPages::vipLevel(p.vipPoints))) {
        return PageCall::refusedWith(kRefused, "no lucky bag left today");
    }
    p.gacha.bagDraws += 1;
    // The lucky-bag reveal counts daily quest 14 on the device.
    p.questValue[14] += 1;
    Json::Value head(Json::objectValue);
    head["return"] = kGranted;
    Json::Value codes(Json::objectValue);
    for (int i = 0; i < kBagCards; ++i) {
        const int category = 1 + call.world().roll(5);
        const int code = 1 + call.world().roll(15);
        // The category is rolled for each card here, so it is sent too, in the first object beside
        // "return"; the code under the same number is in the second.
        head["category" + std::to_string(i)] = category;
        codes["realcode" + std::to_string(i)] = code;
        giveGear(p, call.world(), category, code);
    }
    Json::Value body(Json::arrayValue);
    body.append(head);
    body.append(codes);
    return withBody(body);
}

PageReply eventCheck(PageCall& call) {
    const PeriodicEvent& event = call.world().options().periodicEvent;
    Json::Value e(Json::objectValue);
    e["unique_id"] = event.uniqueId;
    e["use_event_goods"] = event.cost;
    e["event_startdate"] = static_cast<Json::Int64>(event.startDate);
    e["event_enddate"] = static_cast<Json::Int64>(event.endDate);
    e["event_rewarddate"] = static_cast<Json::Int64>(event.rewardDate);
    e["gear4_probability"] = event.gear4Probability;
    e["gear5_probability"] = event.gear5Probability;
    e["cri4_per"] = event.cri4Per;
    e["cri5_per"] = event.cri5Per;
    e["current_servertime"] = static_cast<Json::Int64>(call.now());
    Json::Value body(Json::arrayValue);
    body.append(e);
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

// Code 1 draws gear of a random category, code 2 a crystal (categories 6 to 10, its step as
// the code).
PageReply eventDraw(PageCall& call) {
    const int code = call.intParam("code", 1, 2);
    const PeriodicEvent& event = call.world().options().periodicEvent;
    Player& p = call.player();
    Json::Value item(Json::objectValue);
    Json::Value verdict(Json::objectValue);
    int answer = kGranted;
    // Tested before the goods, so that a server without an event, whose cost is 0, does not grant
    // a free draw. A draw at rewardDate itself is still granted, and endDate plays no part. A draw
    // before startDate gets the same answer as one after the end.
    if (event.uniqueId < 1 || call.now() > event.rewardDate || call.now() < event.startDate) {
        answer = kEventOver;
    } else if (p.eventGoods < event.cost) {
        answer = kEventTooFewGoods;
    }
    if (answer == kGranted) {
        p.eventGoods -= event.cost;
        const int category = code == 1 ? 1 + call.world().roll(5) : 6 + call.world().roll(5);
        const int drawn = code == 1 ? 1 + call.world().roll(35) : 1 + call.world().roll(5);
        giveGear(p, call.world(), category, drawn);
        item["realcode0"] = drawn;
        item["category"] = category;
    }
    // Read after the charge, so the client gets the goods that are left; on a refusal it gets the
    // unchanged count, and the first object stays empty.
    verdict["event_goods"] = p.eventGoods;
    verdict["returnvalue"] = answer;
    Json::Value body(Json::arrayValue);
    body.append(item);
    body.append(verdict);
    PageReply reply = withBody(body);
    if (answer != kGranted) reply.refusal = answer == kEventOver ? "the event's draws are over" : "too few event goods";
    return reply;
}

// The box draw and the lucky bag carry a "return" that the client reads; the event's pages do
// not (a refused check is answered 403, so that it is never taken for an answer).
PageRoute route(const char* path, PageReply (*handler)(PageCall&), Refusal refusal) {
    PageRoute page;
    page.method = "POST";
    page.path = path;
    page.refusal = refusal;
    page.handler = handler;
    return page;
}

}  // namespace

int GachaPages::luckyBagAllowance(int vipLevel) {
    if (vipLevel <= 2) return 1;
    if (vipLevel <= 5) return 2;
    if (vipLevel <= 8) return 3;
    if (vipLevel <= 10) return 4;
    return 5;
}

void GachaPages::add(PageTable& table) {
    table.add(route("/gacha2.php", &boxDraw, Refusal::ReturnCode));
    table.add(route("/boddary3.php", &luckyBag, Refusal::ReturnCode));
    table.add(route("/event_check2.php", &eventCheck, Refusal::Forbidden));
    table.add(route("/event_gacha2.php", &eventDraw, Refusal::Forbidden));
}

// The player is const here and the stored count may be from an earlier day, so the day is compared
// and an old count reported as 0.
void GachaPages::addToFullLoad(const Player& player, std::int64_t now, Json::Value& element) {
    element["uservalue21"] = player.gacha.bagDay == GameRules::dayOf(now) ? player.gacha.bagDraws : 0;
}

}  // namespace gameserver
