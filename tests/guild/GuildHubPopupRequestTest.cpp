// A popup over the guild hub closed while the request it started stands: the hub, which takes up
// the retry and the reload popup of whatever request is in place, is left neither a wait that no
// screen takes nor a sending whose answer no screen reads.
#include <algorithm>

#include "GuildCardOf.h"
#include "GuildHubFixture.h"
#include "engine/ui/Button.h"
#include "guild/GuildInfoPopup.h"
#include "net/ReloadPopup.h"
#include "ui/PopupPlacement.h"

namespace {

class HubPopupRequest : public GuildHubFixture {
protected:
    // My guild's panel, placed on the hub as the hub's guild house opens it.
    GuildInfoPopup* openPanel(GuildScene* onHub) {
        GuildInfoPopup* panel = GuildInfoPopup::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        PopupPlacement::place(onHub, panel, 99999, GuildScene::kGuildInfoTag);
        h().step(2);
        return panel;
    }
    engine::Node* memberRow(int tag) const {
        for (engine::Node* node : h().findAll([](const engine::Node* n) { return n->getName() == "member"; }))
            if (node->getTag() == tag) return node;
        return nullptr;
    }
};

// A member's sheet whose every sending failed: the player asks for the retry and, in the same
// moment, leaves the panel with the back key. The sheet's wait ends with the panel: the hub sends
// it no more and holds no wait, and the hub's next request is its own.
TEST_F(HubPopupRequest, APanelLeftUnderItsSheetsRetryLeavesTheHubNoWait) {
    guildCardOf(3);
    GuildScene* onHub = openHub();
    ASSERT_TRUE(settle());
    answer("guildrankinformation5", Reply::failure(), 5);
    answer("guildrankinformation5", Reply::ok(R"([{"return":1}])"));
    openPanel(onHub);
    engine::Node* row = memberRow(2);
    ASSERT_NE(row, nullptr);
    tap(row);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    ASSERT_EQ(save.getwhatserverloading(), 70);
    ASSERT_EQ(sent("guildrankinformation5"), 5u);
    h().step(3);
    ReloadPopup* reload = h().find<ReloadPopup>();
    engine::Sprite* retry = reload->rightButton();
    h().touch(retry->getParent()->convertToWorldSpace(retry->getPosition() +
                                                      engine::Vec2(0.f, retry->getContentSize().height * 0.5f)));
    ASSERT_EQ(h().find<ReloadPopup>(), nullptr) << "the retry was asked";
    h().backKey();
    h().step(2);
    ASSERT_EQ(onHub->getChildByTag(GuildScene::kGuildInfoTag), nullptr) << "the back key left the panel";
    h().step(120);
    EXPECT_EQ(sent("guildrankinformation5"), 5u) << "the hub sent the sheet of a panel that is gone";
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(h().scene(), onHub);
}

}  // namespace
