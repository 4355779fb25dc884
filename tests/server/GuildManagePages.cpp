/*
 * Serves the guild's own management: the member card, leaving and closing, admissions, the mark
 * and the notice board. Each handler finds the guild through GuildState and checks the caller's
 * role before it changes anything. Membership is held twice, in the guild's member list and in the
 * player's guildIndex and guildCode, so handlers that add or remove a member update both. Replies
 * come in three forms with different success values: a plain "return" of 1, the approval's
 * "return" of 0 in its last element, and the notices' "returnvalue" of 0.
 */
#include "GuildManagePages.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "GameWorld.h"
#include "GuildPageKit.h"
#include "GuildState.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

using GuildPageKit::elements, GuildPageKit::levelOf, GuildPageKit::nameOf, GuildPageKit::page, GuildPageKit::withBody;

// Takes the std::size_t counters of the loops below and hands the kit the int it expects.
std::string numbered(const char* stem, std::size_t n) { return GuildPageKit::numbered(stem, static_cast<int>(n)); }

// These two serve the plain "return" replies only; the approval and the notice changes count 0 as
// success, so the constants must not be mixed.
constexpr int kDone = 1;
constexpr int kRefused = 10000;
// The approval's own verdicts ("return" of element 5): 1 is the refusal the client shows.
constexpr int kAdmitted = 0;
constexpr int kNotAdmitted = 1;
// The request's codes, not verdicts. They are also the two ends of the range given to intParam, so
// a new code outside 1 to 2 needs that range widened.
constexpr int kApprove = 2;
constexpr int kRefuse = 1;
// The notice changes' verdict ("returnvalue"): 0 done.
constexpr int kNoticeDone = 0;
constexpr int kNoticeRefused = 1;
// An admitted applicant's pair until the hub shows the admission (acknowledged with 86).
constexpr int kAdmittedUnseen = 5;
constexpr int kMostMark = 30;
// Members and applicants are all sent with this one face.
constexpr int kFace = 1;
constexpr int kMostIndex = 2147483647;

// Formats seconds since the epoch as UTC, whatever the host's time zone: 0 gives "1970-01-01
// 00:00:00". That is 19 characters and a terminator, well within the buffer.
std::string dateText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The guild the caller is master of, or null.
Guild* masteredBy(PageCall& call) {
    // Null covers both a caller without a guild and a plain member, so the callers give one
    // refusal for the two cases.
    Guild* g = call.world().guilds().guildOf(call.player().userIndex);
    return g && g->masterIndex == call.player().userIndex ? g : nullptr;
}

// Index and code belong together; clearing one alone would leave a pair that contradicts itself.
void clearPair(Player& p) {
    p.guildIndex = 0;
    p.guildCode = 0;
}

// ----- my guild's card --------------------------------------------------------------------------

// "guildmyguildvalue2": the caller's guild with its members in join order, the master first.
PageReply myGuild(PageCall& call) {
    const GameWorld& world = call.world();
    const Guild* g = world.guilds().guildOf(call.player().userIndex);
    if (!g) return PageCall::forbidden("not in a guild");
    Json::Value body = elements(9);
    body[0]["guildmark"] = g->mark;
    body[1]["guildname"] = g->name;
    body[2]["guildcount"] = static_cast<int>(g->members.size());
    body[3]["guildranking"] = world.guilds().rankOf(g->index);
    body[4]["guildmastername"] = nameOf(world, g->masterIndex);
    // The suffix made from k ties the four lists together: the same number in elements 5 to 8
    // speaks of the same member.
    for (std::size_t k = 0; k < g->members.size(); ++k) {
        const int user = g->members[k].userIndex;
        body[5][numbered("index", k)] = user;
        body[6][numbered("userface", k)] = kFace;
        body[7][numbered("lv", k)] = levelOf(world, user);
        body[8][numbered("username", k)] = nameOf(world, user);
    }
    return withBody(body);
}

