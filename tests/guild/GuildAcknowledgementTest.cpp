// The acknowledgement of an unseen membership change, the same in both lobbies: request 86 at
// set-up, the settled pair and the notice of its type once it is answered.
#include "GuildHubFixture.h"

namespace {

class GuildAcknowledgement : public GuildHubFixture {
public:
    engine::Scene* openLobby(bool hubScene) {
        if (hubScene) return openHub(0);
        return openTown();
    }
};

struct AckCase {
    int code;
    int codeAfter;
    int indexAfter;
    int notice;  // 0: no notice, no request
};

const AckCase kAcks[] = {{3, 1, 8, 4}, {4, 0, 0, 2}, {5, 2, 8, 1}, {6, 0, 0, 3},
                         {0, 0, 8, 0}, {1, 1, 8, 0}, {2, 2, 8, 0}};

TEST_F(GuildAcknowledgement, BothLobbiesSettleThePairAndShowItsNotice) {
    for (bool hubScene : {true, false}) {
        for (const AckCase& c : kAcks) {
            SCOPED_TRACE(std::string(hubScene ? "hub" : "town") + " code " + std::to_string(c.code));
            ServerWait::clear();
            http->clearRequests();
            member(8, c.code);
            engine::Scene* lobby = openLobby(hubScene);
            settle();
            EXPECT_EQ(sent("guildalarm"), c.notice != 0 ? 1u : 0u);
            EXPECT_EQ(save.getserverGuildCode(), c.codeAfter);
            EXPECT_EQ(save.getserverGuildIndex(), c.indexAfter);
            const std::vector<GuildOKPopup*> shown = notices();
            ASSERT_EQ(shown.size(), c.notice != 0 ? 1u : 0u);
            if (c.notice == 0) continue;
            EXPECT_EQ(shown[0]->getPopupType(), c.notice);
            EXPECT_EQ(shown[0]->getParent(), lobby);
            EXPECT_EQ(shown[0]->getLocalZOrder(), 10000);
        }
    }
}

TEST_F(GuildAcknowledgement, AnAnswerAfterTheCodeChangedShowsNothing) {
    for (bool hubScene : {true, false}) {
        SCOPED_TRACE(hubScene ? "hub" : "town");
        ServerWait::clear();
        member(8, 3);
        Reply late = Reply::ok(R"([{"return":1}])");
        late.after(30);
        http->clearRules();
        answer("guildalarm", late, 1);
        openLobby(hubScene);
        ASSERT_EQ(save.getwhatserverloading(), 86);
        // A membership read in between found the player settled already.
        save.setserverGuildCode(2);
        settle();
        EXPECT_TRUE(notices().empty());
        EXPECT_EQ(save.getserverGuildCode(), 2);
        EXPECT_EQ(save.getserverGuildIndex(), 8);
    }
}

}  // namespace
