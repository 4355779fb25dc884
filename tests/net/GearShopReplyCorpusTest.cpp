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
// claims, spendings and changes their verdict where it stands (element 0's "return" or
// "returnvalue", element 1's or 2's "returnvalue", the last element's "return"), and, when it is
// 1, the balances they write: the crystals' gold, the mail claim's diamonds, the daily reward's
// five; the compose its diamonds when its verdict says done).
TEST_F(GearShopReplyCorpus, RealisticRepliesAreReadByTheirOwnReaders) {
    struct Case {
        const char* name;
        std::set<std::string> refusedBy;
    };
    const std::string gear = "gear2", box = "postbox", season = "dailyrewardget", claim = "levelpassget";
    // The readers that refuse a reply whose element 0 names no "return", and those that refuse a
    // verdict of 1 that comes without their balances.
    const std::set<std::string> verdictFirst = {"cristalgangwha2",     "cristalsegong2",  "cristalseperate2",
                                                "crisatalgetstep",     "cristalmultiseperate2",
                                                "cristalallgangwha",   "cristalallsegong", "gacha2",
                                                "diause",              "postboxget2",     "dailyrewardset",
                                                "ganghwagearing2",     "ganghwagearingbojo2",
                                                "presetsetting",       "deenhance2",      "dailyrewardget",
                                                "levelpassmyinfo",     "boddary3.php"};
    // The readers whose verdict is element 0's "returnvalue", element 1's, element 2's, the last
    // element's "return", and any element's "return".
    const std::set<std::string> valueFirst = {"ganghwaplus3", "ganghwaminus2", "gear_upgrade2"};
    const std::set<std::string> valueSecond = {"equip_ad2"};
    const std::set<std::string> valueThird = {"enhance3", "merge_stuff2"};
    const std::set<std::string> verdictLast = {"booknewtouch", "csdia"};
    const std::set<std::string> verdictAnywhere = {"diashop", "adsgift"};
    const std::set<std::string> balancesOfOne = {"cristalgangwha2",       "cristalsegong2",    "cristalseperate2",
                                                 "cristalmultiseperate2", "cristalallgangwha", "cristalallsegong",
                                                 "postboxget2",           "dailyrewardset"};
    const auto with = [](std::set<std::string> names, const std::set<std::string>& more) {
        names.insert(more.begin(), more.end());
        return names;
    };
    const auto without = [](std::set<std::string> names, const std::set<std::string>& less) {
        for (const std::string& name : less) names.erase(name);
        return names;
    };
    const std::set<std::string> anyVerdict =
        with(with(with(with(with(verdictFirst, valueFirst), valueSecond), valueThird), verdictLast), verdictAnywhere);
    // A reply whose element 0 names "return" (and whose last element does not), of two or more.
    const std::set<std::string> returnFirst = with(with(with(balancesOfOne, valueFirst), valueSecond), valueThird);
    const Case cases[] = {
        {"gear2.json", with({claim}, anyVerdict)},
        {"bag.json", with({gear, box, claim}, anyVerdict)},
        {"booknewtouch.json", with({gear, claim}, anyVerdict)},
        {"enhance3.json", with({gear, box, claim}, without(anyVerdict, valueThird))},
        // Its element 2 says done (0) with no diamonds: the compose's reader refuses it.
        {"merge_stuff2.json", with({gear, box, claim, "enhance3"}, without(anyVerdict, valueThird))},
        {"deenhance2.json", with({gear, box, season, claim}, with(returnFirst, verdictLast))},
        {"gear_upgrade2.json", with({gear, box, claim}, without(anyVerdict, valueFirst))},
        {"gacha2_ten.json", with({gear, box, season, claim}, with(returnFirst, verdictLast))},
        {"boddary3.json", with({gear, box, season, claim}, with(returnFirst, verdictLast))},
        // One element, whose "return" is the last element's too.
        {"diashop_pack.json", with({gear, box, season, claim}, returnFirst)},
        {"postbox.json", with({gear, claim}, anyVerdict)},
        // An ordinary claim's reader finds its diamonds there.
        {"worldpostboxget.json", with({gear, season, claim}, without(with(returnFirst, verdictLast), {"postboxget2"}))},
        {"dailyrewardget.json", with({gear, box, claim}, returnFirst)},
        {"levelpassmyinfo.json", with({gear, box, season, claim}, with(returnFirst, verdictLast))},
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
