// The success replies of the claims and spendings, spoiled one way at a time: each balance the
// success carries left out, the verdict sent as the flag true, a balance sent as a word. Each is
// refused, so the request runner sends it again and gives up into the reload popup with nothing
// stored, and the player's retry, answered whole, leaves the device with the server's balances.
// The same reply with every number written as a text is read at once, as the server may send it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "FailureRoadFixture.h"
#include "core/GameManager.h"

namespace {

// Some balances live on this one GameManager and not in SaveData. The object outlasts a single
// case, so a claim whose checks read one of its fields sets that field first in its before
// function.
GameManager& gm() { return *GameManager::getInstance(); }

// The text must be well-formed JSON, because neither the result of parse nor the error text is
// looked at. The replies written below are the intended input.
Json::Value parsed(const std::string& json) {
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    // newCharReader hands over a raw pointer that the caller owns. The temporary unique_ptr frees
    // it at the end of this statement, after parse has filled root.
    std::unique_ptr<Json::CharReader>(reader.newCharReader())->parse(json.data(), json.data() + json.size(), &root,
                                                                       &errors);
    return root;
}

// Turns a tree back into the text that is sent. The empty indentation puts it on one line; the
// array's elements keep their order, while an object's keys come out sorted, whatever order the
// reply was typed in.
std::string written(const Json::Value& root) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

// Every number of the reply written as the text of itself.
Json::Value asTexts(Json::Value value) {
    // A flag is kept out explicitly, so true would stay true and not become a text. The number 640
    // becomes "640" and 125000.5 becomes "125000.5".
    if (value.isNumeric() && !value.isBool()) return Json::Value(Json::writeString(Json::StreamWriterBuilder(), value));
    // Walks down through arrays and objects and replaces each child in place. The value came in as
    // a copy, so the caller's tree keeps its numbers; keys, and values that are already texts,
    // pass through as they are.
    if (value.isArray() || value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) *it = asTexts(*it);
    }
    return value;
}

