/*
 * Serves three tool pages: one changes the calling player's own account by a test code, one acts
 * on a player named by index, and one returns fixed monster records. The framing given to route()
 * decides whether a page needs an account, has its stamp checked and how it refuses. The admin
 * page gets no account that way, so it checks the session in its authorization value itself before
 * it reads the command.
 */
#include "ToolsPages.h"

#include <string>
#include <vector>

#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "core/Saturate.h"

namespace gameserver {

namespace {

constexpr int kLastTestCode = 34;
// Outside the command range 1 to 70, as kGrantError is, so neither can be confused with an echoed
// command code.
constexpr int kNoSuchUser = 99;
constexpr int kGrantError = 0;
constexpr int kLastCommand = 70;
constexpr int kCrystalSteps = 25;

PageReply testCode(PageCall& call) {
    // The wide range lets unknown codes reach the default case, where they get a normal reply with
    // "success" 0.
    const int code = call.intParam("code", -2147483647, 2147483647);
    Player& me = call.player();
    bool applied = true;
    switch (code) {
        case 1:  // currencies up
            me.sweepTickets = Saturate::add(me.sweepTickets, 1000);
            me.diamonds = Saturate::add(me.diamonds, 10000);
            me.gold += 10000000.0;
            me.tickets = Saturate::add(me.tickets, 1000);
            break;
        // Stamina tickets keep their count here, though code 1 raises them.
        case 6:  // currencies to nothing
            me.sweepTickets = 0;
            me.diamonds = 0;
            me.gold = 0;
            break;
        case 9:  // level 1
            me.level = 1;
            me.xp = 0;
            break;
        case 29:  // crystals of every kind: one of each step at +0
            // Gear lists are stored at category - 1, so these are lists 5 to 9, with up to 25 new
            // entries each.
            for (int category = 6; category <= 10; ++category) {
                std::vector<GearEntry>& list = me.gear[static_cast<std::size_t>(category - 1)];
                for (int step = 1; step <= kCrystalSteps; ++step) {
                    // Tested before each entry, so a nearly full list takes what fits: with 10
                    // places left it gets steps 1 to 10, and the code still counts as applied.
                    if (list.size() < static_cast<std::size_t>(Player::kGearListSize)) {
                        list.push_back(GearEntry{call.world().newGearUid(), step, 0, 1});
                    }
                }
            }
            break;
        default:
            applied = false;  // a test change this server does not model, or no test code
            break;
    }
    PageReply reply;
    Json::Value head(Json::objectValue);
    // "return" is 1 even when nothing changed; only "success" tells the two apart.
    head["return"] = 1;
    head["success"] = applied && code >= 1 && code <= kLastTestCode ? 1 : 0;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(head);
    return reply;
}

// "<user index>/<access token>" of a session opened on this server.
bool authorized(PageCall& call) {
    // A missing value becomes empty text, which has no slash and is refused below.
    const std::string header = call.params().get(ToolsPages::kAuthorizationKey).value_or("");
    const std::size_t slash = header.find('/');
    if (slash == std::string::npos) return false;
    const auto index = FormParams::toInteger(header.substr(0, slash));
    // The bounds come before the cast to int, so a larger number cannot turn into another player's
    // index.
    if (!index || *index <= 0 || *index > 2147483647) return false;
    const Player* staff = call.world().find(static_cast<int>(*index));
    // The token is all that follows the first slash. A player with an empty token never matches,
    // so "12/" is refused even if player 12 exists.
    return staff != nullptr && !staff->accessToken.empty() && staff->accessToken == header.substr(slash + 1);
}

// Replies with an array of three objects in fixed order: the result, the "googlekey" and the
// nickname, which is empty when no player was found.
PageReply adminCommand(PageCall& call) {
    if (!authorized(call)) return PageCall::forbidden("no session behind the authorization");
    const int code = call.intParam("code", -2147483647, 2147483647);
    const int index = call.intParam("index", -2147483647, 2147483647);
    Player* target = index > 0 ? call.world().find(index) : nullptr;
    int result = code;
    // The player is checked before the code: code 500 answers 99 for an unknown index and 0 for a
    // known one.
    if (target == nullptr) {
        result = kNoSuchUser;
    } else if (code < 1 || code > kLastCommand) {
        result = kGrantError;
    } else if (code == 56 || code == 57 || code == 58) {
        target->diamonds = Saturate::add(target->diamonds, code == 56 ? 10 : code == 57 ? 50 : 100);
    } else if (code == 70) {
        target->tickets = Saturate::add(target->tickets, 15);
    }
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    Json::Value head(Json::objectValue);
    head["return"] = result;
    reply.body.append(head);
    Json::Value key(Json::objectValue);
    key["googlekey"] = "";  // no account of this server is linked to Google
    reply.body.append(key);
    Json::Value name(Json::objectValue);
    name["nickname"] = target != nullptr ? target->nickname : "";
    reply.body.append(name);
    return reply;
}

// The values grow in proportion to the stage, and the wave is only recorded: stage 3 gives nAtt
// 150, nDef 30 and dHp 3000 in both of its waves.
Json::Value monster(int stage, int wave) {
    Json::Value m(Json::objectValue);
    m["nKind"] = 1;
    m["nStage"] = stage;
    m["nWave"] = wave;
    m["strMonster"] = "";
    m["nAtt"] = 50 * stage;
    m["nDef"] = 10 * stage;
    m["dHp"] = 1000.0 * stage;
    m["fSpd"] = 1.0;
    m["nLevel"] = stage;
    return m;
}

// Three tower floors of two waves.
PageReply testMonsters(PageCall&) {
    Json::Value monsters(Json::arrayValue);
    for (int stage = 1; stage <= 3; ++stage) {
        for (int wave = 1; wave <= 2; ++wave) monsters.append(monster(stage, wave));
    }
    // All six records go into one group, the single entry of "MonsterList".
    Json::Value group(Json::objectValue);
    group["monster"] = monsters;
    PageReply reply;
    reply.body = Json::Value(Json::objectValue);
    reply.body["MonsterList"] = Json::Value(Json::arrayValue);
    reply.body["MonsterList"].append(group);
    return reply;
}

PageRoute route(const char* method, const char* path, Framing framing, PageReply (*handler)(PageCall&)) {
    PageRoute r;
    r.method = method;
    r.path = path;
    r.framing = framing;
    // Common pages need an account and a checked stamp and refuse by return code; Distribution
    // pages have neither and refuse as forbidden.
    r.needsAccount = framing != Framing::Distribution;
    r.checksStamp = framing == Framing::Common;
    r.refusal = framing == Framing::Common ? Refusal::ReturnCode : Refusal::Forbidden;
    r.handler = handler;
    return r;
}

}  // namespace

// The test code page must stay Common, since its handler works on call.player(); the other two
// handlers never ask for the calling player.
void ToolsPages::add(PageTable& table) {
    table.add(route("POST", "/testcode.php", Framing::Common, &testCode));
    table.add(route("POST", "/orvelcsmobile", Framing::Distribution, &adminCommand));
    table.add(route("GET", "/testmonster", Framing::Distribution, &testMonsters));
}

}  // namespace gameserver
