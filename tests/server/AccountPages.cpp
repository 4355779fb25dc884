/*
 * Answers the account requests of the game: making an account, opening a session, the title
 * ranking, nicknames and push switches, tickets, server time and the account check.
 * AccountPages::add ties a path to a handler, which reads its parameters from the PageCall, reads
 * or changes the Player and returns a JSON array or a bare return code. A client goes through them
 * in order: user5 makes the player for a device key, session hands out the access token and index,
 * and introrank2 hands out the login stamp. The shared state is the Player held by the GameWorld.
 */
#include "AccountPages.h"

#include <optional>
#include <string_view>

#include "AccountLinkPages.h"
#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"

namespace gameserver {

namespace {

// Results of the nickname codes of the user value page, as the nickname popups read them.
constexpr int kNameDone = 55;
constexpr int kNameFree = 1;
constexpr int kNameTaken = 2;
constexpr int kNameRefused = 4;
constexpr int kNameNoDiamonds = 5;
// Answers both wrong moments: code 9 before a first nickname is made, and code 11 after it is.
constexpr int kNameNotNow = 100;
constexpr int kNameChangePrice = 300;
// Counted in letters, not bytes: ten letters of three bytes each take 30 bytes and still pass.
constexpr size_t kNameMaxLetters = 10;
constexpr size_t kMinDeviceKey = 3;
// Code 1 looks the account up by device key; codes 2 to 4 become identity kinds 0 to 2.
constexpr int kGuestLogin = 1;

Json::Value oneElement(Json::Value element) {
    Json::Value body(Json::arrayValue);
    body.append(std::move(element));
    return body;
}

PageReply withBody(Json::Value body) {
    PageReply reply;
    reply.body = std::move(body);
    return reply;
}

// Counts the letters of valid UTF-8; nothing for broken text.
std::optional<size_t> letterCount(std::string_view text) {
    size_t letters = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0x41 is one byte, 0xC3 two (0xC3 >> 5 is 6), 0xE0 to
        // 0xEF three, 0xF0 to 0xF7 four. A continuation byte in lead position matches none and
        // gives 0, which ends the count.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Must come before the inner loop, which reads text[i + k] without a bounds check of its
        // own.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        }
        i += length;
        ++letters;
    }
    return letters;
}

// Return 1 means a new player was made, 2 that the device key already has one, which stays as it
// is, and 0 that the key has fewer than three bytes.
PageReply makeUser(PageCall& call) {
    std::string key = call.textParam("phone_key");
    if (key.size() < kMinDeviceKey) return PageCall::refusedWith(0, "device key too short");
    if (call.world().findByDeviceKey(key) != nullptr) return PageCall::returning(2);
    call.world().makePlayer(key);
    return PageCall::returning(1);
}

// With code 1, phone_key is a device key; with the other codes the same parameter carries the
// linked identity.
PageReply session(PageCall& call) {
    std::string key = call.textParam("phone_key");
    int kind = call.intParam("code", 1, 4);
    std::string clientVersion = call.textParam("clientVer");
    Player* player = kind == kGuestLogin ? call.world().findByDeviceKey(key)
                                         : AccountLinkPages::linkedTo(call.world(), kind - 2, key);
    if (player == nullptr) return PageCall::forbidden("no account for this device");
    call.world().openSession(*player);
    player->clientVersion = clientVersion;
    Json::Value element(Json::objectValue);
    element["access_token"] = player->accessToken;
    element["index"] = player->userIndex;
    return withBody(oneElement(element));
}

// The reply is read by position: names at 0, the shown equipment at 1 to 4, the account flags at 5
// and the login stamp at 6.
PageReply titleRanking(PageCall& call) {
    Player& me = call.player();
    std::vector<const Player*> best = call.world().bestPlayers(3);
    Json::Value body(Json::arrayValue);
    Json::Value names(Json::objectValue);
    for (size_t i = 0; i < best.size(); ++i) {
        // A player without a nickname gets no key, but the numbers of the others do not shift, so
        // sangdeid2 and sangdegear2 still mean the same player.
        if (!best[i]->nickname.empty()) names["sangdeid" + std::to_string(i)] = best[i]->nickname;
    }
    body.append(names);
    // Element k + 1 holds equipment kind k of each player: the three main slots and the sixth.
    constexpr size_t kShownSlots[4] = {0, 1, 2, 5};
    for (size_t slot : kShownSlots) {
        Json::Value kind(Json::objectValue);
        for (size_t i = 0; i < best.size(); ++i) kind["sangdegear" + std::to_string(i)] = best[i]->equipped[slot];
        body.append(kind);
    }
    Json::Value account(Json::objectValue);
    account["hack"] = me.sanction;
    account["chatting_block"] = me.chatBlock;
    body.append(account);
    Json::Value stamp(Json::objectValue);
    stamp["unitime"] = me.loginStamp;
    body.append(stamp);
    // Set in the same call that puts the stamp in the reply.
    me.stampDelivered = true;
    return withBody(body);
}

PageReply userValue(PageCall& call) {
    Player& me = call.player();
    int code = call.intParam("code", -1000000, 1000000);
    std::string name = call.textParam("changeid");
    GameWorld& world = call.world();
    // Codes 1 to 8 flip push[0] to push[7]: zero becomes 1, anything else becomes 0. No name is
    // needed, so this comes before the nickname check.
    if (code >= 1 && code <= 8) {
        int& pushSwitch = me.push[static_cast<size_t>(code - 1)];
        pushSwitch = pushSwitch == 0 ? 1 : 0;
        return PageCall::returning(1);
    }
    // The three nickname codes share one check, so the cases below can take the letters of the
    // name as valid.
    if (code == 9 || code == 10 || code == 11) {
        if (int problem = AccountPages::nicknameProblem(name)) {
            return PageCall::refusedWith(problem, "nickname not allowed");
        }
    }
    switch (code) {
    case 9:
        // The checks all come before the charge, so a refused change costs no diamonds and leaves
        // the old name.
        if (!me.nicknameMade) return PageCall::refusedWith(kNameNotNow, "no nickname to change yet");
        if (world.nicknameTaken(name, me.userIndex)) return PageCall::refusedWith(kNameTaken, "nickname taken");
        if (me.diamonds < kNameChangePrice) return PageCall::refusedWith(kNameNoDiamonds, "not enough diamonds");
        me.diamonds -= kNameChangePrice;
        me.nickname = name;
        return PageCall::returning(kNameDone);
    case 10:
        if (world.nicknameTaken(name, me.userIndex)) return PageCall::refusedWith(kNameTaken, "nickname taken");
        // Remembered for code 11, which makes a nickname final only when it equals this one. A
        // later check replaces it.
        me.checkedNickname = name;
        return PageCall::returning(kNameFree);
    case 11:
        if (me.nicknameMade) return PageCall::refusedWith(kNameNotNow, "the first nickname is already made");
        if (name == me.checkedNickname) {
            // A checked name becomes the player's own; an unchecked one (the boot's default) stays
            // provisional until the player confirms one.
            if (world.nicknameTaken(name, me.userIndex)) return PageCall::refusedWith(kNameTaken, "nickname taken");
            me.nicknameMade = true;
        }
        // Reached for unchecked names too; nicknameMade then stays false, so code 11 can be sent
        // again with another name.
        me.nickname = name;
        return PageCall::returning(kNameDone);
    default:
        return PageCall::refusedWith(0, "unknown user value code " + std::to_string(code));
    }
}

PageReply pushToken(PageCall& call) {
    call.player().pushToken = call.textParam("pushtoken");
    return PageCall::returning(1);
}

PageReply ticketValues(PageCall& call) {
    call.intParam("user_index", 0, 2147483647);
    Player& me = call.player();
    Json::Value element(Json::objectValue);
    // uservalue0 is the ticket count at this moment, uservalue1 the stored time at which the
    // tickets are full, and uservalue2 the server's time to measure it against.
    element["uservalue0"] = GameRules::ticketsNow(me, call.now());
    element["uservalue1"] = static_cast<Json::Int64>(me.ticketFullAt);
    element["uservalue2"] = static_cast<Json::Int64>(call.now());
    return withBody(oneElement(element));
}

// The seconds to the two resets, at the hours the server's counters turn.
PageReply serverTime(PageCall& call) {
    Json::Value element(Json::objectValue);
    element["current_servertime"] = static_cast<Json::Int64>(call.now());
    element["remain_inittime04"] = static_cast<Json::Int64>(GameRules::secondsToTurn(call.now(), GameRules::kDailyResetHour));
    element["remain_inittime12"] = static_cast<Json::Int64>(GameRules::secondsToTurn(call.now(), GameRules::kDonationResetHour));
    return withBody(oneElement(element));
}

// The same two flags as in the title ranking, but the sanction is called hackuser here and hack
// there.
PageReply accountCheck(PageCall& call) {
    Json::Value element(Json::objectValue);
    element["chatting_block"] = call.player().chatBlock;
    element["hackuser"] = call.player().sanction;
    return withBody(oneElement(element));
}

// Fields not set here keep PageRoute's defaults. A page that needs others changes the returned
// route before add moves it into the table.
PageRoute page(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.handler = handler;
    return route;
}

}  // namespace