// A key of the reply's element, as a test name's part: "result_dia" is "ResultDia".
std::string named(const std::string& key) {
    std::string out;
    // Starts as true so that the first letter is raised as well. An underscore is dropped and only
    // raises the letter after it, which leaves names made of letters and digits, as GoogleTest
    // wants them.
    bool upper = true;
    for (const char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // toupper is undefined for a negative char, hence the step through unsigned char.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// A member of the reply: its element and key.
struct Member {
    // Position in the reply's outer array, from 0. In most replies it is 0, but the compose keeps
    // its verdict and balance in element 2 and the gear video its verdict in element 1.
    int element;
    std::string key;
};

// A claim or spending as the server answers it, with what the device holds before and what it
// holds once the whole reply is taken (each worked out by hand).
struct Claim {
    // First part of each case's test name, so it needs to be unique within its table and made of
    // letters and digits.
    const char* name;
    int code;
    const char* page;
    // The reply as text: an array that has an object at each position named by verdict and
    // balances. It serves both as the source of the spoilings and, unchanged, as the answer to the
    // retry.
    std::string whole;
    // The key that gets overwritten with true. It is left out of a reply only when verdictRequired
    // is set.
    Member verdict;
    // Whether a reply without its verdict is refused too (else it reads as a verdict of its own).
    bool verdictRequired;
    // Keys the reply cannot do without, each left out in a case of its own. The first is also the
    // one sent as a word, so the order matters; an empty list gives neither kind of case.
    std::vector<Member> balances;
    // Runs before the request and gives the device known values, chosen so that most of them
    // differ from what the reply brings.
    std::function<void(SaveData&)> before;
    // Must hold while only the spoiled reply has been answered, so its numbers have to match those
    // set by before.
    std::function<void(const SaveData&)> untouched;
    // Must hold once a good reply is taken, whether that came by the retry or at the first
    // sending.
    std::function<void(const SaveData&)> stored;
};

// One test's worth of data: a claim together with one altered reply. It holds its own copies of
// the texts and functions, so it does not depend on the Claim it was made from; the bare pointers
// refer to string literals, which live as long as the program.
struct ClaimCase {
    std::string name;
    int code;
    const char* page;
    // The reply answered first. In the case with numbers as texts it is a good reply, despite the
    // field's name.
    std::string spoiled;
    std::string whole;
    // The numbers as texts: taken at the first sending.
    bool takenAtOnce;
    std::function<void(SaveData&)> before;
    std::function<void(const SaveData&)> untouched;
    std::function<void(const SaveData&)> stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ClaimCase's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

// The spoilings of one claim, one case each.
std::vector<ClaimCase> spoilings(const std::vector<Claim>& claims) {
    // A claim gives one case for each key left out, one for the flag, one for the word if it has
    // balances, and one for the texts. The daily collect has five balances and a required verdict:
    // 6 + 1 + 1 + 1 = 9 cases.
    std::vector<ClaimCase> out;
    for (const Claim& claim : claims) {
        const Json::Value whole = parsed(claim.whole);
        // Captures the current claim by reference, which holds because it is called only within
        // this turn of the loop. The name is the claim's name plus how, such as
        // TheDailyCollectWithoutResultDia.
        const auto add = [&](const std::string& how, const Json::Value& spoiled, bool takenAtOnce) {
            out.push_back({std::string(claim.name) + how, claim.code, claim.page, written(spoiled), claim.whole,
                           takenAtOnce, claim.before, claim.untouched, claim.stored});
        };
        std::vector<Member> dropped = claim.balances;
        // A reply without its verdict is a case only where the game refuses it. Where the absence
        // is itself read as a verdict, the failure road would not be the expected outcome.
        if (claim.verdictRequired) dropped.insert(dropped.begin(), claim.verdict);
        for (const Member& member : dropped) {
            // Each spoiling starts from a fresh copy of the whole reply, so a case has exactly one
            // thing wrong with it.
            Json::Value spoiled = whole;
            // removeMember does nothing when the key is absent. A key misspelled in a table would
            // therefore send a complete reply, and the case would fail for want of a refusal.
            spoiled[member.element].removeMember(member.key);
            add("Without" + named(member.key), spoiled, false);
        }
        Json::Value flagged = whole;
        // JsonCpp converts true to 1, so a reader that only asked for an integer would take this
        // for a success wherever 1 is the verdict. The case holds the reader to checking the type.
        flagged[claim.verdict.element][claim.verdict.key] = true;
        add("WithAFlagForItsVerdict", flagged, false);
        // front() on an empty vector is undefined, so claims with a bare verdict skip this case.
        if (!claim.balances.empty()) {
            Json::Value word = whole;
            word[claim.balances.front().element][claim.balances.front().key] = "many";
            add("With" + named(claim.balances.front().key) + "AsAWord", word, false);
        }
        // The one altered reply that must be accepted, which the last argument tells the test.
        add("WithItsNumbersAsTexts", asTexts(whole), true);
    }
    return out;
}

// Joins the shared fixture, which supplies the device data, the server's answers, the screen and
// the failure road, with one ClaimCase per test.
class ClaimReplies : public FailureRoadFixture, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimReplies, AreSentAgainThenToldAndTheRetryLeavesTheServersBalances) {
    const ClaimCase& c = GetParam();
    // Must come before any request, since both untouched and stored are judged against these
    // values.
    c.before(data);
    if (!c.takenAtOnce) {
        // The checks are passed as functions because they have to read the data at different
        // moments: untouched after the refusals, stored after the retry. Each reads data when it
        // is called, not when the lambda is made.
        playTheFailureRoad(
            c.code, c.page, c.spoiled, c.whole, [&] { c.untouched(data); }, [&] { c.stored(data); });
        return;
    }
    // The answer is put in place before the screen starts the request, so it is there when the
    // request goes out.
    answer(c.page, Reply::ok(c.spoiled), 1);
    screen->start(c.code, 1);
    // An ASSERT and not an EXPECT: if the request never completes within the limit, the checks
    // below would judge an unfinished exchange.
    ASSERT_TRUE(h.stepUntil([&] { return screen->completions == 1; }, 59 * 3));
    // Exactly one request, together with no reload popup, shows that the texts were read at the
    // first sending and not accepted only after a resend.
    EXPECT_EQ(http->requestsTo(page(c.page)).size(), 1u);
    EXPECT_EQ(screen->reloadPopups, 0);
    c.stored(data);
}

// ----- the daily reward's collect

std::vector<Claim> dailyCollects() {
    return {{"TheDailyCollect", 124, "dailyrewardset",
             R"([{"return":1,"result_ticket":30,"result_tickettime":99,"result_sotang":8,"result_gold":125000.5,)"
             R"("result_dia":640}])",
             {0, "return"}, true,
             {{0, "result_ticket"}, {0, "result_tickettime"}, {0, "result_sotang"}, {0, "result_gold"}, {0, "result_dia"}},
             [](SaveData& d) {
                 // Five different small numbers, none equal to the reply's value for the same
                 // balance, so a balance that was stored, or stored in the wrong place, shows up.
                 d.setmyticketvalue(1, false);
                 d.setticketstarttime(2);
                 d.setmysotangvalue(3);
                 d.setmygoldvalue(4);
                 d.setmydiavalue(5);
             },
             [](const SaveData& d) {
                 // All five are checked in each case, not only the spoiled one. With result_dia
                 // left out the other four are still good values, and they must not be stored
                 // either: a reply is taken whole or not at all.
                 EXPECT_EQ(d.getmyticketvalue(), 1);
                 EXPECT_EQ(d.getticketstarttime(), 2);
                 EXPECT_EQ(d.getmysotangvalue(), 3);
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 4);
                 EXPECT_EQ(d.getmydiavalue(), 5);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmyticketvalue(), 30);
                 EXPECT_EQ(d.getticketstarttime(), 99);
                 EXPECT_EQ(d.getmysotangvalue(), 8);
                 // The half checks that gold keeps its fraction on the way in, also when it is
                 // sent as the text "125000.5".
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 125000.5);
                 EXPECT_EQ(d.getmydiavalue(), 640);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }}};
}

