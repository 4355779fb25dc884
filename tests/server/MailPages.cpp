/*
 * Lists a player's mailbox and turns its posts, and the mails of the platform, into diamonds,
 * tickets and gear. Listing adds the welcome posts once and drops expired ones; both claim pages
 * go through take, which removes the post before anything is granted, so a second claim of it
 * finds nothing. Platform gifts are granted only when PlatformGifts::takeMail confirms them.
 * Ticket gifts arrive on the purchase report page, whose handler is wrapped here, so that page
 * must be in the table before MailPages::add runs if its own handling is to be kept.
 */
#include "MailPages.h"

#include <algorithm>
#include <string>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "PlatformGifts.h"
#include "Player.h"
#include "core/Saturate.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kGone = 2;
constexpr int kRefused = 0;
constexpr int kListed = 99;
constexpr std::int64_t kWeek = 7 * 86400;
constexpr int kWelcomeDiamondKind = 10;  // 500 diamonds
constexpr int kWelcomeTicketKind = 2;    // 15 tickets

bool eventBox(int kind) { return kind >= 1004 && kind <= 1008; }

// The season ranking's diamonds by rank.
int seasonDiamonds(int rank) {
    // The first limit not below the rank decides: rank 7 passes over 1 and 5, stops at 10 and
    // earns 650. A rank below 1 or above 10000 matches no limit and gets the 100 at the end.
    const int lastRanks[] = {1, 5, 10, 30, 100, 300, 1000, 2000, 4000, 7000, 10000};
    const int amounts[] = {1000, 700, 650, 600, 550, 500, 450, 400, 350, 300, 200};
    for (int i = 0; i < 11; ++i) {
        if (rank >= 1 && rank <= lastRanks[i]) return amounts[i];
    }
    return 100;
}

// A grant's answer: done, and the diamonds now held.
PageReply withBalance(const Player& me) {
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["result_dia"] = me.diamonds;
    PageReply reply;
    reply.body.append(e);
    return reply;
}

// The flag lives in the mailbox, so the welcome posts do not come back once claimed or expired.
// Their week runs from the first listing.
void fillOnce(Player& me, std::int64_t now) {
    if (me.mail.filled) return;
    me.mail.filled = true;
    MailPages::addPost(me.mail, kWelcomeDiamondKind, 0, now + kWeek);
    MailPages::addPost(me.mail, kWelcomeTicketKind, 0, now + kWeek);
}

// Posts past their time are gone.
void dropExpired(Player& me, std::int64_t now) {
    auto& posts = me.mail.posts;
    // A post whose time is exactly now is already gone.
    posts.erase(std::remove_if(posts.begin(), posts.end(), [now](const MailState::Post& p) { return p.expiresAt <= now; }),
                posts.end());
}

// Sends the posts by column: four elements, one per key, with the post's position as suffix, so
// the second post is "whatpost1", "time1", "rank1" and "index1". An empty mailbox still gives all
// four, the first with just the return code.
PageReply list(PageCall& call) {
    Player& me = call.player();
    fillOnce(me, call.now());
    dropExpired(me, call.now());
    const char* const keys[4] = {"whatpost", "time", "rank", "index"};
    PageReply reply;
    for (int row = 0; row < 4; ++row) {
        Json::Value element(Json::objectValue);
        if (row == 0) element["return"] = kDone;
        // Posts past the first 99 stay in the mailbox and show up as earlier ones leave.
        for (std::size_t e = 0; e < me.mail.posts.size() && e < static_cast<std::size_t>(kListed); ++e) {
            const MailState::Post& p = me.mail.posts[e];
            const std::string key = keys[row] + std::to_string(e);
            if (row == 0) element[key] = p.kind;
            if (row == 1) element[key] = static_cast<Json::Int64>(p.expiresAt);
            if (row == 2) element[key] = p.value;
            if (row == 3) element[key] = p.index;
        }
        reply.body.append(element);
    }
    return reply;
}

// Takes the post the claim names out of the mailbox; false when it is not there (claimed or
// expired).
bool take(PageCall& call, MailState::Post& taken) {
    Player& me = call.player();
    const int index = call.intParam("postindex", -2147483647, 2147483647);
    // Expired posts go first, so one that was still listed a moment ago cannot be claimed past its
    // time.
    dropExpired(me, call.now());
    auto& posts = me.mail.posts;
    // Matches the post's own index, not its place in the list, which shifts as posts leave.
    const auto it = std::find_if(posts.begin(), posts.end(), [index](const MailState::Post& p) { return p.index == index; });
    if (it == posts.end()) return false;
    // Copied before the erase, which invalidates the iterator.
    taken = *it;
    posts.erase(it);
    return true;
}

