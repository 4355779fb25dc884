// The full user load read where its reply is prepared, off the frame, must leave the same stored
// values, shared state, log lines and wait count as the same reply read by its completion at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JsonText.h"
#include "PinnedClockFixture.h"
#include "PreparedResponse.h"
#include "core/DailyRewardManager.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/ReplyTree.h"
#include "net/ReturnpostApi.h"
#include "net/UserLoadReading.h"
#include "support/OkResponse.h"

namespace {

using json_text::written;

// Parses the fixture anew on every call, so a case can change its tree without affecting the
// others.
Json::Value fixtureTree() { return json_text::parsed(fixtureText("replies/userallvalue9.json")); }

// The fixture with some members of element 0 replaced, and element 1 when given.
std::string changed(const std::map<std::string, Json::Value>& members, const Json::Value* donations = nullptr) {
    // Members not named keep the fixture's values, so a case differs from the realistic reply just
    // where it says. Without donations, element 1 stays as it is in the fixture.
    Json::Value root = fixtureTree();
    for (const auto& [key, value] : members) root[0][key] = value;
    if (donations) root[1] = *donations;
    return written(root);
}

// For a required member that is absent, which is a different case from one that is present with a
// bad value.
std::string without(const char* key) {
    Json::Value root = fixtureTree();
    root[0].removeMember(key);
    return written(root);
}

// Builds an array of arrays without checking the length or type of the entries, so malformed pairs
// can be made too. An empty input gives an empty array and not null.
Json::Value donationPairs(const std::vector<std::vector<Json::Value>>& pairs) {
    Json::Value out(Json::arrayValue);
    for (const auto& pair : pairs) {
        Json::Value entry(Json::arrayValue);
        for (const Json::Value& v : pair) entry.append(v);
        out.append(entry);
    }
    return out;
}

// A reply body with whether it is accepted. The name labels failures, and one test also uses it to
// confirm that it picked the right case.
struct LoadCase {
    const char* name;
    std::string body;
    bool stored;  // whether the reply is taken as a user load
};

// The order matters: the test of the hostile lines takes its case by index, so new cases belong
// after that one, or the index must follow.
std::vector<LoadCase> loadCases() {
    const std::string realistic = fixtureText("replies/userallvalue9.json");
    // The odd pairs mix a fraction (300.5), a pair with one member, numbers given as text, and a
    // negative first member. Both ways of reading must treat them alike, inside a guild or not;
    // the reply as a whole is still taken.
    const Json::Value odd = donationPairs({{2, 300.5}, {7, 9.0}, {1}, {"3", "41.5"}, {-1, 2.0}});
    const Json::Value notAList("none");
    const Json::Value onlyHead(Json::arrayValue);
    // Two kinds of bad value are told apart. Oversized numbers and texts in hostileValues are cut
    // to their limits and the load is accepted. A missing "special", a level of 0 or gold given as
    // "lots" refuses the whole reply, as does a body that is broken or has the wrong shape.
    return {
        {"realistic", realistic, true},
        {"oddDonations", changed({}, &odd), true},
        {"donationsOutsideAGuild", changed({{"guild_code", 4}}, &odd), true},
        {"donationsNotAList", changed({}, &notAList), true},
        {"noDonations", written([] {
             Json::Value root = fixtureTree();
             Json::Value head = root[0];
             Json::Value only(Json::arrayValue);
             only.append(head);
             return only;
         }()),
         true},
        {"hostileValues",
         changed({{"uservalue10", 1e12},
                  {"cash", "99999999999"},
                  {"uservalue0", std::string(100, 'n')},
                  {"guild_reward_date", std::string(5000, 'd')},
                  {"normal", std::string(4200, '1')},
                  {"special", std::string(4100, '2')},
                  {"tiketcount", -1e11},
                  {"special_buy", 5e10},
                  {"dailydate", 7e10},
                  {"questvalue3", "12"},
                  {"chatting_block", 1}}),
         true},
        {"withoutSpecial", without("special"), false},
        {"levelOutOfRange", changed({{"uservalue1", 0}}), false},
        {"goldNotANumber", changed({{"uservalue5", "lots"}}), false},
        {"headNotAnObject", "[[1,2],[3]]", false},
        {"truncated", realistic.substr(0, realistic.size() / 2), false},
        {"notJson", "<html>busy</html>", false},
        {"empty", "", false},
        {"topLevelObject", "{\"uservalue1\":3}", false},
    };
}

// What a completion leaves behind: every stored value, the shared state it writes, its lines.
struct Outcome {
    // Keyed by setting name, so a value stored in one run and missing in the other shows up as a
    // difference too, not just one that changed.
    std::map<std::string, std::string> stored;
    std::vector<int> shared;
    std::vector<std::string> texts;
    std::vector<std::string> lines;
    int loadingCount = 0;
    int reloadFlag = 0;