// ----- the mail claims: a post of 500 diamonds, an event box

void aMailbox(SaveData& d, int kind) {
    // Both mail claims send request code 27, and this kind is the only thing set up differently
    // between them: 10 goes with the page postboxget2, 1005 with worldpostboxget.
    gm().claimedPostKind = kind;
    d.setsendpostindex(8812);
    d.setmydiavalue(100);
    d.setmygoldvalue(2000);
    d.setmyticketvalue(5, false);
    d.setticketstarttime(11);
    // The 9 is a marker that no reply here produces, so a change in this slot shows that the box's
    // contents were unpacked.
    d.setsendvspuregear(4, 0, 9);
}

// Serves both mail claims and has to be kept in step with aMailbox. The verdict is the exception:
// it is not set there, and 0 is its cleared state.
void theMailboxBefore(const SaveData& d) {
    EXPECT_EQ(d.getmydiavalue(), 100);
    EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 2000);
    EXPECT_EQ(d.getmyticketvalue(), 5);
    EXPECT_EQ(d.getticketstarttime(), 11);
    EXPECT_EQ(d.getsendvspuregear(4, 0), 9);
    EXPECT_EQ(d.getserverreturnvalue(), 0);
}

std::vector<Claim> mailClaims() {
    return {{"APostOfDiamonds", 27, "postboxget2", R"([{"return":1,"result_dia":600}])", {0, "return"}, true,
             {{0, "result_dia"}}, [](SaveData& d) { aMailbox(d, 10); }, theMailboxBefore,
             [](const SaveData& d) {
                 // The reply carries the new balance and not the gain: 100 held plus the post's
                 // 500 is the 600 stored.
                 EXPECT_EQ(d.getmydiavalue(), 600);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AnEventBox", 27, "worldpostboxget",
             R"([{"return":1,"result_dia":100,"result_gold":2500.5,"result_tiket":12,"result_tickettime":777},)"
             R"({"category0":1},{"realcode0":5},{"reward_cnt0":1}])",
             {0, "return"}, true,
             {{0, "result_dia"}, {0, "result_gold"}, {0, "result_tiket"}, {0, "result_tickettime"}},
             [](SaveData& d) { aMailbox(d, 1005); }, theMailboxBefore,
             [](const SaveData& d) {
                 // This box brings no diamonds, so the balance is 100 before and after. That the
                 // key is still needed is shown only by the case that leaves it out.
                 EXPECT_EQ(d.getmydiavalue(), 100);
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 2500.5);
                 // The key here is result_tiket, while the daily collect's is result_ticket. The
                 // spellings belong to the two replies and must not be made alike.
                 EXPECT_EQ(d.getmyticketvalue(), 12);
                 EXPECT_EQ(d.getticketstarttime(), 777);
                 EXPECT_EQ(d.getsendvspuregear(4, 0), 1);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }}};
}

// ----- gold and diamonds spent on gear: a crystal's +level, a grade-up, a compose

