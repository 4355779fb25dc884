// The corpus of broken and odd replies through every gear and shop reader and completion:
// nothing crashes, nothing that is not a JSON array is taken for a reply (and so changes no
// stored value), and every JSON array is a reply that counts once.
#include <gtest/gtest.h>

#include <filesystem>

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
            // The gear list is a list only with its count; the other endpoints take any array.
            const bool list = std::string(completion.name) != "gear2" || GearShopReplyDrill::readers()[0].read(body);
            const bool counted = (array && list) || completion.countsEveryReply;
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

TEST_F(GearShopReplyCorpus, RealisticRepliesAreReadByTheirOwnReaders) {
    for (const char* name : {"gear2.json", "bag.json", "booknewtouch.json", "enhance3.json", "merge_stuff2.json",
                             "deenhance2.json", "gear_upgrade2.json", "gacha2_ten.json", "boddary3.json",
                             "diashop_pack.json", "postbox.json", "worldpostboxget.json", "dailyrewardget.json",
                             "levelpassmyinfo.json"}) {
        SCOPED_TRACE(name);
        const std::string body = fileText(fs::path(THORNVEIL_FIXTURES) / "replies" / name);
        // Every reader takes every reply but the gear list's, which takes only a gear list.
        const unsigned long long all = (1ull << GearShopReplyDrill::readers().size()) - 1;
        EXPECT_EQ(GearShopReplyDrill::run(body), std::string(name) == "gear2.json" ? all : all & ~1ull);
    }
}

}  // namespace
