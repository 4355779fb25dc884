/*
 * Compares two snapshots of the world, taken before and after one request, and returns a Breach
 * for each change the rules don't allow. The tables and name tests in the unnamed namespace say
 * what a page may give, what it must take and where a value must lie; they key on page paths and
 * on dotted entry names such as "u4.gear.57". check() sorts the changed entries into what rose and
 * what fell per holding, tests those sums, and calls ledger() to pair each result with the request
 * that opened it. Both methods carry state from step to step (m_steps, m_open), so steps must be
 * checked once each, in the order they were sent.
 */
#include "RecordInvariants.h"

#include <algorithm>
#include <set>

#include "GameRules.h"

namespace requestfuzz {

namespace {

using Kind = RecordSnapshot::Kind;

// Passing 0 to rfind allows a match at the very start only, so a long name isn't searched further
// along.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The holding a name is of ("u4.bag1.3" -> "bag1", "u4.gear.57" -> "gear").
std::string holdingOf(const std::string& name) {
    // Donor and war member names have their number after the first dot, where an account's holding
    // would stand, so they are caught before the general split. For "u4.bag1.3" the rest is
    // "bag1.3" and the head "bag1"; a name with one dot, like "u4.gold", gives "gold". Folding
    // "gearCount" into "gear" lets check() skip the count by one test, since gear is counted there
    // by its entries.
    const std::size_t dot = name.find('.');
    if (startsWith(name, "donor.")) return "donor.points";
    if (startsWith(name, "warMember.")) return "warMember.points";
    if (dot == std::string::npos) return name;
    const std::string rest = name.substr(dot + 1);
    const std::size_t second = rest.find('.');
    const std::string head = second == std::string::npos ? rest : rest.substr(0, second);
    if (head == "gearCount") return "gear";
    return head;
}

// What each page may give, besides what a level up grants on every page that pays experience.
const std::map<std::string, std::set<std::string>>& givers() {
    // These three are added to the sets of the pages listed after the table, so the table itself
    // names a page's own gifts. "/mirrorend.php" is empty in the table and ends with just these
    // three.
    static const std::set<std::string> levelUp = {"diamonds", "gold", "tickets"};
    static const std::map<std::string, std::set<std::string>> pages = [] {
        // A page missing here and a page with an empty set are treated alike by check(): anything
        // that rises is reported. A new page that gives something therefore needs its entry, with
        // the holding spelled as holdingOf() returns it.
        std::map<std::string, std::set<std::string>> m = {
            {"/gameover.php", {"gold", "diamonds", "bag1", "gear"}},
            {"/gameover2.php", {"gold", "diamonds", "bag2", "gear"}},
            {"/gameover3.php", {"gold", "diamonds", "gear"}},
            {"/caveend.php", {"bag1"}},
            {"/dungeonend5.php", {"gold", "diamonds", "tickets", "sweepTickets", "bag1", "bag2", "gear"}},
            {"/dungeonsotangend3.php", {"gold", "diamonds", "tickets", "sweepTickets", "bag1", "bag2", "gear"}},
            {"/quest3.php", {"diamonds", "tickets", "donor.points"}},
            {"/tutorialbosang.php", {"diamonds", "tickets"}},
            {"/chulsuc.php", {"gold", "sweepTickets"}},
            {"/booknewtouch.php", {"diamonds"}},
            {"/reserve_reward.php", {"diamonds"}},
            {"/adsgift.php", {"diamonds", "tickets"}},
            {"/equip_ad2.php", {"gear"}},
            {"/diashop.php", {"diamonds", "tickets", "sweepTickets", "gear", "vipPoints"}},
            {"/diashoporvel3.php", {"diamonds", "tickets", "sweepTickets", "gear", "vipPoints", "gold"}},
            {"/csdia.php", {"diamonds"}},
            {"/postboxget2.php", {"diamonds", "tickets"}},
            {"/worldpostboxget.php", {"gear", "diamonds", "gold", "tickets"}},
            {"/dailyrewardset.php", {"gold", "diamonds", "tickets", "sweepTickets"}},
            {"/levelpassget.php", {"gold", "diamonds", "tickets", "sweepTickets"}},
            {"/gacha2.php", {"gear", "vipPoints"}},
            {"/event_gacha2.php", {"gear"}},
            {"/boddary3.php", {"gear"}},
            {"/diause.php", {"gold", "tickets", "vipPoints"}},
            {"/worldbuytiket2.php", {"vipPoints"}},
            {"/illusion_enter4.php", {"vipPoints"}},
            {"/illusion_end2.php", {"gold", "bag1", "gear"}},
            {"/mirrorend.php", {}},
            {"/drahellvspureend3.php", {"gear"}},
            {"/dragonraidend3.php", {"gold", "gear"}},
            {"/worldvsend2.php", {"gear"}},
            {"/guildtowerend2.php", {"gear"}},
            {"/guild_usershop2.php", {"tickets", "sweepTickets"}},
            {"/wroldguildshop.php", {"tickets", "sweepTickets", "gold"}},
            {"/wroldguildend.php", {"warMember.points"}},
            {"/wroldguildstatecheck.php", {"warMember.points"}},
            {"/guild_donationgold.php", {"donor.points"}},
            {"/guildmake.php", {"vipPoints"}},
            {"/guildmarkchange.php", {"vipPoints"}},
            {"/goldmake3.php", {"gold"}},
            {"/cristalseperate2.php", {"gold"}},
            {"/cristalmultiseperate2.php", {"gold"}},
            {"/ganghwaminus2.php", {"diamonds"}},
            {"/gear_upgrade2.php", {"gear", "diamonds"}},
            {"/deenhance2.php", {"gear"}},
            {"/enhance3.php", {"gear"}},
            {"/merge_stuff2.php", {"bag1", "bag2"}},
            {"/cristalsegong2.php", {"gear"}},
            {"/cristalallsegong.php", {"gear"}},
            {"/testcode.php", {"gold", "diamonds", "tickets", "sweepTickets", "gear", "bag1", "bag2", "eventGoods"}},
            {"/orvelcsmobile", {"diamonds", "tickets"}},
            {"/ticketuse3.php", {}},
        };
        // insert() merges into the set, so holdings a page already has are kept and repeats do no
        // harm.
        for (const char* xp : {"/gameover.php", "/gameover2.php", "/gameover3.php", "/quest3.php", "/mirrorend.php",
                               "/illusion_end2.php", "/dailyrewardset.php", "/levelpassget.php", "/dungeonend5.php",
                               "/dungeonsotangend3.php", "/testcode.php"}) {
            m[xp].insert(levelUp.begin(), levelUp.end());
        }
        return m;
    }();
    return pages;
}

// The buys: a page whose goods come only with one of its prices spent.
const std::map<std::string, std::set<std::string>>& prices() {
    // One price out of a set is enough. "/enhance3.php" passes when either gear or diamonds fell,
    // and the amount isn't compared here; the fixed ratios of composes and merges are tested at
    // the end of check().
    static const std::map<std::string, std::set<std::string>> pages = {
        {"/gacha2.php", {"diamonds"}},
        {"/event_gacha2.php", {"eventGoods"}},
        {"/diause.php", {"diamonds"}},
        {"/worldbuytiket2.php", {"diamonds"}},
        {"/illusion_enter4.php", {"diamonds"}},
        {"/guild_usershop2.php", {"donor.points"}},
        {"/wroldguildshop.php", {"warMember.points"}},
        {"/merge_stuff2.php", {"bag1", "bag2"}},
        {"/enhance3.php", {"gear", "diamonds"}},
        {"/cristalsegong2.php", {"gold"}},
        {"/cristalallsegong.php", {"gold"}},
        {"/deenhance2.php", {"gear"}},
        {"/gear_upgrade2.php", {"diamonds"}},
    };
    return pages;
}

// The most gear entries one answer of a page gives, by its table (a ten-draw and its bonus, a
// stage's ten boxes, a compose's fifty results, a split's two ...).
const std::map<std::string, long long>& gearBounds() {
    // The bound is on entries that newly appear, not on entries whose value changes. A bound of 0
    // thus lets a page alter gear it finds, while a single new entry breaks it. A page without a
    // line here has no bound on number.
    static const std::map<std::string, long long> pages = {
        {"/gacha2.php", 11}, {"/event_gacha2.php", 1}, {"/boddary3.php", 10}, {"/equip_ad2.php", 1},
        {"/gameover.php", 10}, {"/gameover2.php", 10}, {"/gameover3.php", 10}, {"/dungeonend5.php", 10},
        {"/dungeonsotangend3.php", 10}, {"/illusion_end2.php", 5}, {"/drahellvspureend3.php", 5},
        {"/dragonraidend3.php", 5}, {"/worldvsend2.php", 5}, {"/guildtowerend2.php", 5}, {"/worldpostboxget.php", 1},
        {"/enhance3.php", 50}, {"/deenhance2.php", 2}, {"/gear_upgrade2.php", 1}, {"/diashop.php", 2},
        {"/diashoporvel3.php", 2}, {"/cristalsegong2.php", 0}, {"/cristalallsegong.php", 0},
    };
    return pages;
}

// What a page counts on every answer, a refused one's too, as the device counts it.
bool countedOnEveryAnswer(const std::string& page, const std::string& name) {
    // These exceptions matter only on refused or repeated answers, where check() would otherwise
    // report the change. They match a quest's progress by its number inside the entry name, so
    // other changes on the same page are still reported.
    if (page == "/guild_usershop2.php") return name.find(".quest.23") != std::string::npos;
    if (page == "/illusion_end2.php") return name.find(".quest.24") != std::string::npos;
    // The video before the video diamonds counted the videos quest on the device.
    if (page == "/diashop.php") return name.find(".quest.20") != std::string::npos;
    return false;
}

// Whether one of an entry's groups (";"-joined) had its day move.
bool resetBy(const std::string& groups, const std::set<std::string>& moved) {
    // With "a;b", the first pass cuts at 1 and tests "a"; the second finds no ";", so min() turns
    // npos into the size 3 and "b" is tested; from is then 4 and the loop ends. An entry with no
    // groups is never reset.
    std::size_t from = 0;
    while (!groups.empty() && from <= groups.size()) {
        const std::size_t cut = std::min(groups.find(';', from), groups.size());
        if (moved.count(groups.substr(from, cut - from))) return true;
        from = cut + 1;
    }
    return false;
}

// Builds the text of a report, such as "u4.gold 500 -> 420", with "none" on the side where the
// entry doesn't exist. Six names are written at most; a seventh becomes ", ..." so that a wide
// change stays readable.
std::string shown(const RecordSnapshot& before, const RecordSnapshot& after, const std::vector<std::string>& names) {
    std::string text;
    int n = 0;
    for (const std::string& name : names) {
        if (++n > 6) {
            text += ", ...";
            break;
        }
        const RecordSnapshot::Entry* a = before.find(name);
        const RecordSnapshot::Entry* b = after.find(name);
        text += (text.empty() ? "" : ", ") + name + " " + (a ? std::to_string(a->value) : "none") + " -> " +
                (b ? std::to_string(b->value) : "none");
    }
    return text;
}

// The size is compared first because the subtraction is unsigned: for a text shorter than the tail
// it would wrap to a huge position, and compare() would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A day's count of what was used (draws, buys, runs, quest progress): within one day it only grows.
bool usedToday(const std::string& name) {
    // Tails are matched at the end of the name, which keeps ".entriesUsed" here apart from
    // ".entries" in leftToday(). The two lists must stay disjoint, as check() forbids a fall for
    // one and an unpaid rise for the other.
    for (const char* tail : {".buys", ".draws", ".taken", ".entriesUsed", ".goldBuys", ".ticketBuys", ".dayDonation",
                             ".towerRuns", ".duels"}) {
        if (endsWith(name, tail)) return true;
    }
    return name.find(".quest.") != std::string::npos || name.find(".questTaken.") != std::string::npos;
}

// A day's count of what is left (entries, tickets, buys left): within one day it rises only bought.
bool leftToday(const std::string& name) {
    // The match is case-sensitive, so ".buysLeft" doesn't cover ".worldBuysLeft", and both are
    // listed.
    for (const char* tail : {".entries", ".worldTickets", ".worldBuysLeft", ".buysLeft", "worldRaid.tickets"}) {
        if (endsWith(name, tail)) return true;
    }
    return false;
}

// A quest's progress held at its target ("u4.quest.11" at 3), as the arenas' quests are.
bool heldAtTarget(const std::string& name, long long value) {
    // The 7 is the length of ".quest.", and atoi() reads the digits after it up to the first other
    // character. check() uses this to accept a progress that drops to its target: with a target of
    // 3, going from 5 to 3 is no count turned back, but going from 5 to 2 is.
    const std::size_t at = name.find(".quest.");
    if (at == std::string::npos) return false;
    return value == gameserver::GameRules::questTarget(std::atoi(name.substr(at + 7).c_str()));
}

// Both ends are inclusive. `what` completes the report's "... is no ...", so it is worded with its
// article.
struct Range {
    const char* what;
    long long low;
    long long high;
};

// Where a named value must lie by the game's tables, or nothing.
const Range* rangeOf(const std::string& name, long long value) {
    // Gear and crystal bounds are on the part of the value below 100000. The gear range runs from
    // 100 to 3509 and the crystal range from 100 to 2599. The ranges are static because callers
    // keep the returned pointer.
    static const Range kGear = {"a gear code and +level", 1 * 100 + 0, 35 * 100 + 9};
    static const Range kCrystal = {"a crystal step", 1 * 100, 25 * 100 + 99};
    static const Range kLevel = {"a player level", 1, 100};
    static const Range kSkillLevel = {"a skill grade", 1, 6};
    static const Range kTier = {"a skill tier", 1, 3};
    static const Range kRune = {"a rune mark", 0, 1};
    static const Range kProgress = {"a stage progress", 1, 71};
    // The field is what follows the first dot, so "u4.gear.57" is judged as "gear.57". A name
    // without a dot, or a field no test below knows, has no range and isn't checked.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string field = name.substr(dot + 1);
    if (startsWith(field, "gear.")) {
        // Takes the whole value, since the category sits above the last five digits: 203509 is
        // category 2 and 602599 is category 6, a crystal. The caller must strip the category
        // before comparing with the range.
        const long long category = value / 100000;
        return category <= 5 ? &kGear : &kCrystal;
    }
    if (field == "level") return &kLevel;
    if (startsWith(field, "progress.")) return &kProgress;
    if (startsWith(field, "skill.")) {
        if (field.find(".rune.") != std::string::npos) return &kRune;
        if (field.size() > 6 && field.compare(field.size() - 6, 6, ".level") == 0) return &kSkillLevel;
        if (field.size() > 5 && field.compare(field.size() - 5, 5, ".tier") == 0) return &kTier;
    }
    return nullptr;
}

}  // namespace

// Keeps a running account of what each user has started and not yet finished, so a result sent
// without its start, or sent twice, shows up even though each answer looks right by itself.
// Refused answers and requests without an account return at once, so they neither open nor close
// anything. Reports are appended to `out`, after those check() has already put there.
void RecordInvariants::ledger(const FuzzStep& step, const Sent& sent, int account, const RecordSnapshot& before,
                              const RecordSnapshot& after, std::int64_t now, std::vector<Breach>& out) {
    if (!sent.applied() || account <= 0) return;
    const std::string& page = step.page;
    const int code = std::atoi(step.param("code").c_str());
    const std::string who = "u" + std::to_string(account) + ".";
    auto open = [&](const std::string& content) { ++m_open[who + content]; };
    // Two ticket uses bring the count to 2 and allow two results; a third result brings it to -1
    // and is reported. The count is put back to 0 so that this one breach doesn't make the next
    // proper pair look wrong too.
    auto close = [&](const std::string& content, const std::string& start) {
        if (--m_open[who + content] < 0) {
            m_open[who + content] = 0;
            out.push_back({"grant without its spend", page + " reported a " + content + " no " + start + " opened"});
        }
    };
    // Claims share m_open with the open battles but only go up, so their texts must differ from
    // the contents' names. With a limit of 1 the second claim is reported, and so is each one
    // after it.
    auto once = [&](const std::string& claim, long long limit, const std::string& what) {
        if (++m_open[who + claim] > limit) out.push_back({"grant without its spend", page + " paid " + what + " again"});
    };
    const std::string sweeps = who + "sweepTickets";
    // A sweep is recognised by its effect on the record, not by a request parameter. Both orders
    // of a sweep depend on it: ticket use first, or result first.
    const bool sweepSpent = after.value(sweeps) < before.value(sweeps);
    if (page == "/ticketuse3.php") {
        // A sweep's ticket use that spent pays its result ahead, as the stage popup sends them.
        if (code == 1 || (code == 3 && sweepSpent)) open("stage result");
        if (code == 2 || code == 10) open("cave result");
        if (code == 4) open("mirror battle");
        if (code == 5) open("raid battle");
        if (code == 6) open("hell battle");
        if (code == 8) open("arena fight");
        if (code == 9) open("pure arena fight");
        if (code == 7) close("guild tower run", "tower check");
    }
    // A battle's result follows its ticket use; a sweep's result (sent before its ticket use,
    // as the sweep scene sends them) pays its tickets itself.
    if ((page == "/gameover.php" || page == "/gameover2.php" || page == "/gameover3.php") && !sweepSpent) {
        close("stage result", "ticket use");
    }
    if (page == "/caveend.php") close("cave result", "cave ticket use");
    if (page == "/mirrorend.php") close("mirror battle", "mirror ticket use");
    if (page == "/dragonraidend3.php") close("raid battle", "raid ticket use");
    // One page ends three kinds of battle, and the code tells which one to close. Closing by the
    // page alone would let a hell ticket pay for an arena result.
    if (page == "/drahellvspureend3.php") {
        if (code == 2) close("hell battle", "hell ticket use");
        if (code == 3 || code == 5) close("arena fight", "arena ticket use");
        if (code == 4 || code == 6) close("pure arena fight", "pure arena ticket use");
    }
    // The fetch's codes are 100 above the result's, so code 101 opens "world fight 1", which code
    // 1 of the result page closes. The number is part of the key, so one fight's fetch can't cover
    // the other's result.
    if (page == "/worldcontentuse.php" && (code == 101 || code == 102)) open("world fight " + std::to_string(code - 100));
    if (page == "/worldvsend2.php" && (code == 1 || code == 2)) close("world fight " + std::to_string(code), "cross-server fetch");
    if (page == "/wolrdraidstart.php") open("world raid");
    if (page == "/worldvsend2.php" && code == 4) close("world raid", "world raid start");
    if (page == "/contentsuse7.php" && code == 7 && sent.integer("return", 0) == 1) open("guild duel");
    if (page == "/guildvsend5.php") close("guild duel", "duel fetch");
    if (page == "/ticketcheck3.php" && code == 7) open("guild tower run");
    if (page == "/guildtowerend2.php") close("guild tower run", "tower check");
    if (page == "/wroldguildstart.php") open("world guild battle");
    if (page == "/wroldguildend.php") close("world guild battle", "world guild start");
    if (page == "/illusion_enter4.php") open("illusion run");
    if (page == "/illusion_end2.php") close("illusion run", "illusion entry");
    if (page == "/tutorialbosang.php" && sent.integer("return", 0) == 1) once("tutorial reward", 1, "the tutorial reward");
    // A claim is counted here on a "return" of 0, while the tutorial, quest and attendance claims
    // are counted on 1.
    if (page == "/reserve_reward.php" && sent.integer("return", -1) == 0) once("channel reward", 1, "the channel reward");
    // A store's purchase token is granted once, whoever reports it.
    const bool purchase = page == "/diashoporvel3.php" || (page == "/diashop.php" && code != 1);
    // The token is read from "purchaseToken", or from "inapp1" when that is empty. Its key begins
    // with "world." in place of the account's prefix, so a token granted to user 4 and later to
    // user 7 reaches 2 and is reported.
    const std::string token = step.param("purchaseToken").empty() ? step.param("inapp1") : step.param("purchaseToken");
    if (purchase && code > 0 && code <= 10000 && !token.empty() && sent.integer("return", 0) == 1) {
        if (++m_open["world.token " + token] > 1) {
            out.push_back({"grant without its spend", page + " granted the purchase token \"" + token + "\" again"});
        }
    }
    // A daily claim is paid once a server day; whatever hour the day turns at, a calendar day
    // (UTC) holds at most two of its days.
    if (page == "/quest3.php" && sent.integer("return", 0) == 1) {
        // The day number is part of the key, so each calendar day starts a new count. If the
        // server's day turned at 15:00 UTC, claims at 01:00 and 16:00 would be two server days in
        // one calendar day; that is why 2 are allowed and the third is reported.
        once("quest " + std::to_string(code) + " day " + std::to_string(now / 86400), 2,
             "quest " + std::to_string(code) + "'s reward a third time in one calendar day");
    }
    if (page == "/chulsuc.php" && sent.integer("return", 0) == 1) {
        once("attendance day " + std::to_string(now / 86400), 2, "the attendance a third time in one calendar day");
    }
}

// Runs every test on one step and returns all that it finds; an empty list means that no rule was
// broken. One fault can appear under several headings. The step's own text and outcome are stored
// on the way, for later steps that resend it.
std::vector<Breach> RecordInvariants::check(const FuzzStep& step, const Sent& sent, const RecordSnapshot& before,
                                            const RecordSnapshot& after, std::int64_t now) {
    std::vector<Breach> out;
    const std::vector<std::string> changed = after.changedFrom(before);
    // A key is kept with the account the request names: the same text sent under another
    // account's framing is another request.
    std::string request = std::to_string(step.actor) + "/" + std::to_string(static_cast<int>(step.frame)) + " " +
                          step.method + " " + step.page;
    // Parameters are joined in the order they were sent, so the same values in another order count
    // as a different request.
    for (const auto& [key, value] : step.params) request += " " + key + "=" + value;
    // The resend is a breach only if the text is identical and both answers were applied. A resend
    // whose first try was refused may be applied now.
    if (step.resendOf >= 0 && static_cast<std::size_t>(step.resendOf) < m_steps.size()) {
        const auto& [first, applied] = m_steps[static_cast<std::size_t>(step.resendOf)];
        if (first == request && applied && sent.applied()) {
            out.push_back({"repeat applied again", step.page + ": step " + std::to_string(step.resendOf) +
                                                       "'s request, sent again with its key, was applied a second time"});
        }
    }
    // Stored after the comparison, and for refused steps too, because resendOf is used as an index
    // into this list: skipping a step would shift every later one.
    m_steps.emplace_back(request, sent.applied());

    // Only changed entries are looked at, so a count that stays below 0 is reported at the step
    // that moved it. An entry that is gone from the new snapshot has no value to test.
    for (const std::string& name : changed) {
        const RecordSnapshot::Entry* e = after.find(name);
        if (e && (e->kind == Kind::Holding || e->kind == Kind::Count) && e->value < 0) {
            out.push_back({"count below 0", shown(before, after, {name})});
        }
    }

    if (!sent.applied()) {
        // A new day can turn on any request, a refused one included. Entries in a group whose day
        // moved are therefore excused, along with the day marks themselves.
        const std::vector<std::string> moved = after.daysMovedFrom(before);
        const std::set<std::string> reset(moved.begin(), moved.end());
        std::vector<std::string> kept;
        for (const std::string& name : changed) {
            const RecordSnapshot::Entry* e = after.find(name);
            const RecordSnapshot::Entry* was = before.find(name);
            // An entry may have been added or removed, so either side can be null. A changed name
            // is in at least one snapshot, and its kind and group are read from that one.
            const RecordSnapshot::Entry* any = e ? e : was;
            if (any->kind == Kind::Day || resetBy(any->group, reset)) continue;
            if (countedOnEveryAnswer(step.page, name)) continue;
            kept.push_back(name);
        }
        if (!kept.empty()) {
            // The status and the refusal's text are added for a plain refusal, for example " (403:
            // reason)"; a repeat is named by its heading alone.
            const std::string why = sent.repeat ? "" : " (" + std::to_string(sent.status) + (sent.refusal.empty() ? "" : ": " + sent.refusal) + ")";
            out.push_back({sent.repeat ? "repeat applied again" : "refusal changed the record",
                           step.page + why + ": " + shown(before, after, kept)});
        }
    }

    const int named = sent.userIndex;
    std::vector<std::string> others;
    std::vector<std::string> given;
    // Both maps hold positive amounts per holding, summed over all its entries: gold going from
    // 500 to 420 puts 80 in `fell`. For gear they hold the number of entries that came or went.
    std::map<std::string, long long> rose;
    std::map<std::string, long long> fell;
    const auto& giving = givers();
    const auto page = giving.find(step.page);
    for (const std::string& name : changed) {
        const RecordSnapshot::Entry* e = after.find(name);
        const RecordSnapshot::Entry* was = before.find(name);
        const RecordSnapshot::Entry* any = e ? e : was;
        if (any->kind != Kind::Holding) continue;
        const long long delta = (e ? e->value : 0) - (was ? was->value : 0);
        // A donor's or war member's account number comes right after the first dot, so ownerOf()
        // isn't used for those names.
        const int owner = startsWith(name, "donor.") || startsWith(name, "warMember.")
                              ? std::atoi(name.substr(name.find('.') + 1).c_str())
                              : RecordSnapshot::ownerOf(name);
        const std::string holding = holdingOf(name);
        // An account the step made (a new device's) is no other account's change.
        const bool made = owner != 0 && !before.find("u" + std::to_string(owner) + ".level");
        // An account counts as made in this step when it had no ".level" entry before. Without
        // this skip, a first login's starting holdings would be reported as gifts to another
        // account.
        if (made) continue;
        // Changes to another account are set aside and left out of the sums, so they can't serve
        // as a price or a gift. "/orvelcsmobile" may change accounts other than the one named, but
        // what it gives still has to be in its givers() set.
        if (owner != named && step.page != "/orvelcsmobile") {
            others.push_back(name);
            continue;
        }
        // A gear entry's own value is its code and +level: a change of either is no gift.
        const bool entry = holding == "gear" && name.find(".gear.") != std::string::npos;
        if (entry) {
            // An entry that appears counts as 1 risen and one that disappears as 1 fallen; one
            // present on both sides counts as neither, whatever its new value.
            if (!was || !e) (e ? rose : fell)["gear"] += 1;
            if (!was && (page == giving.end() || !page->second.count("gear"))) given.push_back(name);
            continue;
        }
        // What is left under "gear" is the count of entries, which would count each piece a second
        // time.
        if (holding == "gear") continue;
        if (delta > 0) {
            rose[holding] += delta;
            if (page == giving.end() || !page->second.count(holding)) given.push_back(name);
        } else {
            fell[holding] -= delta;
        }
    }
    const auto bound = gearBounds().find(step.page);
    // The count() test comes first because rose["gear"] would create the key. `rose` would then no
    // longer be empty, and the price test below would take a page that gave nothing for one that
    // did.
    if (bound != gearBounds().end() && rose.count("gear") && rose["gear"] > bound->second) {
        out.push_back({"given where no page gives", step.page + " gave " + std::to_string(rose["gear"]) +
                                                        " gear entries, at most " + std::to_string(bound->second)});
    }
    if (!others.empty()) out.push_back({"another account changed", step.page + " by user " + std::to_string(named) + ": " + shown(before, after, others)});
    if (!given.empty()) out.push_back({"given where no page gives", step.page + ": " + shown(before, after, given)});
    const auto buy = prices().find(step.page);
    // A buy that gave nothing needs no price, so a spend without goods passes this test.
    if (buy != prices().end() && sent.applied() && !rose.empty()) {
        bool paid = false;
        for (const std::string& price : buy->second) paid = paid || fell.count(price) != 0;
        if (!paid) {
            std::string what;
            for (const auto& [holding, amount] : rose) what += (what.empty() ? "" : ", ") + holding + " +" + std::to_string(amount);
            out.push_back({"grant without its spend", step.page + " gave " + what + " and took no price"});
        }
    }
    // Called with the account the answer was for, after the tests on this step alone; these don't
    // depend on the ledger's counts.
    ledger(step, sent, named, before, after, now, out);

    // The day's counts between two turns of the day: what was used stays used, what is left comes
    // back only bought.
    {
        const std::vector<std::string> moved = after.daysMovedFrom(before);
        const std::set<std::string> reset(moved.begin(), moved.end());
        // Any fall in diamonds or donor points counts as payment for the entries that came back;
        // the amount isn't weighed against their number.
        const bool paid = fell.count("diamonds") || fell.count("donor.points");
        std::vector<std::string> undone;
        std::vector<std::string> unpaid;
        for (const std::string& name : changed) {
            const RecordSnapshot::Entry* e = after.find(name);
            const RecordSnapshot::Entry* was = before.find(name);
            // An entry must be on both sides, or there is no earlier count to compare with. One
            // without a day group has no turn of the day to be measured against, so it is left
            // out.
            if (!e || !was || e->kind != Kind::Count || e->group.empty() || resetBy(e->group, reset)) continue;
            if (usedToday(name) && e->value < was->value && !heldAtTarget(name, e->value)) undone.push_back(name);
            if (leftToday(name) && e->value > was->value && !paid) unpaid.push_back(name);
        }
        if (!undone.empty()) out.push_back({"past its limit", step.page + " turned a day's count back: " + shown(before, after, undone)});
        if (!unpaid.empty()) out.push_back({"past its limit", step.page + " gave back a day's entries unpaid: " + shown(before, after, unpaid)});
    }

    for (const std::string& name : changed) {
        const RecordSnapshot::Entry* e = after.find(name);
        if (!e) continue;
        if (const Range* range = rangeOf(name, e->value)) {
            long long v = e->value;
            // rangeOf() needed the whole value for the category; only the code and level are
            // compared. 203509 becomes 3509 and passes, while 203510 becomes 3510 and is reported.
            if (name.find(".gear.") != std::string::npos) v %= 100000;
            if (v < range->low || v > range->high) out.push_back({"outside the tables", name + " " + std::to_string(v) + " is no " + range->what});
        }
    }

    // Each gear uid is one account's, once.
    std::map<std::string, int> holders;
    // Taken from the changed names, so a uid doubled within one account is reported when the mark
    // appears or changes, not at every later step.
    for (const std::string& name : changed) {
        if (name.find(".gearTwice.") != std::string::npos && after.find(name)) {
            out.push_back({"total not conserved", "gear uid " + name.substr(name.find(".gearTwice.") + 11) + " held twice by one account"});
        }
    }
    // Walks all entries, not only the changed ones, because the other holder's entry may have
    // stood unchanged for many steps. "u4.gear.57" and "u7.gear.57" both give uid "57". Testing
    // for exactly 2 makes one report per uid, even with three holders.
    for (const auto& [name, entry] : after.entries()) {
        const std::size_t at = name.find(".gear.");
        if (at == std::string::npos || entry.kind != Kind::Holding) continue;
        const std::string uid = name.substr(at + 6);
        if (++holders[uid] == 2) out.push_back({"total not conserved", "gear uid " + uid + " held twice in the world"});
    }
    if (sent.applied() && step.page == "/guild_donationgold.php") {
        // If the donor goes from 5000 to 4000 gold, the changes of the guild buffs must add up to
        // 1000. Only changed names are summed, as the others would add 0.
        const long long spent = before.value("u" + std::to_string(named) + ".gold") - after.value("u" + std::to_string(named) + ".gold");
        long long pooled = 0;
        for (const std::string& name : changed) {
            if (startsWith(name, "guild.") && name.find(".buff.") != std::string::npos) pooled += after.value(name) - before.value(name);
        }
        if (spent != pooled) {
            out.push_back({"total not conserved", "a donation took " + std::to_string(spent) + " gold and its buffs gained " + std::to_string(pooled)});
        }
    }
    // A compose makes one of four copies, a merge one material of five.
    if (sent.applied() && step.page == "/enhance3.php" && fell["gear"] != 4 * rose["gear"]) {
        out.push_back({"total not conserved", "a compose took " + std::to_string(fell["gear"]) + " gear and gave " +
                                                  std::to_string(rose["gear"])});
    }
    // Both bags are pooled and so are their kinds: ten materials gone and two made is a fair
    // merge, whichever bag they were in.
    const long long materialsIn = fell["bag1"] + fell["bag2"];
    const long long materialsOut = rose["bag1"] + rose["bag2"];
    if (sent.applied() && step.page == "/merge_stuff2.php" && materialsIn != 5 * materialsOut) {
        out.push_back({"total not conserved", "a merge took " + std::to_string(materialsIn) + " materials and gave " +
                                                  std::to_string(materialsOut)});
    }
    // The same balance as a guild donation, against the ".donationPool" entries of the war guilds
    // in place of the buffs.
    if (sent.applied() && step.page == "/worldguilddolldonation.php") {
        const long long spent = before.value("u" + std::to_string(named) + ".gold") - after.value("u" + std::to_string(named) + ".gold");
        long long pooled = 0;
        for (const std::string& name : changed) {
            if (startsWith(name, "warGuild.") && name.find(".donationPool") != std::string::npos) pooled += after.value(name) - before.value(name);
        }
        if (spent != pooled) {
            out.push_back({"total not conserved", "a doll donation took " + std::to_string(spent) + " gold and its pool gained " + std::to_string(pooled)});
        }
    }
    return out;
}

}  // namespace requestfuzz