std::vector<Claim> gearSpends() {
    return {{"ACrystalsLevel", 110, "cristalgangwha2", R"([{"return":1,"returngold":880.5}])", {0, "return"}, true,
             {{0, "returngold"}},
             [](SaveData& d) {
                 // Both amounts end in a half, so a reader that cut gold to a whole number would
                 // fail the stored check.
                 d.setmygoldvalue(1234.5);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 1234.5);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 880.5);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AGradeUp", 103, "gear_upgrade2",
             R"([{"returnvalue":0,"new_gear_index":9,"use_dia":100000,"result_dia":23450,"new_gear_category":2,)"
             R"("new_gear_code":12}])",
             {0, "returnvalue"}, false, {{0, "result_dia"}},
             [](SaveData& d) {
                 d.setmydiavalue(120000);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 120000);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 // 120000 less the use_dia of 100000 would be 20000, yet 23450 is expected: the
                 // device must take the server's balance and not do its own subtraction.
                 EXPECT_EQ(d.getmydiavalue(), 23450);
                 // Success is 0 here, the same as a cleared verdict, so this line cannot tell a
                 // taken reply from a refused one. The diamonds can.
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             }},
            {"ACompose", 10, "enhance3",
             R"([{"realcode0":21},{"mygearing0":1},{"returnvalue":0,"result_dia":4000,"category":3}])",
             {2, "returnvalue"}, false, {{2, "result_dia"}},
             [](SaveData& d) {
                 d.setgeardeptouchcnt(3);
                 // The balance sits in the reply's third object, after two that hold gear. The
                 // spoilings therefore work on element 2 and leave the first two as they are.
                 d.setmydiavalue(5000);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 5000);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 4000);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             }}};
}

// ----- the daily buys and entries: the arena's entries, a World top tower entry, a World raid
// ticket spent, an illusion trial's entry

std::vector<Claim> dailyBuys() {
    return {{"AnArenaEntryBuy", 8, "diause",
             R"([{"return":1,"code":4,"result_goods":5,"result_buycount":1,"current_dia":470}])", {0, "return"}, true,
             {{0, "result_goods"}, {0, "result_buycount"}},
             [](SaveData& d) {
                 // The 4 matches the reply's code of 4, but the counts are kept at index 2, which
                 // is where the checks look.
                 d.setwhatsendtouchcnt(4);
                 d.settodaycontentsuse(2, 0);
                 d.settodaycontentsbuyonoff(2, 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.gettodaycontentsuse(2), 0);
                 EXPECT_EQ(d.gettodaycontentsbuyonoff(2), 0);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 // result_goods lands in the use count and result_buycount in the buy count. The
                 // differing values 5 and 1 would expose a swap.
                 EXPECT_EQ(d.gettodaycontentsuse(2), 5);
                 EXPECT_EQ(d.gettodaycontentsbuyonoff(2), 1);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"ATopTowerEntryBuy", 135, "worldbuytiket2", R"([{"return":1,"dia":20,"top_tiket":1,"top_tiketbuy":2}])",
             {0, "return"}, true, {{0, "dia"}, {0, "top_tiket"}, {0, "top_tiketbuy"}},
             [](SaveData& d) {
                 d.setwhatrankcnt(3);
                 d.setmydiavalue(70);
                 // Of the three balances, the diamonds are in SaveData and the two ticket counts
                 // on the manager, so the checks read both places.
                 gm().worldTopTicket = 0;
                 gm().worldTopTicketBuy = 3;
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 70);
                 EXPECT_EQ(gm().worldTopTicket, 0);
                 EXPECT_EQ(gm().worldTopTicketBuy, 3);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 20);
                 EXPECT_EQ(gm().worldTopTicket, 1);
                 EXPECT_EQ(gm().worldTopTicketBuy, 2);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AWorldRaidTicketSpent", 145, "wolrdraidstart", R"([{"return":1,"raid_tiket":1,"raid_tiketbuy":2}])",
             {0, "return"}, true, {{0, "raid_tiket"}, {0, "raid_tiketbuy"}},
             [](SaveData&) {
                 gm().worldRaidTicket = 2;
                 // The buy count is 2 before and after, so its stored check passes either way; the
                 // case without raid_tiketbuy is what shows the key is needed. The ticket count
                 // does move, from 2 to 1.
                 gm().worldRaidTicketBuy = 2;
             },
             [](const SaveData& d) {
                 EXPECT_EQ(gm().worldRaidTicket, 2);
                 EXPECT_EQ(gm().worldRaidTicketBuy, 2);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(gm().worldRaidTicket, 1);
                 EXPECT_EQ(gm().worldRaidTicketBuy, 2);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AnIllusionEntry", 104, "illusion_enter4", R"([{"return":0,"result_illusionbuy":1,"result_dia":400}])",
             {0, "return"}, false, {{0, "result_illusionbuy"}, {0, "result_dia"}},
             [](SaveData& d) {
                 d.setmydiavalue(500);
                 d.settodaycontentsuse(9, 0);
                 // This reply's success is 0, so the verdict starts at -1: a 0 found at the end
                 // was put there after this setup. The untouched check leaves the verdict out.
                 d.setserverreturnvalue(-1);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 500);
                 EXPECT_EQ(d.gettodaycontentsuse(9), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 400);
                 EXPECT_EQ(d.gettodaycontentsuse(9), 1);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             }}};
}