    bool operator==(const Outcome&) const = default;
};

// Runs one reply through the user load's completion in two ways and compares what remains.
// PinnedClockFixture holds the clock still, so values that depend on the time can agree between
// the two runs.
class UserLoadReadings : public PinnedClockFixture {
protected:
    // Everything the load writes, cleared to values no reply gives.
    static void clearAll() {
        // Both runs must start from the same state. Without this, a value left by the first run
        // would hide that the second never stored it. A field newly written by the load has to be
        // reset here and collected in outcome() as well.
        engine::SettingsStore::getInstance().clear();
        GameManager* m = GameManager::getInstance();
        m->dailyEquipVideoCount = m->totalCash = m->raidStage = m->currentServerTime = -5;
        m->chattingBlock = m->chatBlocked = m->guildVsTickets = m->dailyVideoCount = m->initnowtime = -5;
        for (int& v : m->gearPackBought) v = -5;
        for (int& v : m->myGuildBuff) v = -5;
        m->guildTowerDamageDate = m->guildRewardDate = "-";
        DailyRewardManager::getInstance()->setDailyEnable(false);
        // The wait is cleared with the rest, since the loading count and the reload flag are
        // compared and would otherwise carry over from the run before.
        ServerWait::clear();
    }

    // firstLine is the log's length before the completion ran. The log keeps growing over the
    // cases, so the lines are cut from there, leaving those of this one run.
    Outcome outcome(std::size_t firstLine) {
        Outcome out;
        const engine::SettingsStore& store = engine::SettingsStore::getInstance();
        // Every key in the store is taken, not a fixed list, so a setting that the load writes
        // unexpectedly is compared too.
        for (const std::string& key : store.keys()) out.stored[key] = store.getString(key);
        const GameManager* m = GameManager::getInstance();
        out.shared = {m->dailyEquipVideoCount, m->totalCash, m->raidStage, m->currentServerTime, m->chattingBlock,
                      m->chatBlocked, m->guildVsTickets, m->dailyVideoCount, m->initnowtime,
                      DailyRewardManager::getInstance()->getDailyEnable() ? 1 : 0};
        out.shared.insert(out.shared.end(), std::begin(m->gearPackBought), std::end(m->gearPackBought));
        out.shared.insert(out.shared.end(), std::begin(m->myGuildBuff), std::end(m->myGuildBuff));
        out.texts = {m->guildTowerDamageDate, m->guildRewardDate};
        const std::vector<std::string> all = log.lines();
        out.lines.assign(all.begin() + static_cast<std::ptrdiff_t>(firstLine), all.end());
        out.loadingCount = data.getnowloadingcnt();
        out.reloadFlag = data.getreloadonoff();
        return out;
    }

    // Clears first and then notes the log's length, so lines written by the clearing are not
    // counted. The response may be prepared or plain; the completion called is the same.
    Outcome complete(const engine::RefPtr<engine::HttpResponse>& response) {
        clearAll();
        const std::size_t first = log.lines().size();
        {
            // The offer makes a prepared reading available to the completion and must be alive
            // during that call. The inner block ends it before the outcome is collected, so
            // nothing stays offered for the next run.
            const ReplyTree::Offer offer(response.get());
            api->userallvaluepostRequestCompleted(response.get());
        }
        return outcome(first);
    }