// ----- leaving and closing ----------------------------------------------------------------------

// "guildexit4": a member leaves; the master passes the role or closes the guild instead.
PageReply leave(PageCall& call) {
    Player& me = call.player();
    Guild* g = call.world().guilds().guildOf(me.userIndex);
    if (!g) return PageCall::refusedWith(kRefused, "not in a guild");
    // Letting the master out here would leave masterIndex naming someone outside the member list,
    // and masteredBy would then find no one to run the guild.
    if (g->masterIndex == me.userIndex) return PageCall::refusedWith(kRefused, "the master does not leave");
    // remove_if keeps the remaining members in their order, which the card relies on for its join
    // order.
    g->members.erase(std::remove_if(g->members.begin(), g->members.end(),
                                    [&me](const GuildMember& m) { return m.userIndex == me.userIndex; }),
                     g->members.end());
    clearPair(me);
    return PageCall::returning(kDone);
}

// "guildmasterexit3": a master alone closes the guild; its applications go with it.
PageReply close(PageCall& call) {
    Player& me = call.player();
    Guild* g = masteredBy(call);
    if (!g) return PageCall::refusedWith(kRefused, "not a guild master");
    if (g->members.size() > 1) return PageCall::refusedWith(kRefused, "the guild still has members");
    // The guild leaves the model here, so g must not be used afterwards; what remains touches only
    // the player.
    call.world().guilds().guilds.erase(g->index);
    clearPair(me);
    return PageCall::returning(kDone);
}

// ----- admissions -------------------------------------------------------------------------------

// "guildapplylist": the applicants, oldest first, and the automatic admission (1 on: a join is
// a membership at once, which the guild model keeps as admission kind 0).
PageReply applicants(PageCall& call) {
    const GameWorld& world = call.world();
    const Guild* g = masteredBy(call);
    if (!g) return PageCall::forbidden("not a guild master");
    Json::Value body = elements(5);
    for (std::size_t k = 0; k < g->applicants.size(); ++k) {
        const int user = g->applicants[k];
        body[0][numbered("index", k)] = user;
        body[1][numbered("userface", k)] = kFace;
        body[2][numbered("lv", k)] = levelOf(world, user);
        body[3][numbered("username", k)] = nameOf(world, user);
    }
    body[4]["autojoin"] = g->autoJoin == 0 ? 1 : 0;
    return withBody(body);
}

// "guildautojoinonoff": the admission kind turns over.
PageReply switchAdmission(PageCall& call) {
    Guild* g = masteredBy(call);
    if (!g) return PageCall::refusedWith(kRefused, "not a guild master");
    // Any value other than 0 turns to 0, so the stored kind stays within 0 and 1 after a switch.
    g->autoJoin = g->autoJoin == 0 ? 1 : 0;
    return PageCall::returning(kDone);
}

