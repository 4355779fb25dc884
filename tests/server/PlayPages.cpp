#include "PlayPages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ArenaPages.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "core/Saturate.h"

namespace gameserver {

namespace {

// Ticket check answers, as the stage screens read them.
constexpr int kStartGranted = 1;
constexpr int kSweepGranted = 20;
constexpr int kCheckRefused = 0;
// The server's refusal of a ticket use.
constexpr int kUseRefused = 10000;
// Ticket kinds of the ticket use: a stage battle and a stage sweep.
constexpr int kStageBattle = 1;
constexpr int kStageSweep = 3;

constexpr int kMaxBoxes = 10;
constexpr int kChapters = 7;
constexpr int kStagesPerChapter = 10;

// Reward kinds of a stage result row.
constexpr int kRewardItem = 1;
constexpr int kRewardGold = 2;
constexpr int kRewardDiamonds = 3;
constexpr int kRewardXp = 4;

constexpr int kTutorialDiamonds = 50;
// What the guild quests' claims pay: guild donation points.
constexpr int kQuestDonationPoints = 100;
constexpr int kTutorialTickets = 15;
constexpr int kTutorialLastStage = 3;

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

PageReply ticketCheck(PageCall& call) {
    int code = call.intParam("code", -1000000, 1000000);
    Player& p = call.player();
    int held = GameRules::ticketsNow(p, call.now());
    if (code == 1) {
        if (held < 1) return PageCall::refusedWith(kCheckRefused, "no stamina ticket");
        // The check starts a stage's battle and the tower's alike: the tower's report follows it.
        p.tower.battleOpen = true;
        return PageCall::returning(kStartGranted);
    }
    if (code == 3) {
        if (held < 1 || p.sweepTickets < 1) return PageCall::refusedWith(kCheckRefused, "no ticket for a sweep");
        p.sweepGrant = true;
        return PageCall::returning(kSweepGranted);
    }
    return PageCall::refusedWith(kCheckRefused, "ticket check code " + std::to_string(code) + " is not modelled");
}

PageReply eventCheck(PageCall& call) {
    // No periodic event runs on this server.
    Json::Value e(Json::objectValue);
    for (const char* key : {"unique_id", "use_event_goods", "event_startdate", "event_enddate",
             "event_rewarddate", "gear4_probability", "gear5_probability", "cri4_per", "cri5_per"}) {
        e[key] = 0;
    }
    e["current_servertime"] = static_cast<Json::Int64>(call.now());
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

PageReply ticketUse(PageCall& call) {
    int kind = call.intParam("code", -1000000, 1000000);
    Player& p = call.player();
    if (ArenaPages::usesTicket(kind)) return ArenaPages::ticketUse(call, kind);
    if (kind != kStageBattle && kind != kStageSweep) {
        return PageCall::refusedWith(kUseRefused, "ticket kind " + std::to_string(kind) + " is not modelled");
    }
    int held = GameRules::ticketsNow(p, call.now());
    if (held < 1) return PageCall::refusedWith(kUseRefused, "no stamina ticket");
    if (kind == kStageSweep && p.sweepTickets < 1) return PageCall::refusedWith(kUseRefused, "no sweep ticket");
    GameRules::spendTicket(p, call.now());
    if (kind == kStageSweep) {
        p.sweepTickets -= 1;
    } else {
        p.battleGrant = true;
    }
    return PlayPages::ticketUseAnswer(call, kind);
}

struct RewardRow {
    int kind = 0;
    int amount = 0;
    int category = 0;
};

// Draws one box's reward row: its kind, amount and gear category.
RewardRow drawReward(GameWorld& world, int chapter, int stage, int difficulty) {
    bool gear = GameRules::gearStage(stage, difficulty);
    // A material row of a difficulty-3 material stage would add nothing on the device.
    bool materials = !gear && difficulty != 3;
    int roll = world.roll(100);
    RewardRow row;
    if ((gear && roll < 15) || (materials && roll < 40)) {
        row.kind = kRewardItem;
    } else if (roll < 60) {
        row.kind = kRewardGold;
    } else if (roll < 92) {
        row.kind = kRewardXp;
    } else {
        row.kind = kRewardDiamonds;
    }
    switch (row.kind) {
    case kRewardGold:
        row.amount = 50 * chapter * difficulty + world.roll(50);
        break;
    case kRewardXp:
        row.amount = 10 + 5 * chapter + world.roll(10);
        break;
    case kRewardDiamonds:
        row.amount = 1 + world.roll(3);
        break;
    default:
        if (gear) {
            row.amount = 1;
            row.category = difficulty == 3 ? 5 : 1 + world.roll(3);
        } else {
            row.amount = 1 + world.roll(2);
        }
        break;
    }
    return row;
}

// The tutorial leads from its stages straight to the first skill's first rune, whose popup cannot
// be left before the rune is engraved: while that rune is due, a first-bag material stage whose
// material the rune still lacks pays what is short, in its first material row or else its first
// row, whatever the draw gave.
void payTutorialRune(const Player& p, std::vector<RewardRow>& rows, int chapter, int stage, int difficulty) {
    if (difficulty != 1 || GameRules::gearStage(stage, difficulty)) return;
    int material = 5 * (chapter - 1) + GameRules::stageItem(stage) - 1;
    int shortfall = GameRules::tutorialRuneShortfall(p, material);
    for (const RewardRow& row : rows) shortfall -= row.kind == kRewardItem ? row.amount : 0;
    if (shortfall <= 0) return;
    auto paying = std::find_if(rows.begin(), rows.end(), [](const RewardRow& row) { return row.kind == kRewardItem; });
    if (paying != rows.end()) {
        paying->amount += shortfall;
    } else {
        rows.front() = RewardRow{kRewardItem, shortfall, 0};
    }
}

// Applies a row to the player the way the result scene applies it on the device, so that the
// next full load shows what the scene showed.
void payReward(PageCall& call, const RewardRow& row, int chapter, int stage, int difficulty) {
    Player& p = call.player();
    switch (row.kind) {
    case kRewardGold:
        p.gold += row.amount;
        break;
    case kRewardXp:
        GameRules::addXp(p, row.amount, call.now());
        break;
    case kRewardDiamonds:
        p.diamonds += row.amount;
        break;
    default: {
        int item = GameRules::stageItem(stage);
        if (GameRules::gearStage(stage, difficulty)) {
            int code = 5 * (chapter - 1) + (difficulty == 3 ? item : item - 5);
            std::vector<GearEntry>& list = p.gear[static_cast<size_t>(row.category - 1)];
            if (list.size() < static_cast<size_t>(Player::kGearListSize)) {
                list.push_back(GearEntry{call.world().newGearUid(), code, 0, 1});
            }
            int& found = p.book[static_cast<size_t>(row.category - 1)][static_cast<size_t>(code - 1)];
            if (found == 0) found = 1;
        } else {
            size_t material = static_cast<size_t>(5 * (chapter - 1) + (item - 1));
            (difficulty == 1 ? p.bag1 : p.bag2)[material] += row.amount;
        }
        break;
    }
    }
}

PageReply stageResult(PageCall& call, int difficulty) {
    int boxes = call.intParam("boxvalue", 0, kMaxBoxes);
    int chapter = call.intParam("nowstage1", 1, kChapters);
    int stage = call.intParam("nowstage2", 1, kStagesPerChapter);
    bool sweepAsked = difficulty == 1 && call.intParam("sotangonoff", 0, 1) == 1;
    Player& p = call.player();
    int index = GameRules::stageIndex(chapter, stage);
    int& progress = p.progress[static_cast<size_t>(difficulty - 1)];
    if (index > progress) return PageCall::forbidden("stage " + std::to_string(index) + " is not open yet");

    // A battle's result follows its ticket use; a sweep's follows its granted ticket check. Only
    // difficulty 1 says which one it is; the others take whichever is open, the battle first.
    bool sweep = difficulty == 1 ? sweepAsked : !p.battleGrant;
    if (sweep ? !p.sweepGrant : !p.battleGrant) return PageCall::forbidden("no ticket spent for this result");
    bool cleared = index < progress;
    if (sweep && !cleared) return PageCall::forbidden("only a cleared stage can be swept");
    bool onceOnly = stage == 2 || stage == 4 || stage == 6 || stage == 8 || stage == 9;
    if (difficulty != 1 && cleared && onceOnly) {
        // The gear stages of the upper difficulties pay out once.
        return PageCall::forbidden("this stage pays out only once");
    }
    (sweep ? p.sweepGrant : p.battleGrant) = false;

    if (!sweep && index == progress) progress += 1;
    // The stage quest, as the result scenes count it (a sweep's cave quest comes by "questvalue").
    GameRules::countQuest(p, 0);

    std::vector<RewardRow> rows(static_cast<size_t>(std::max(1, boxes)));
    for (RewardRow& row : rows) row = drawReward(call.world(), chapter, stage, difficulty);
    payTutorialRune(p, rows, chapter, stage, difficulty);
    for (const RewardRow& row : rows) payReward(call, row, chapter, stage, difficulty);
    Json::Value kinds(Json::objectValue);
    Json::Value amounts(Json::objectValue);
    Json::Value categories(Json::objectValue);
    for (int j = 0; j < kMaxBoxes; ++j) {
        RewardRow row = j < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(j)] : RewardRow{};
        kinds["whatcode" + std::to_string(j)] = row.kind;
        amounts["givevalue" + std::to_string(j)] = row.amount;
        categories["whatgearcode" + std::to_string(j)] = row.category;
    }
    Json::Value body(Json::arrayValue);
    body.append(kinds);
    body.append(amounts);
    body.append(categories);
    return withBody(body);
}

// The device reports one quest's progress on its own: the stage sweep's cave fight, code 8
// (quest 7). Every other quest is counted by the page of the action that counts it.
PageReply questProgress(PageCall& call) {
    constexpr int kReportedQuest = 8;
    const int code = call.intParam("code", 1, 25);
    if (code != kReportedQuest) {
        return PageCall::refusedWith(0, PageCall::mismatch("quest code " + std::to_string(code) +
                                                           " is counted by the page of its action, not reported"));
    }
    call.player().questValue[static_cast<size_t>(code - 1)] += 1;
    return PageCall::returning(1);
}

PageReply questClaim(PageCall& call) {
    int code = call.intParam("code", -1000000, 1000000);
    if (code < 1 || code > 25) return PageCall::refusedWith(0, "no such quest");
    Player& p = call.player();
    size_t quest = static_cast<size_t>(code - 1);
    if (p.questTaken[quest] != 0) return PageCall::refusedWith(0, "quest reward already taken today");
    if (!GameRules::questComplete(p, static_cast<int>(quest))) return PageCall::refusedWith(0, "quest not done");
    p.questTaken[quest] = 1;
    // The rewards the quest list grants on the device.
    static constexpr std::array<int, 25> kXp = {100, 30, 30, 0, 0, 0, 0, 50, 100, 100, 100, 100, 100,
        100, 0, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr std::array<int, 25> kDiamonds = {0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0,
        0, 100, 0, 0, 300, 500, 0, 50, 100, 0, 0, 100};
    if (kXp[quest] > 0) GameRules::addXp(p, kXp[quest], call.now());
    p.diamonds += kDiamonds[quest];
    if (quest == 19) GameRules::addTickets(p, 30, call.now());
    if (quest == 22 || quest == 23) {
        GuildDonor& donor = call.world().guilds().donors[p.userIndex];
        donor.points = Saturate::add(donor.points, kQuestDonationPoints);
    }
    return PageCall::returning(1);
}

PageReply dailyQuestReset(PageCall& call) {
    Player& p = call.player();
    // As the device resets them: not the account-link quest, which is not a daily one, nor the
    // watch-videos quest while the super pass stands for its videos; the guild and illusion
    // quests the device takes from the next full load.
    for (size_t q = 0; q < 25; ++q) {
        if (q == 18 || (q == 20 && p.shop.superPass)) continue;
        p.questValue[q] = 0;
        p.questTaken[q] = 0;
    }
    p.questDay = GameRules::dayOf(call.now());
    return PageCall::returning(1);
}

PageReply tutorialReward(PageCall& call) {
    Player& p = call.player();
    if (p.tutorialRewardTaken) {
        PageReply reply = PageCall::returning(0);
        reply.refusal = "tutorial reward already taken";
        return reply;
    }
    p.tutorialRewardTaken = true;
    // The device grants the reward only while the player is still at the first stages; so does
    // the server, so that both agree.
    if (p.progress[0] <= kTutorialLastStage) {
        p.diamonds += kTutorialDiamonds;
        GameRules::addTickets(p, kTutorialTickets, call.now());
    }
    return PageCall::returning(1);
}

PageRoute page(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.handler = handler;
    return route;
}

PageRoute returningPage(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route = page(path, handler);
    route.refusal = Refusal::ReturnCode;
    return route;
}

}  // namespace

void PlayPages::add(PageTable& table) {
    table.add(returningPage("/ticketcheck3.php", &ticketCheck));
    table.add(page("/event_check2.php", &eventCheck));
    table.add(returningPage("/ticketuse3.php", &ticketUse));
    table.add(page("/gameover.php", [](PageCall& call) { return stageResult(call, 1); }));
    table.add(page("/gameover2.php", [](PageCall& call) { return stageResult(call, 2); }));
    table.add(page("/gameover3.php", [](PageCall& call) { return stageResult(call, 3); }));
    table.add(page("/questvalue.php", &questProgress));
    table.add(returningPage("/quest3.php", &questClaim));
    table.add(page("/dayquestinit.php", &dailyQuestReset));
    table.add(page("/tutorialbosang.php", &tutorialReward));
}

PageReply PlayPages::ticketUseAnswer(PageCall& call, int kind) {
    const Player& p = call.player();
    Json::Value e(Json::objectValue);
    e["return"] = 1;
    e["code"] = kind;
    e["result_ticket"] = GameRules::ticketsNow(p, call.now());
    e["result_sotang"] = p.sweepTickets;
    e["take_event_goods"] = 0;
    e["result_event_goods"] = p.eventGoods;
    Json::Value body(Json::arrayValue);
    body.append(e);
    return withBody(body);
}

}  // namespace gameserver
