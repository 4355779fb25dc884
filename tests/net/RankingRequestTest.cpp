// Ranking lists of this server and across servers, and the player's own rank.
#include <gtest/gtest.h>

#include <json/writer.h>

#include "PlayTestFixture.h"
#include "net/ServerReply.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

struct ListCase {
    const char* name;
    const char* path;
    bool crossServer;
};

class RankingList : public PlayTestFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    // The fixture list of twelve players; the cross-server form carries the rows' servers and a
    // verdict instead of the day's top ranks.
    std::string listBody() const {
        Json::Value list;
        EXPECT_TRUE(ServerReply::parseValue(fixture("rank.json"), list));
        if (GetParam().crossServer) {
            list[0]["return"] = 1;
            for (int i = 0; i < 12; ++i) {
                list[4].removeMember("vsdaytoprank" + std::to_string(i));
                list[4]["serverid" + std::to_string(i)] = 100 + i;
            }
        }
        return Json::writeString(Json::StreamWriterBuilder(), list);
    }

    void send() {
        if (GetParam().crossServer) {
            api->worldrankpostRequest(4);
        } else {
            api->rankpostRequest(4, 77);
        }
        deliver();
    }
};

TEST_P(RankingList, FillsFiftyRowsAndMyPlace) {
    data.setrecrankvalue(8, 0, 555);
    data.setserverreturnvalue(-1);
    answer(GetParam().path, Reply::ok(listBody()));
    send();
    EXPECT_EQ(last().body, withHead("code=4"));
    const GameManager* m = GameManager::getInstance();
    EXPECT_EQ(m->rankNames[0], "Kalen");
    EXPECT_EQ(m->rankNames[1], "검은별");
    EXPECT_EQ(data.getrecrankvalue(0, 11), 10000 + 37 * 11);
    EXPECT_EQ(data.getrecrankvalue(1, 4), 35);
    EXPECT_EQ(data.getrecrankvalue(2, 3), 54);
    // A record beyond 32 bits arrives whole.
    EXPECT_EQ(data.getrecrankvalue(3, 0), 9876543210.0);
    EXPECT_EQ(data.getrecrankvalue(7, 2), GetParam().crossServer ? 102 : 3);
    // Rows the server left out read empty.
    for (int i : {12, 30, 49}) {
        EXPECT_EQ(m->rankNames[i], "unknown");
        for (int slot : {0, 1, 2, 3, 7}) EXPECT_EQ(data.getrecrankvalue(slot, i), 0.0) << slot << "," << i;
    }
    EXPECT_EQ(data.getrecrankvalue(4, 0), 137);
    EXPECT_EQ(data.getrecrankvalue(5, 0), 123456.0);
    EXPECT_EQ(data.getrecrankvalue(6, 0), 2841);
    // The day's top rank is a column of the local list only.
    EXPECT_EQ(data.getrecrankvalue(8, 0), GetParam().crossServer ? 555 : 88);
    // Each list stores its own verdict (none sent reads 1, a list), never an earlier request's.
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// The table holds fifty rows: a longer list is cut there, with a log line.
TEST_P(RankingList, RowsBeyondFiftyAreNotRead) {
    Json::Value list(Json::arrayValue);
    for (int e = 0; e < 8; ++e) list.append(Json::Value(Json::objectValue));
    for (int i = 0; i < 53; ++i) {
        list[0]["id" + std::to_string(i)] = "p" + std::to_string(i);
        list[1]["index" + std::to_string(i)] = i + 1;
    }
    answer(GetParam().path, Reply::ok(Json::writeString(Json::StreamWriterBuilder(), list)));
    send();
    EXPECT_EQ(GameManager::getInstance()->rankNames[49], "p49");
    EXPECT_EQ(data.getrecrankvalue(0, 49), 50);
    EXPECT_EQ(data.getrecrankvalue(0, 0), 1);
    EXPECT_TRUE(log.contains("ranking reply has 3 rows beyond 50: not read"));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_P(RankingList, FailedListKeepsTheRows) {
    data.setrecrankvalue(0, 0, 4711);
    GameManager::getInstance()->rankNames[0] = "kept";
    answer(GetParam().path, Reply::withStatus(500, listBody()));
    send();
    EXPECT_EQ(data.getrecrankvalue(0, 0), 4711);
    EXPECT_EQ(GameManager::getInstance()->rankNames[0], "kept");
    EXPECT_EQ(data.getreloadonoff(), 999);
}

// A refusal is an answer without a list: the rows and the player's place stay as the last list
// left them, and the verdict is the screen's to show.
TEST_P(RankingList, RefusedListKeepsTheRowsAndHandsOnItsVerdict) {
    answer(GetParam().path, Reply::ok(listBody()), 1);
    send();
    for (const int verdict : {11000, 10000, 0}) {
        SCOPED_TRACE(verdict);
        data.setnowloadingcnt(0);
        answer(GetParam().path, Reply::ok(R"([{"return":)" + std::to_string(verdict) + "}]"), 1);
        send();
        EXPECT_EQ(data.getserverreturnvalue(), verdict);
        EXPECT_EQ(GameManager::getInstance()->rankNames[0], "Kalen");
        EXPECT_EQ(data.getrecrankvalue(1, 4), 35);
        EXPECT_EQ(data.getrecrankvalue(4, 0), 137);
        EXPECT_EQ(data.getnowloadingcnt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, RankingList,
                         ::testing::Values(ListCase{"ThisServer", "rank", false},
                                           ListCase{"AcrossServers", "worldrank", true}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

struct MyRankCase {
    const char* name;
    const char* body;
    double rank;
};

class MyRaidRank : public PlayTestFixture, public ::testing::WithParamInterface<MyRankCase> {};

TEST_P(MyRaidRank, ChangesOnlyMyRank) {
    data.setrecrankvalue(4, 0, 9);
    data.setrecrankvalue(5, 0, 1234.0);
    data.setrecrankvalue(0, 0, 10001);
    answer("drahellmyrank", Reply::ok(GetParam().body));
    api->drahellmyrankpostRequest(2, 77);
    deliver();
    EXPECT_EQ(data.getrecrankvalue(4, 0), GetParam().rank);
    EXPECT_EQ(data.getrecrankvalue(5, 0), 1234.0);
    EXPECT_EQ(data.getrecrankvalue(0, 0), 10001);
}

INSTANTIATE_TEST_SUITE_P(Replies, MyRaidRank,
                         ::testing::Values(MyRankCase{"Ranked", R"([{"myrank":31}])", 31},
                                           MyRankCase{"Unranked", R"([{"myrank":0}])", 0},
                                           MyRankCase{"KeyMissing", R"([{}])", 0}),
                         [](const ::testing::TestParamInfo<MyRankCase>& info) { return std::string(info.param.name); });

class CrossServerMyRank : public PlayTestFixture {};

TEST_F(CrossServerMyRank, RankScoreAndRaidStage) {
    http->on(engine::HttpMethod::POST, page("worldmyrank"), Reply::ok(R"([{"myrank":3,"myscroe":98000,"raidstage":4}])"));
    api->worldmyrankpostRequest(4);
    EXPECT_EQ(last().body, withHead("code=4"));
    deliver();
    EXPECT_EQ(data.getrecrankvalue(4, 0), 3);
    EXPECT_EQ(data.getrecrankvalue(3, 0), 98000);
    EXPECT_EQ(data.getrecrankvalue(2, 0), 4);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

}  // namespace