// "guildapproverefuse3": code 2 admits the applicant within the member limit, code 1 refuses;
// either way the application ends. The approval answers the new member and the count.
PageReply answerApplicant(PageCall& call) {
    GameWorld& world = call.world();
    const int code = call.intParam("code", kRefuse, kApprove);
    const int user = call.intParam("target_user_index", 0, kMostIndex);
    // Built before the checks because every outcome, refusals included, answers with all six
    // elements. The lambda below holds it by reference, so whatever is filled in before the call
    // to verdict goes out with the reply.
    Json::Value body = elements(6);
    Guild* g = masteredBy(call);
    auto verdict = [&body](int value, const char* why) {
        body[5]["return"] = value;
        PageReply reply = withBody(body);
        reply.refusal = why ? why : "";
        return reply;
    };
    if (!g) return verdict(kNotAdmitted, "not a guild master");
    if (!g->hasApplicant(user)) return verdict(kNotAdmitted, "no such applicant");
    // Removes every entry of this user, so one answer also ends a repeated application.
    auto drop = [g, user] { g->applicants.erase(std::remove(g->applicants.begin(), g->applicants.end(), user), g->applicants.end()); };
    if (code == kRefuse) {
        drop();
        // The application has already been dropped by now, so a player the world does not find
        // merely goes without the pair's reset.
        if (Player* applicant = world.find(user)) clearPair(*applicant);
        body[4]["count"] = static_cast<int>(g->members.size());
        // A refusal that was carried out also answers 0; 1 is kept for requests that could not be
        // done.
        return verdict(kAdmitted, nullptr);
    }
    // Checked before the drop, so a full guild leaves the application standing for a later try.
    // With a limit of 20, 19 members still let one in and 20 do not. Refusing an applicant does
    // not depend on room.
    if (static_cast<int>(g->members.size()) >= GuildState::memberLimit(g->level)) return verdict(kNotAdmitted, "the guild is full");
    drop();
    // Appended at the end to keep join order. The time stored here starts the day a new member
    // waits before donating.
    g->members.push_back({user, call.now(), 0, 0});
    if (Player* applicant = world.find(user)) {
        applicant->guildIndex = g->index;
        // The guild alarm page later turns this 5 into 2, once the player has seen the admission.
        applicant->guildCode = kAdmittedUnseen;
    }
    body[0]["index"] = user;
    body[1]["lv"] = levelOf(world, user);
    body[2]["faceindex"] = kFace;
    body[3]["nickname"] = nameOf(world, user);
    // Counted after the insertion, so the new member is included.
    body[4]["count"] = static_cast<int>(g->members.size());
    return verdict(kAdmitted, nullptr);
}

// ----- the mark ---------------------------------------------------------------------------------

// "guildmarkchange": the master's new mark for 300 diamonds, booked with as many VIP points.
PageReply changeMark(PageCall& call) {
    Player& me = call.player();
    const int mark = call.intParam("markcode", 1, kMostMark);
    Guild* g = masteredBy(call);
    if (!g) return PageCall::refusedWith(kRefused, "not a guild master");
    // Role and price are both settled before anything is written, so a refusal costs nothing.
    // Exactly 300 diamonds are enough and leave 0.
    if (me.diamonds < GuildManagePages::kMarkPrice) return PageCall::refusedWith(kRefused, "fewer than 300 diamonds");
    me.diamonds -= GuildManagePages::kMarkPrice;
    me.vipPoints += GuildManagePages::kMarkPrice;
    g->mark = mark;
    return PageCall::returning(kDone);
}

// ----- the notice board -------------------------------------------------------------------------

PageReply noticeVerdict(int value, const char* why) {
    // One object in an array, with the verdict under "returnvalue" instead of "return". A null why
    // leaves the reply's refusal text as it was.
    Json::Value body(Json::arrayValue);
    Json::Value e(Json::objectValue);
    e["returnvalue"] = value;
    body.append(e);
    PageReply reply = withBody(body);
    if (why) reply.refusal = why;
    return reply;
}

// The guild named by "guild_index" when the caller belongs to it (and, for a change, masters it).
Guild* boardOf(PageCall& call, bool change) {
    // The guild comes from the request, not from the caller, so membership has to be checked here.
    // Reading needs membership alone; a change needs the master too. Null stands for each failure
    // alike.
    Guild* g = call.world().guilds().find(call.intParam("guild_index", 0, kMostIndex));
    if (!g || !g->hasMember(call.player().userIndex)) return nullptr;
    if (change && g->masterIndex != call.player().userIndex) return nullptr;
    return g;
}

// The pointer leads into the guild's own list, so use it before a notice is added or removed. Null
// when no notice has the index.
GuildNotice* noticeOf(Guild& g, int index) {
    for (GuildNotice& n : g.notices) {
        if (n.index == index) return &n;
    }
    return nullptr;
}

