// The corpus of broken and odd replies through every gear and shop reader and completion:
// nothing crashes, nothing that is not a JSON array is taken for a reply (and so changes no
// stored value), and every reply its endpoint's reader takes counts once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "NetTestFixture.h"
#include "ReplyCorpusFiles.h"
#include "net/ServerReply.h"
#include "support/GearShopReplyDrill.h"

namespace {

namespace fs = std::filesystem;

class GearShopReplyCorpus : public NetTestFixture {
protected:
    // Each completion alone, with the count as it stands afterwards.
    void expectEachCompletion(const std::string& body, bool array) {
        const engine::RefPtr<engine::HttpResponse> reply = okResponse(body);
        for (const GearShopReplyDrill::Completion& completion : GearShopReplyDrill::completions()) {
            SCOPED_TRACE(completion.name);
            ServerWait::clear();
            data.setfullloadingcnt(1);
            data.setnowloadingcnt(0);
            completion.complete(reply.get());
            // An endpoint with a reader takes what its reader takes (the gear list only with its
            // count, the mailbox only with its rows, the daily season and the level pass claim only
            // with what their screens need); the others take any array.
            bool taken = array;
            for (const GearShopReplyDrill::Reader& reader : GearShopReplyDrill::readers()) {
                if (std::string(reader.name) == completion.name) taken = reader.read(body);
            }
            const bool counted = taken || completion.countsEveryReply;
            if (std::string(completion.name) == "event_check2") {
                // A callback request: no runner's wait is touched.
                EXPECT_EQ(data.getnowloadingcnt(), 0);
                continue;
            }
            EXPECT_EQ(data.getnowloadingcnt(), counted ? 1 : 0);
            EXPECT_EQ(data.getreloadonoff(), counted ? 0 : 999);
        }
    }
};

TEST_F(GearShopReplyCorpus, MalformedRepliesAreFailuresForEveryReader) {
    const std::vector<fs::path> files = corpusFiles("malformed");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        for (const GearShopReplyDrill::Reader& reader : GearShopReplyDrill::readers()) {
            EXPECT_FALSE(reader.read(body)) << reader.name;
        }
        data.setmydiavalue(321);
        data.setmygoldvalue(654);
        data.setbagvalue(0, 5);
        data.setrecgearcount(17);
        expectEachCompletion(body, false);
        EXPECT_EQ(data.getmydiavalue(), 321);
        EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 654);
        EXPECT_EQ(data.getbagvalue(0), 5);
        EXPECT_EQ(data.getrecgearcount(), 17);
    }
}

TEST_F(GearShopReplyCorpus, OddRepliesAreReadWithoutHarm) {
    const std::vector<fs::path> files = corpusFiles("odd");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string body = fileText(file);
        const bool array = ServerReply::parse(body).valid();
        GearShopReplyDrill::run(body);
        expectEachCompletion(body, array);
    }
}

// Each stored reply through every reader: each takes it but those that find less in it than
// their screen needs (the gear list a gear list's count, the mailbox its four rows, the daily
// season its lines when its verdict is done, the level pass claim its verdict and balances; the
// claims and spendings whose verdict stands in element 0 that verdict, and, when it is 1, the
// balances they write: the crystals' gold, the mail claim's diamonds, the daily reward's five; the
// compose its diamonds when its verdict says done).
TEST_F(GearShopReplyCorpus, RealisticRepliesAreReadByTheirOwnReaders) {
    struct Case {
        const char* name;
        std::set<std::string> refusedBy;
    };
    const std::string gear = "gear2", box = "postbox", season = "dailyrewardget", claim = "levelpassget";
    // The readers that refuse a reply whose element 0 names no verdict, and those that refuse a
    // verdict of 1 that comes without their balances.
    const std::set<std::string> verdictFirst = {"cristalgangwha2", "cristalsegong2",        "cristalseperate2",
                                                "crisatalgetstep", "cristalmultiseperate2", "cristalallgangwha",
                                                "cristalallsegong", "gacha2",               "diause",
                                                "postboxget2",      "dailyrewardset"};
    const std::set<std::string> balancesOfOne = {"cristalgangwha2",       "cristalsegong2",    "cristalseperate2",
                                                 "cristalmultiseperate2", "cristalallgangwha", "cristalallsegong",
                                                 "postboxget2",           "dailyrewardset"};
    const auto with = [](std::set<std::string> names, const std::set<std::string>& more) {
        names.insert(more.begin(), more.end());
        return names;
    };
    const auto without = [](std::set<std::string> names, const std::string& name) {
        names.erase(name);
        return names;
    };
    const Case cases[] = {
        {"gear2.json", with({claim}, verdictFirst)},
        {"bag.json", with({gear, box, claim}, verdictFirst)},
        {"booknewtouch.json", with({gear, claim}, verdictFirst)},
        {"enhance3.json", with({gear, box, claim}, verdictFirst)},
        // Its element 2 says done (0) with no diamonds: the compose's reader refuses it.
        {"merge_stuff2.json", with({gear, box, claim, "enhance3"}, verdictFirst)},
        {"deenhance2.json", with({gear, box, season, claim}, balancesOfOne)},
        {"gear_upgrade2.json", with({gear, box, claim}, verdictFirst)},
        {"gacha2_ten.json", with({gear, box, season, claim}, balancesOfOne)},
        {"boddary3.json", with({gear, box, season, claim}, balancesOfOne)},
        {"diashop_pack.json", with({gear, box, season, claim}, balancesOfOne)},
        {"postbox.json", with({gear, claim}, verdictFirst)},
        // An ordinary claim's reader finds its diamonds there.
        {"worldpostboxget.json", with({gear, season, claim}, without(balancesOfOne, "postboxget2"))},
        {"dailyrewardget.json", with({gear, box, claim}, balancesOfOne)},
        {"levelpassmyinfo.json", with({gear, box, season, claim}, balancesOfOne)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = fileText(fs::path(THORNVEIL_FIXTURES) / "replies" / c.name);
        unsigned long long expected = 0;
        unsigned long long bit = 1;
        for (const GearShopReplyDrill::Reader& reader : GearShopReplyDrill::readers()) {
            if (c.refusedBy.count(reader.name) == 0) expected |= bit;
            bit <<= 1;
        }
        EXPECT_EQ(GearShopReplyDrill::run(body), expected);
    }
}

}  // namespace