// ----- the play's claims: the gold mine's collect, a stage's ticket use, stones fed to the mine,
// a quest's reward

std::vector<Claim> playClaims() {
    return {{"TheGoldMinesCollect", 15, "goldmake3", R"([{"return":1,"pasttime":0,"result_gold":15300}])",
             {0, "return"}, true, {{0, "result_gold"}},
             [](SaveData& d) {
                 // The amount to collect: 300 held plus 15000 gives the 15300 that the reply
                 // reports.
                 d.setrealtempvalue(15000);
                 d.setmygoldvalue(300);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 300);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 15300);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AStagesTicketUse", 98, "ticketuse3",
             R"([{"return":1,"code":1,"result_ticket":19,"result_sotang":4,"take_event_goods":0,"result_event_goods":0}])",
             {0, "code"}, false, {{0, "result_ticket"}, {0, "result_sotang"}},
             [](SaveData& d) {
                 // The reply has both return and code, and code is the one spoiled as the verdict.
                 // A reply without it is not among the refused cases.
                 d.setsendvalue1(101);
                 d.setmyticketvalue(20, false);
                 d.setmysotangvalue(6);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmyticketvalue(), 20);
                 EXPECT_EQ(d.getmysotangvalue(), 6);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmyticketvalue(), 19);
                 EXPECT_EQ(d.getmysotangvalue(), 4);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"StonesFedToTheGoldMine", 117, "goldmake_levelup", R"([{"return":1,"level":3,"gold_exp":450}])",
             {0, "return"}, true, {{0, "level"}, {0, "gold_exp"}},
             [](SaveData& d) {
                 d.setrealtempvalue4(3);
                 // Two stones of the first kind are fed. The other four counts are zeroed because
                 // the array is on the shared manager and may hold numbers from elsewhere.
                 gm().goldMakeStones[0] = 2;
                 for (int k = 1; k < 5; ++k) gm().goldMakeStones[k] = 0;
                 d.setbagvalue_2(5, 10);
                 gm().goldMakeLevel = 1;
                 gm().goldMakeExp = 50;
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getbagvalue_2(5), 10);
                 EXPECT_EQ(gm().goldMakeLevel, 1);
                 EXPECT_EQ(gm().goldMakeExp, 50);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 // The reply says nothing about the bag, so this is the one value the device works
                 // out itself: 10 - 2 = 8. It must do so only once the reply is accepted, as the
                 // untouched check still expects 10.
                 EXPECT_EQ(d.getbagvalue_2(5), 8) << "the two stones fed";
                 EXPECT_EQ(gm().goldMakeLevel, 3);
                 EXPECT_EQ(gm().goldMakeExp, 450);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AQuestsReward", 19, "quest3", R"([{"return":1}])", {0, "return"}, true, {},
             [](SaveData& d) {
                 // With no balances this claim makes three cases: without return, with a flag for
                 // it, and with its number as a text.
                 d.setsendtouchcnt(4);
             },
             [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 0); },
             [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 1); }}};
}

// ----- the guild's: a donation, the point shop's tickets, the World shop, the war's battle, the
// doll's name and gifts