// "guild_getnotice": one element per notice, oldest first (the board sorts them).
PageReply notices(PageCall& call) {
    const Guild* g = boardOf(call, false);
    if (!g) return PageCall::forbidden("not a member of that guild");
    Json::Value body(Json::arrayValue);
    for (const GuildNotice& n : g->notices) {
        Json::Value e(Json::objectValue);
        e["notice_index"] = n.index;
        e["title"] = n.title;
        e["body"] = n.body;
        e["create_date"] = n.createDate;
        e["creator_name"] = n.creatorName;
        body.append(e);
    }
    return withBody(body);
}

// The checks run from role to text to room, and the index counter moves only when a notice is
// really stored.
PageReply writeNotice(PageCall& call) {
    const std::string title = call.textParam("notice_title");
    const std::string text = call.textParam("notice_body");
    Guild* g = boardOf(call, true);
    if (!g) return noticeVerdict(kNoticeRefused, "not the master of that guild");
    if (title.empty() || text.empty()) return noticeVerdict(kNoticeRefused, "an empty title or body");
    if (static_cast<int>(g->notices.size()) >= GuildManagePages::kMostNotices) return noticeVerdict(kNoticeRefused, "the board is full");
    // The notice takes the counter's present value and the counter then moves on. Deleting does
    // not turn it back: after notice 4 is written and deleted, the next one is 5, so an old index
    // cannot hit a newer notice.
    g->notices.push_back({g->nextNoticeIndex++, title, text, dateText(call.now()), call.player().nickname});
    return noticeVerdict(kNoticeDone, nullptr);
}

// Only title and body are replaced; index, date, writer's name and place on the board stay. An
// unknown index is reported before an empty text.
PageReply modifyNotice(PageCall& call) {
    const int index = call.intParam("notice_index", 0, kMostIndex);
    const std::string title = call.textParam("notice_title");
    const std::string text = call.textParam("notice_body");
    Guild* g = boardOf(call, true);
    if (!g) return noticeVerdict(kNoticeRefused, "not the master of that guild");
    GuildNotice* n = noticeOf(*g, index);
    if (!n) return noticeVerdict(kNoticeRefused, "no such notice");
    if (title.empty() || text.empty()) return noticeVerdict(kNoticeRefused, "an empty title or body");
    n->title = title;
    n->body = text;
    return noticeVerdict(kNoticeDone, nullptr);
}

PageReply deleteNotice(PageCall& call) {
    const int index = call.intParam("notice_index", 0, kMostIndex);
    Guild* g = boardOf(call, true);
    if (!g) return noticeVerdict(kNoticeRefused, "not the master of that guild");
    // The erase below would pass silently over an unknown index. This look-up makes a second
    // deletion of the same notice a refusal instead of a success.
    if (!noticeOf(*g, index)) return noticeVerdict(kNoticeRefused, "no such notice");
    g->notices.erase(std::remove_if(g->notices.begin(), g->notices.end(), [index](const GuildNotice& n) { return n.index == index; }),
                     g->notices.end());
    return noticeVerdict(kNoticeDone, nullptr);
}

}  // namespace

// These paths are added without first asking the table whether they are taken, unlike the World
// tower's path among the hub pages.
void GuildManagePages::add(PageTable& table) {
    table.add(page("/guildmyguildvalue2.php", &myGuild));
    table.add(page("/guildexit4.php", &leave));
    table.add(page("/guildmasterexit3.php", &close));
    table.add(page("/guildapplylist.php", &applicants));
    table.add(page("/guildautojoinonoff.php", &switchAdmission));
    table.add(page("/guildapproverefuse3.php", &answerApplicant));
    table.add(page("/guildmarkchange.php", &changeMark));
    table.add(page("/guild_getnotice.php", &notices));
    table.add(page("/guild_addnotice.php", &writeNotice));
    table.add(page("/guild_modifynotice.php", &modifyNotice));
    table.add(page("/guild_delnotice.php", &deleteNotice));
}

}  // namespace gameserver