int AccountPages::nicknameProblem(const std::string& name) {
    static constexpr std::string_view kSpecial = "!@#$%^&*()/<>.\"\\[]";
    auto letters = letterCount(name);
    // The empty optional for broken UTF-8 has to be tested before it is dereferenced.
    if (!letters || *letters == 0 || *letters > kNameMaxLetters) return kNameRefused;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // Works byte by byte, which is enough for UTF-8: the bytes of a multi-byte letter are 0x80
        // or higher, so they match neither the control range, the space, 0x7F nor the ASCII signs
        // in kSpecial.
        if (u <= 0x20 || u == 0x7F || kSpecial.find(c) != std::string_view::npos) return kNameRefused;
    }
    return 0;
}

void AccountPages::add(PageTable& table) {
    // Account and session come before any login stamp exists: they check neither the stamp nor
    // the user index the client still carries from an earlier session.
    PageRoute make = page("/user5.php", &makeUser);
    make.needsAccount = false;
    make.checksStamp = false;
    make.refusal = Refusal::ReturnCode;
    table.add(std::move(make));

    PageRoute open = page("/session.php", &session);
    open.needsAccount = false;
    open.checksStamp = false;
    table.add(std::move(open));

    // The title ranking hands the login stamp out, so it cannot ask for it.
    PageRoute ranking = page("/introrank2.php", &titleRanking);
    ranking.checksStamp = false;
    table.add(std::move(ranking));

    PageRoute value = page("/uservalue.php", &userValue);
    // The handler answers its refusals with numbered codes, which the nickname popups tell apart.
    value.refusal = Refusal::ReturnCode;
    table.add(std::move(value));

    table.add(page("/pushtoken.php", &pushToken));
    table.add(page("/ticketallvalue.php", &ticketValues));
    table.add(page("/current_servertime.php", &serverTime));
    table.add(page("/servercheck.php", &accountCheck));
}

}  // namespace gameserver