std::vector<Claim> guildSpends() {
    return {{"AGuildDonation", 96, "guild_donationgold",
             R"([{"returnvalue":0,"guild_level":2,"user_total_gold":8000,"user_donation_gold_day":2000,)"
             R"("user_donation_gold_total":5000,"user_donation_point":20,"buff_id":1,"buff_donation_gold":5000}])",
             {0, "returnvalue"}, true,
             {{0, "user_total_gold"}, {0, "user_donation_gold_day"}, {0, "user_donation_gold_total"},
              {0, "user_donation_point"}},
             [](SaveData& d) {
                 // The gold given: 10000 - 2000 = 8000 left, 0 + 2000 for the day and 3000 + 2000
                 // = 5000 in total, as the reply says.
                 gm().guildSelectIndex = 2000;
                 gm().guildSecondArg = 1;
                 gm().guildLevel = 2;
                 // The donation's verdict goes to guildReplyValue, not to the server return value.
                 // Success is 0, so it starts at -1, and a refusal must leave it at -1.
                 gm().guildReplyValue = -1;
                 d.setmygoldvalue(10000);
                 d.setMyDayDonationValue(0);
                 d.setMyAccumulatedDonationValue(3000);
                 d.setMyDonationPointValue(0);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 10000);
                 EXPECT_EQ(d.getMyDayDonationValue(), 0);
                 EXPECT_DOUBLE_EQ(d.getMyAccumulatedDonationValue(), 3000);
                 EXPECT_EQ(d.getMyDonationPointValue(), 0);
                 EXPECT_EQ(gm().guildReplyValue, -1);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 8000);
                 EXPECT_EQ(d.getMyDayDonationValue(), 2000);
                 EXPECT_DOUBLE_EQ(d.getMyAccumulatedDonationValue(), 5000);
                 EXPECT_EQ(d.getMyDonationPointValue(), 20);
                 EXPECT_EQ(gm().guildReplyValue, 0);
             }},
            {"AGuildShopsTickets", 97, "guild_usershop2",
             R"([{"returnvalue":0,"item_id":3,"item_count":9,"donation_point":30}])", {0, "returnvalue"}, true,
             {{0, "item_count"}, {0, "donation_point"}, {0, "item_id"}},
             [](SaveData& d) {
                 // The chosen item, the same 3 that the reply returns as item_id. That key is
                 // listed among the balances because the reply is refused without it, though no
                 // stored value is checked against it; it stands last so that item_count is the
                 // one sent as a word.
                 gm().guildSelectIndex = 3;
                 gm().guildReplyValue = -1;
                 d.setmyticketvalue(4, false);
                 d.setMyDonationPointValue(40);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmyticketvalue(), 4);
                 EXPECT_EQ(d.getMyDonationPointValue(), 40);
                 EXPECT_EQ(gm().guildReplyValue, -1);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmyticketvalue(), 9);
                 EXPECT_EQ(d.getMyDonationPointValue(), 30);
                 EXPECT_EQ(gm().guildReplyValue, 0);
             }},
            {"TheWorldGuildShop", 164, "wroldguildshop",
             R"([{"return":1,"mypoint":70,"ticket":8,"tickettime":500,"sotang":2,"top_tiket":1,"raid_tiket":1,)"
             R"("gold":4000}])",
             {0, "return"}, true, {{0, "gold"}, {0, "ticket"}, {0, "mypoint"}},
             [](SaveData& d) {
                 // The listed keys are gold, ticket and mypoint. The reply's other counts are
                 // there to make it complete and are neither spoiled nor checked.
                 gm().guildSelectIndex = 1;
                 gm().worldGuildPoint = 100;
                 d.setmyticketvalue(5, false);
                 d.setmygoldvalue(9000);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(gm().worldGuildPoint, 100);
                 EXPECT_EQ(d.getmyticketvalue(), 5);
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 9000);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(gm().worldGuildPoint, 70);
                 EXPECT_EQ(d.getmyticketvalue(), 8);
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 4000);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AWarBattlesStart", 162, "wroldguildstart", R"([{"return":1}])", {0, "return"}, true, {},
             [](SaveData&) {},
             [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 0); },
             [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 1); }},
            {"TheDollsSecondName", 155, "worldguilddollname", R"([{"return":1,"flag":1,"dia":400}])", {0, "return"},
             true, {{0, "dia"}},
             [](SaveData& d) {
                 d.setmydiavalue(500);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 500);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getmydiavalue(), 400);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"AGiftToTheDoll", 157, "worldguilddolldonation", R"([{"return":1,"donation":50000,"gold":7000}])",
             {0, "return"}, true, {{0, "gold"}},
             [](SaveData& d) {
                 // The gift's size: 10000 - 3000 = 7000, the gold the reply brings. The reply's
                 // donation figure is not checked here.
                 gm().guildSelectIndex = 3000;
                 d.setmygoldvalue(10000);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 10000);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_DOUBLE_EQ(d.getmygoldvalue(), 7000);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }}};
}