    // The response as the HTTP client hands it over after the user load's preparer ran.
    static engine::RefPtr<engine::HttpResponse> readOffTheFrame(const std::string& body) {
        // Runs UserLoadReading::read on the body and attaches its result, without calling the
        // completion. The caller decides when that happens.
        return prepared_reply::preparedResponse(body, &UserLoadReading::read);
    }

    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};

TEST_F(UserLoadReadings, ReadOffTheFrameStoresWhatAReadAtOnceStores) {
    for (const LoadCase& c : loadCases()) {
        SCOPED_TRACE(c.name);
        // The plain response has no prepared reading, so the completion reads the text itself.
        // This run is the reference for the one below.
        const Outcome atOnce = complete(okResponse(c.body));
        const Outcome prepared = complete(readOffTheFrame(c.body));
        // The parts are compared one by one, so a failure names the part that differs, and the
        // trace above names the case.
        EXPECT_EQ(prepared.stored, atOnce.stored);
        EXPECT_EQ(prepared.shared, atOnce.shared);
        EXPECT_EQ(prepared.texts, atOnce.texts);
        EXPECT_EQ(prepared.lines, atOnce.lines);
        EXPECT_EQ(prepared.loadingCount, atOnce.loadingCount);
        EXPECT_EQ(prepared.reloadFlag, atOnce.reloadFlag);
        // A refused reply stores nothing of it: the nickname is its first value.
        EXPECT_EQ(engine::SettingsStore::getInstance().hasKey("savsetmyidchar"), c.stored);
    }
}

// The hostile reply's lines, as its reader has always written them, in order.
TEST_F(UserLoadReadings, AHostileReplysLinesComeInTheReadersOrder) {
    // Index 5 is the sixth entry of loadCases(). The name check below stops the test if the list
    // was reordered, before the wrong reply is judged.
    const LoadCase hostile = loadCases()[5];
    ASSERT_STREQ(hostile.name, "hostileValues");
    const Outcome prepared = complete(readOffTheFrame(hostile.body));
    std::vector<std::string> kept;
    for (const std::string& line : prepared.lines) {
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix. Other lines of the load are left out.
        if (line.rfind("!!!! reply ", 0) == 0) kept.push_back(line);
    }
    // The order is that in which the reader takes the members, not that of the reply: "special"
    // comes before "normal". Numbers stop at the 32-bit limits, so 1e12 becomes 2147483647 and
    // -1e11 becomes -2147483648. The "cash" given as text is converted first, and its 99999999999
    // is printed rounded as 1e+11.
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "!!!! reply text \"uservalue0\" of 100 bytes: kept to 64",
                        "!!!! reply value \"uservalue10\" = 1e+12 out of range: kept at 2147483647",
                        "!!!! reply value \"cash\" = 1e+11 out of range: kept at 2147483647",
                        "!!!! reply text \"guild_reward_date\" of 5000 bytes: kept to 4096",
                        "!!!! reply value \"dailydate\" = 7e+10 out of range: kept at 2147483647",
                        "!!!! reply value \"special_buy\" = 5e+10 out of range: kept at 2147483647",
                        "!!!! reply value \"tiketcount\" = -1e+11 out of range: kept at -2147483648",
                        "!!!! reply text \"special\" of 4100 bytes: kept to 4096",
                        "!!!! reply text \"normal\" of 4200 bytes: kept to 4096",
                    }));
}

// The reading touches nothing shared: the store and the log stay as they were until the
// completion takes it.
TEST_F(UserLoadReadings, TheReadingOffTheFrameWritesNothingItself) {
    // Clearing gives known marks: an empty store and totalCash at -5. The reply is then read but
    // never completed, so any change to these, or a new log line, must come from the reading
    // itself. That matters because it runs off the frame, where shared state must not be written.
    clearAll();
    const std::size_t before = log.lines().size();
    const auto response = readOffTheFrame(fixtureText("replies/userallvalue9.json"));
    EXPECT_EQ(log.lines().size(), before);
    EXPECT_TRUE(engine::SettingsStore::getInstance().keys().empty());
    EXPECT_EQ(GameManager::getInstance()->totalCash, -5);
}

}  // namespace
