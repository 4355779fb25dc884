// The town's ban road: every town asks the publisher platform about a ban; a banned account
// sees message 121 and is back at the logo 3 s later.
#include "LobbyTestFixture.h"
#include "boot/LogoScene.h"
#include "core/TableCipherKey.h"
#include "lobby/TownPicture.h"
#include "support/PlatformWire.h"
#include "ui/AlarmKind.h"

namespace {

class TownBan : public LobbyTestFixture {
protected:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        save.setrealphoneservercnt(2);
        save.setrecaccessindex(812);
        GameManager::getInstance()->accessIndex = 812;
    }
    void TearDown() override {
        GameManager::getInstance()->accessIndex = -1;
        LobbyTestFixture::TearDown();
    }
    void platformAnswers(const std::string& json) {
        http->on(engine::HttpMethod::POST, Orvel::ZelOrvelRest::requestUrl(),
                 Reply::ok(platform_wire::seal(json, tableCipherKey())), 1);
    }
    std::vector<platform_wire::SentCall> platformCalls() const {
        return platform_wire::openedCalls(http->requestsTo(Orvel::ZelOrvelRest::requestUrl()), tableCipherKey());
    }
    AlarmPopup* banNotice() const {
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            if (h().findAll([](const engine::Node* n) {
                    auto* label = dynamic_cast<const engine::Label*>(n);
                    return label && label->getString() == AlarmKind::keyOf(121);
                }, banner).size() > 0) {
                return banner;
            }
        }
        return nullptr;
    }
};

TEST_F(TownBan, ABannedAccountSeesTheNoticeOnTheNextFrameAndTheLogoThreeSecondsLater) {
    platformAnswers(R"({"success": true, "info": 0})");
    enterTown();
    const std::vector<platform_wire::SentCall> calls = platformCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "getBannedUser");
    EXPECT_EQ(calls[0].json, R"({"userId":"b812"})");
    EXPECT_TRUE(h().logContains("user id: b812"));
    EXPECT_EQ(banNotice(), nullptr);

    h().step();
    AlarmPopup* notice = banNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), town);
    EXPECT_EQ(notice->getLocalZOrder(), 99999);
    EXPECT_TRUE(ServerHelper::getInstance()->bannedUser);

    // 3 s at 1/59 s are 177 frames; the logo replaces the town on the last of them.
    int frames = 0;
    while (dynamic_cast<LogoScene*>(h().scene()) == nullptr && frames < 400) {
        h().step();
        ++frames;
    }
    EXPECT_EQ(frames, 177);
    EXPECT_EQ(h().findAllOf<LogoScene>().size(), 1u) << "one logo, once";
}

TEST_F(TownBan, WhileBannedThePlatformCallsWaitAndANewTownAsksAgain) {
    platformAnswers(R"({"success": true, "info": 0})");
    openTown();
    h().step();
    ServerHelper* facade = ServerHelper::getInstance();
    ASSERT_TRUE(facade->bannedUser);
    facade->ConfirmCouponFromOrvel("SPRING");
    facade->GetDataFromOrvel(true);
    facade->GetCurrentServerTime();
    facade->GetItemFromOrvel();
    EXPECT_EQ(platformCalls().size(), 1u);

    platformAnswers(R"({"success": true, "info": 1})");
    openTown();
    h().step();
    const std::vector<platform_wire::SentCall> calls = platformCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].function, "getBannedUser");
    EXPECT_FALSE(facade->bannedUser);
    EXPECT_EQ(town->bannedNoticePending, 0);
    EXPECT_EQ(banNotice(), nullptr);
}

// The next lobby's lookup is sealed on the town's first quiet frame, not on its busy entry frame,
// and the next town sends that envelope instead of sealing one of its own.
TEST_F(TownBan, TheNextLookupIsSealedOnceTheTownIsQuietAndTheNextTownSendsIt) {
    http->on(engine::HttpMethod::POST, Orvel::ZelOrvelRest::requestUrl(),
             Reply::ok(platform_wire::seal(R"({"success": true, "info": 1})", tableCipherKey())), 2);
    Orvel::ZelOrvelRest* rest = Orvel::ZelOrvelRest::getInstance();
    TownPicture::dropAhead();
    enterTown();
    ASSERT_EQ(platformCalls().size(), 1u);
    EXPECT_FALSE(rest->holdsAhead("getBannedUser")) << "nothing sealed on the entry frame";

    // Built on frame 14 and quiet from 15 to 22: frame 23 seals it, with the first part of the
    // next town's picture.
    h().step(22);
    EXPECT_FALSE(rest->holdsAhead("getBannedUser"));
    EXPECT_EQ(TownPicture::aheadParts(), 0);
    h().step();
    EXPECT_TRUE(rest->holdsAhead("getBannedUser"));
    EXPECT_EQ(TownPicture::aheadParts(), 1);

    h().step();
    enterTown();
    const std::vector<platform_wire::SentCall> calls = platformCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].function, "getBannedUser");
    EXPECT_EQ(calls[1].json, R"({"userId":"b812"})");
    EXPECT_FALSE(rest->holdsAhead("getBannedUser")) << "the sealed envelope went out";
}

TEST_F(TownBan, ALostAnswerShowsNothing) {
    http->on(engine::HttpMethod::POST, Orvel::ZelOrvelRest::requestUrl(), Reply::failure(), 1);
    openTown();
    h().step(3);
    EXPECT_EQ(town->bannedNoticePending, 0);
    EXPECT_EQ(banNotice(), nullptr);
    EXPECT_EQ(dynamic_cast<MainScene*>(h().scene()), town);
}

}  // namespace