PageReply claim(PageCall& call) {
    MailState::Post post;
    if (!take(call, post)) return PageCall::refusedWith(kGone, "no such post in the mailbox");
    if (eventBox(post.kind)) {
        // take has already removed the box, so it is put back for the right page. It keeps its
        // index and expiry but moves to the end of the list.
        call.player().mail.posts.push_back(post);
        return PageCall::refusedWith(kRefused, "an event box is claimed at worldpostboxget");
    }
    Player& me = call.player();
    const int kind = post.kind;
    // For this kind the post's value is a rank, not an amount.
    if (kind == 1) me.diamonds = Saturate::add(me.diamonds, seasonDiamonds(post.value));
    if (kind >= 2 && kind <= 5) GameRules::addTickets(me, 15, call.now());
    // Kind 6 pays 100 diamonds and each kind above it 100 more, so the welcome post of kind 10
    // pays 500.
    if (kind >= 6 && kind <= 199) me.diamonds = Saturate::add(me.diamonds, 100 * kind - 500);
    // The lower bound keeps a negative value from taking diamonds away.
    if (kind == 100000 || kind == 100001) me.diamonds = Saturate::add(me.diamonds, std::max(0, post.value));
    // Rank rewards of the other contents, crystals, gear and guild points are not kept here.
    return withBalance(me);
}

// An event box holds one gear of the first category: a better box, a higher star.
PageReply claimBox(PageCall& call) {
    MailState::Post post;
    if (!take(call, post)) return PageCall::refusedWith(kGone, "no such post in the mailbox");
    Player& me = call.player();
    if (!eventBox(post.kind)) {
        me.mail.posts.push_back(post);
        return PageCall::refusedWith(kRefused, "not an event box");
    }
    // The lower the kind, the better the gear: 1008 gives code 10 and 1004 gives code 30, each the
    // fifth item of its star.
    const int code = 5 * (1009 - post.kind) + 5;
    auto& weapons = me.gear[0];
    // With a full list no gear is added, though the book entry and the reply are the same.
    if (weapons.size() < static_cast<std::size_t>(Player::kGearListSize)) {
        weapons.push_back(GearEntry{call.world().newGearUid(), code, 0, 1});
    }
    int& found = me.book[0][static_cast<std::size_t>(code - 1)];
    // Only an entry not found yet is raised; a seen one stays at 2, so its first-look reward is
    // not paid twice.
    if (found == 0) found = 1;
    Json::Value head(Json::objectValue);
    head["return"] = kDone;
    head["result_dia"] = me.diamonds;
    head["result_gold"] = me.gold;
    head["result_tiket"] = GameRules::ticketsNow(me, call.now());
    head["result_tickettime"] = static_cast<Json::Int64>(me.ticketFullAt);
    // The single reward is row 0 in each of the three objects that follow the head.
    Json::Value categories(Json::objectValue);
    categories["category0"] = 1;
    Json::Value codes(Json::objectValue);
    codes["realcode0"] = code;
    Json::Value counts(Json::objectValue);
    counts["reward_cnt0"] = 1;
    PageReply reply;
    reply.body.append(head);
    reply.body.append(categories);
    reply.body.append(codes);
    reply.body.append(counts);
    return reply;
}

// Both platform grants look the mail up under this name, made from the server number and the
// user's index.
std::string platformUser(PageCall& call) {
    return PlatformGifts::userOf(call.world().options().serverNumber, call.player().userIndex);
}

// The diamonds of a platform mail the device took: granted when the platform handed this user a
// mail of that many diamonds not reported before.
PageReply giftDiamonds(PageCall& call) {
    Player& me = call.player();
    const int count = call.intParam("cs_dia", 0, 2147483647);
    const std::string user = platformUser(call);
    if (!PlatformGifts::takeMail(call.world().platform(), user, true, count)) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch("the platform holds no gift of " + std::to_string(count) +
                                                                  " diamonds for user " + user));
    }
    me.diamonds = Saturate::add(me.diamonds, count);
    return withBalance(me);
}

PageRoute page(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    return route;
}

}  // namespace

void MailPages::addPost(MailState& mail, int kind, int value, std::int64_t expiresAt) {
    // The counter only goes up, and take relies on that to find one post by its index.
    mail.posts.push_back(MailState::Post{kind, value, expiresAt, mail.nextIndex++});
}

void MailPages::add(PageTable& table) {
    table.add(page("/postbox.php", &list));
    table.add(page("/postboxget2.php", &claim));
    table.add(page("/worldpostboxget.php", &claimBox));
    table.add(page("/csdia.php", &giftDiamonds));

    // The platform's ticket gifts come through the purchase report with 20000 + the count.
    PageRoute report = page("/diashoporvel3.php", nullptr);
    std::function<PageReply(PageCall&)> before;
    // Takes over the settings of the existing route and saves its handler before the new one
    // replaces it.
    if (const PageRoute* existing = table.find("POST", "/diashoporvel3.php")) {
        report = *existing;
        before = existing->handler;
    }
    // Captures the old handler by value, since the local `before` is gone once add returns.
    report.handler = [before](PageCall& call) {
        const int code = call.intParam("code", -1000000, 2147483647);
        // The tickets of a platform mail the device took, as the platform handed them; a code
        // of this range that names no such mail may still be a coupon's.
        if (code > kTicketCodeBase &&
            PlatformGifts::takeMail(call.world().platform(), platformUser(call), false, code - kTicketCodeBase)) {
            call.textParam("purchaseToken");
            Player& me = call.player();
            GameRules::addTickets(me, code - kTicketCodeBase, call.now());
            return PageCall::returning(kDone);
        }
        // Every other code goes to the page's former handler unchanged; the refusal below is for a
        // table that had none.
        if (before) return before(call);
        return PageCall::refusedWith(kRefused, "no purchase of product " + std::to_string(code) + " to report");
    };
    table.add(std::move(report));
}

}  // namespace gameserver