// ----- the claims whose reply is a verdict: the attendance, the gacha's draw, the lucky bag, the
// gear video (the device pays or shows on it)

std::vector<Claim> verdictClaims() {
    // For claims with nothing to prepare: the verdict is then all that tells a taken reply from a
    // refused one.
    const auto nothingBefore = [](SaveData&) {};
    // The runner clears the verdict before it sends; a refused reply leaves it cleared.
    const auto stillNone = [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 0); };
    return {{"TheAttendance", 4, "chulsuc", R"([{"return":1}])", {0, "return"}, false, {}, nothingBefore, stillNone,
             [](const SaveData& d) { EXPECT_EQ(d.getserverreturnvalue(), 1); }},
            {"AGachaDraw", 11, "gacha2", R"([{"return":1},{"realcode0":7}])", {0, "return"}, true, {},
             [](SaveData& d) {
                 d.setrealtempvalue4(1);
                 d.setrealtempvalue3(1);
                 // The marker 99 must survive a refusal even though the reply's second object
                 // still holds a good realcode0. Only an accepted verdict may let the 7 in.
                 d.setsendenhance(0, 99);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getsendenhance(0), 99);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getsendenhance(0), 7);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"TheLuckyBag", 2, "boddary3", R"([{"return":1,"category0":2},{"realcode0":5}])", {0, "return"}, false, {},
             [](SaveData& d) {
                 // Only this slot gets a marker, so only this slot is checked after a refusal. The
                 // whole reply puts category0, 2, here and realcode0, 5, at (1, 0).
                 d.setreccard(0, 0, 9);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getreccard(0, 0), 9);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getreccard(0, 0), 2);
                 EXPECT_EQ(d.getreccard(1, 0), 5);
                 EXPECT_EQ(d.getserverreturnvalue(), 1);
             }},
            {"TheGearVideo", 102, "equip_ad2", R"([{"realcode0":12,"category":2},{"returnvalue":0}])",
             {1, "returnvalue"}, false, {},
             [](SaveData& d) {
                 gm().videoRequestBusy = 0;
                 // The verdict comes in the second object, after the gear, and its success value 0
                 // equals the cleared one. The move from 99 to 12 is therefore the real sign that
                 // the reply was taken.
                 d.setsendenhance(0, 99);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getsendenhance(0), 99);
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             },
             [](const SaveData& d) {
                 EXPECT_EQ(d.getsendenhance(0), 12) << "the gear drawn, for its reveal";
                 EXPECT_EQ(d.getserverreturnvalue(), 0);
             }}};
}

// GoogleTest requires these names to be unique within one instantiation, which the claim's name
// plus the spoiling's name provides.
const auto caseName = [](const ::testing::TestParamInfo<ClaimCase>& info) { return info.param.name; };

// GoogleTest evaluates these tables when it registers the tests, before any fixture exists. The
// table functions may therefore only build data, and everything that touches the game stays inside
// the lambdas. ValuesIn copies the cases, so the temporary vectors may go.
INSTANTIATE_TEST_SUITE_P(DailyCollects, ClaimReplies, ::testing::ValuesIn(spoilings(dailyCollects())), caseName);
INSTANTIATE_TEST_SUITE_P(MailClaims, ClaimReplies, ::testing::ValuesIn(spoilings(mailClaims())), caseName);
INSTANTIATE_TEST_SUITE_P(GearSpends, ClaimReplies, ::testing::ValuesIn(spoilings(gearSpends())), caseName);
INSTANTIATE_TEST_SUITE_P(DailyBuys, ClaimReplies, ::testing::ValuesIn(spoilings(dailyBuys())), caseName);
INSTANTIATE_TEST_SUITE_P(PlayClaims, ClaimReplies, ::testing::ValuesIn(spoilings(playClaims())), caseName);
INSTANTIATE_TEST_SUITE_P(GuildSpends, ClaimReplies, ::testing::ValuesIn(spoilings(guildSpends())), caseName);
// Nine cases: three for the gacha's draw, whose missing verdict is refused too, and two each for
// the attendance, the lucky bag and the gear video.
INSTANTIATE_TEST_SUITE_P(VerdictClaims, ClaimReplies, ::testing::ValuesIn(spoilings(verdictClaims())), caseName);

}  // namespace
