// The push switches, created directly (no screen opens them): a tap asks the game server, and
// only its accepted answer flips the switch and sets the host's six notice channels.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestFixture.h"

namespace {

class PushPopupTest : public SettingsTestFixture {
protected:
    void SetUp() override {
        SettingsTestFixture::SetUp();
        store().setString("savlastidchange", "Rowan");
        // The host offers every channel but the sixth's off switch, which is skipped.
        for (int n = 1; n <= 6; ++n) {
            activity.answer("allPushon" + std::to_string(n), "()V");
            if (n != 6) activity.answer("allPushoff" + std::to_string(n), "()V");
        }
    }
    // The host channel statics called, in order.
    std::vector<std::string> channelCalls() const {
        std::vector<std::string> calls;
        for (const std::string& line : activity.callLines()) {
            if (line.rfind("allPush", 0) == 0) calls.push_back(line.substr(0, line.find('(')));
        }
        return calls;
    }
    void tapSwitch(int index) {
        const engine::Rect r = PushPopup::switchRect(index);
        tapAt(r.getMidX(), r.getMidY());
    }
    bool settle() {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 300);
    }
};

TEST_F(PushPopupTest, AnAcceptedTapFlipsTheSwitchAndSetsEveryChannel) {
    save.setpushonoff(2, 1);
    answer("uservalue", Reply::ok(R"([{"return":1}])"), 1);
    PushPopup* popup = openPush(1520.f);
    EXPECT_EQ(popup->getFrame()->getPosition(), engine::Vec2(431.f, 182.f));
    EXPECT_EQ(popup->getStateLabel(5)->getString(), "globalstr1147");
    EXPECT_EQ(popup->getStateLabel(2)->getString(), "globalstr1148");
    activity.clearCalls();
    tapSwitch(5);
    EXPECT_EQ(save.getpushonoff(5), 0) << "nothing changes before the answer";
    ASSERT_TRUE(settle());
    const auto sentValues = http->requestsTo(page("uservalue"));
    ASSERT_EQ(sentValues.size(), 1u);
    EXPECT_NE(sentValues.front().body.find("code=6&changeid=Rowan"), std::string::npos) << sentValues.front().body;
    EXPECT_EQ(save.getpushonoff(5), 1);
    EXPECT_EQ(popup->getStateLabel(5)->getString(), "globalstr1148");
    EXPECT_EQ(h().drawnWithTexture("Button/pushonbutton.png").size(), 2u);
    // Switches 2 to 7 drive channels 1 to 6: on for 2 and 5, off for the others (the host lacks
    // the sixth's off switch).
    EXPECT_EQ(channelCalls(),
              (std::vector<std::string>{"allPushon1", "allPushon4", "allPushoff2", "allPushoff3", "allPushoff5"}));
}

TEST_F(PushPopupTest, TapsThatChangeNothing) {
    struct Case {
        const char* name;
        const char* reply;  // null: the tap sends nothing
        bool releasedOutside;
        int stored;
    };
    const Case cases[] = {
        {"refused", R"([{"return":0}])", false, 0},
        {"released outside", nullptr, true, 0},
        {"a stored value of neither state", R"([{"return":1}])", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        save.setpushonoff(5, c.stored);
        if (c.reply) answer("uservalue", Reply::ok(c.reply), 1);
        PushPopup* popup = openPush();
        activity.clearCalls();
        const engine::Rect r = PushPopup::switchRect(5);
        downAt(r.getMidX(), r.getMidY());
        EXPECT_EQ(popup->getSwitch(5)->getColor(), engine::Color3B(130, 130, 130));
        upAt(c.releasedOutside ? r.getMaxX() + 1.f : r.getMidX(), r.getMidY());
        EXPECT_EQ(popup->getSwitch(5)->getColor(), engine::Color3B(255, 255, 255));
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_EQ(sent("uservalue"), c.reply ? 1u : 0u);
        EXPECT_EQ(save.getpushonoff(5), c.stored);
        if (c.stored == 2) {
            EXPECT_EQ(popup->getStateLabel(5)->getString(), "");
            EXPECT_TRUE(popup->getSwitch(5)->getTexture() == nullptr);
        }
        // Only an accepted answer sets the channels (switch 5 of neither state sets none of its own).
        EXPECT_EQ(channelCalls().empty(), c.stored != 2);
    }
}

TEST_F(PushPopupTest, ATouchThatBeganOutsideDoesNothingAndTheCloseButtonCloses) {
    PushPopup* popup = openPush();
    downAt(300.f, 300.f);
    upAt(911.f, 297.f);
    h().step(2);
    EXPECT_EQ(sent("uservalue"), 0u);
    downAt(881.f, 460.f);
    EXPECT_TRUE(popup->getCloseCover()->isVisible());
    moveTo(700.f, 460.f);
    EXPECT_FALSE(popup->getCloseCover()->isVisible());
    moveTo(1011.f, 610.f);
    upAt(1011.f, 610.f);
    h().step();
    EXPECT_EQ(h().find<PushPopup>(), nullptr);
}

}  // namespace
