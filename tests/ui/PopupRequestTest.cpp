// Every popup that starts a request, closed while that request stands: over a screen that takes
// up the retry and the reload popup of whatever request is in place (as the guild hub and the
// nickname entry do), the request's reload popup comes on the popup itself, over its buttons,
// and once the popup is gone (its key, a button, its parent going) no wait is left and nothing of
// its request is sent again, since no screen would take the answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "battle/GaginPopup.h"
#include "battle/MirrorPopup.h"
#include "battle/SkillUpgradePopup.h"
#include "battle/StageTouchPopup.h"
#include "boot/IdChangePopup.h"
#include "boot/LastIdChangePopup.h"
#include "boot/LoginPopup.h"
#include "boot/ServerChangePopup.h"
#include "boot/TutorialGirlPopup.h"
#include "boot/TutorialJoinPopup.h"
#include "contents/CaveOkPopup.h"
#include "contents/DragonChoosePopup.h"
#include "contents/DragonPopup.h"
#include "contents/GoldMakePopup.h"
#include "contents/HellPopup.h"
#include "engine/scene/Sprite.h"
#include "gear/BojoGearPopup.h"
#include "gear/EquipUpgradePopup.h"
#include "gear/GanghwaMinusPopup.h"
#include "gear/GearInformationPopup.h"
#include "gear/GearInformationPopup2.h"
#include "gear/LastDeEnhancePopup.h"
#include "guild/GuildAdmissionPopup.h"
#include "guild/GuildBufPopup.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildClickInfoPopup.h"
#include "guild/GuildDefendTopPopup.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/GuildDollPopup.h"
#include "guild/GuildDonationPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildNoticeWritePopup.h"
#include "guild/GuildRankingPopup.h"
#include "guild/GuildSerchPopup.h"
#include "guild/GuildTextFieldPopup.h"
#include "lobby/PushPopup.h"
#include "lobby/SettingPopup.h"
#include "net/ReloadPopup.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/RankingPopup.h"
#include "shop/DailyRewardPopup.h"
#include "shop/DiaOkPopup.h"
#include "shop/GachaBuyOkPopup.h"
#include "shop/GoldBuyPopup.h"
#include "shop/LevelPassPopup.h"
#include "shop/PostPopup.h"
#include "shop/ShopPopup.h"
#include "shop/newQuestPopup.h"
#include "shop/ticketbuyPopup.h"
#include "tools/QuestPopup.h"
#include "ui/ConformPopup.h"
#include "ui/HomeOkPopup.h"
#include "ui/ScreenRequests.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// A screen beneath that takes up the retry and the reload popup of any request in place.
class TakingUpScreen final : public engine::Scene {
public:
    static TakingUpScreen* create() { return engine::createNode<TakingUpScreen>(); }
    bool init() override {
        if (!engine::Scene::init()) return false;
        // Runs tick on every frame, as a screen that keeps watching for requests does.
        schedule(&TakingUpScreen::tick);
        return true;
    }
    void tick(float) {
        // The retry comes first and ends the frame's work, so a request just taken up again is not
        // also handled as given up in the same frame.
        if (ScreenRequests::retryWhenAsked(this)) return;
        ScreenRequests::reloadWhenGivenUp(this);
    }
};

// Holds a factory rather than a node because the table is built before any test runs, when there
// is no harness or scene for a popup to live in.
struct PopupRow {
    const char* name;
    std::function<engine::Node*()> make;
    int code;  // the request its own control starts
};

// When the popup goes, counted from its request's giving up.
enum class Moment { UnderTheReloadPopup, RetryAsked, RetryOut };

// One parameter of the suite: a popup together with the moment at which it is removed.
struct Case {
    PopupRow popup;
    Moment moment;
};

// Wraps the popup's own create() behind a common Node pointer, so that unrelated popup classes fit
// into one table.
template <typename Popup>
std::function<engine::Node*()> made() {
    return [] { return static_cast<engine::Node*>(Popup::create()); };
}

// SkillUpgradePopup and newQuestPopup are built by factories of another name and so spell out
// their lambda. Codes may repeat, as 70 does for three guild popups, but names must differ because
// they become test names. A new popup needs only a row here to get all three moments.
const PopupRow kPopups[] = {
    {"AllRankingPopup", made<AllRankingPopup>(), 118},
    {"BojoGearPopup", made<BojoGearPopup>(), 14},
    {"CaveOkPopup", made<CaveOkPopup>(), 22},
    {"ConformPopup", made<ConformPopup>(), 115},
    {"DailyRewardPopup", made<DailyRewardPopup>(), 124},
    {"DiaOkPopup", made<DiaOkPopup>(), 88},
    {"DragonChoosePopup", made<DragonChoosePopup>(), 5},
    {"DragonPopup", made<DragonPopup>(), 116},
    {"EquipUpgradePopup", made<EquipUpgradePopup>(), 103},
    {"GachaBuyOkPopup", made<GachaBuyOkPopup>(), 11},
    {"GaginPopup", made<GaginPopup>(), 20},
    {"GanghwaMinusPopup", made<GanghwaMinusPopup>(), 58},
    {"GearInformationPopup", made<GearInformationPopup>(), 13},
    {"GearInformationPopup2", made<GearInformationPopup2>(), 13},
    {"GoldBuyPopup", made<GoldBuyPopup>(), 8},
    {"GoldMakePopup", made<GoldMakePopup>(), 15},
    {"GuildAdmissionPopup", made<GuildAdmissionPopup>(), 70},
    {"GuildBufPopup", made<GuildBufPopup>(), 156},
    {"GuildCheckPopup", made<GuildCheckPopup>(), 83},
    {"GuildClickInfoPopup", made<GuildClickInfoPopup>(), 70},
    {"GuildDefendTopPopup", made<GuildDefendTopPopup>(), 135},
    {"GuildDollChangePopup", made<GuildDollChangePopup>(), 154},
    {"GuildDollPopup", made<GuildDollPopup>(), 152},
    {"GuildDonationPopup", made<GuildDonationPopup>(), 84},
    {"GuildInfoPopup", made<GuildInfoPopup>(), 70},
    {"GuildNoticeWritePopup", made<GuildNoticeWritePopup>(), 94},
    {"GuildRankingPopup", made<GuildRankingPopup>(), 74},
    {"GuildSerchPopup", made<GuildSerchPopup>(), 78},
    {"GuildTextFieldPopup", made<GuildTextFieldPopup>(), 78},
    {"HellPopup", made<HellPopup>(), 116},
    {"HomeOkPopup", made<HomeOkPopup>(), 117},
    {"IdChangePopup", made<IdChangePopup>(), 43},
    {"LastDeEnhancePopup", made<LastDeEnhancePopup>(), 6},
    {"LastIdChangePopup", made<LastIdChangePopup>(), 24},
    {"LevelPassPopup", made<LevelPassPopup>(), 142},
    {"LoginPopup", made<LoginPopup>(), 51},
    {"MirrorPopup", made<MirrorPopup>(), 9},
    {"PostPopup", made<PostPopup>(), 27},
    {"PushPopup", made<PushPopup>(), 24},
    {"QuestPopup", made<QuestPopup>(), 18},
    {"RankingPopup", made<RankingPopup>(), 46},
    {"ServerChangePopup", made<ServerChangePopup>(), 54},
    {"SettingPopup", made<SettingPopup>(), 67},
    {"ShopPopup", made<ShopPopup>(), 2},
    {"SkillUpgradePopup", [] { return static_cast<engine::Node*>(SkillUpgradePopup::createScene()); }, 21},
    {"StageTouchPopup", made<StageTouchPopup>(), 22},
    {"TutorialGirlPopup", made<TutorialGirlPopup>(), 46},
    {"TutorialJoinPopup", made<TutorialJoinPopup>(), 43},
    {"newQuestPopup", [] { return static_cast<engine::Node*>(newQuestPopup::createWhole()); }, 18},
    {"ticketbuyPopup", made<ticketbuyPopup>(), 8},
};

class PopupClosedUnderItsRequest : public UiTestFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(PopupClosedUnderItsRequest, LeavesNoWaitAndNothingToSendAgain) {
    const Case& c = GetParam();
    save.settutorialcnt(999);
    // What the popup reads as it opens is answered; its own request then fails every time.
    http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
    TakingUpScreen* screen = TakingUpScreen::create();
    ASSERT_NE(screen, nullptr);
    harness().run(screen);
    engine::Node* popup = c.popup.make();
    ASSERT_NE(popup, nullptr);
    screen->addChild(popup, 99999);
    harness().step(30);
    // Waits for the requests the popup sends on opening to finish, 0 meaning that none is in
    // place. This has to come before the replies turn to failures, or an opening request could be
    // the one that gives up.
    ASSERT_TRUE(harness().stepUntil([this] { return save.getwhatserverloading() == 0; }, 600));
    http->setUnmatchedReply(Reply::failure());
    // Starts the request in the popup's name directly instead of tapping its control, so one test
    // body serves every layout; the row's code stands for that control.
    ScreenRequests::start(popup, c.popup.code, 1);
    // 59 * 20 frames are about 20 s of game time, room for the failing request to use up its
    // automatic attempts before the reload popup opens.
    ASSERT_TRUE(harness().stepUntil([this] { return harness().find<ReloadPopup>() != nullptr; }, 59 * 20));
    ReloadPopup* reload = harness().find<ReloadPopup>();
    EXPECT_EQ(reload->getParent(), popup) << "the reload popup stands beside the popup, not over its buttons";
    harness().step(3);
    if (c.moment != Moment::UnderTheReloadPopup) {
        engine::Sprite* retry = reload->rightButton();
        // getPosition() is in the coordinates of the button's parent, so the parent does the
        // conversion. The point touched lies half the button's height above that position.
        harness().touch(retry->getParent()->convertToWorldSpace(
            retry->getPosition() + engine::Vec2(0.f, retry->getContentSize().height * 0.5f)));
        // At this point the retry is only asked for: the flag is set and the screen has not yet
        // taken it up. Both later moments build on this state, so a miss ends the test here.
        ASSERT_EQ(save.getreloadonoff(), 1) << "the retry was asked";
        // One more frame lets the screen's tick take up the retry, so the popup goes while the
        // repeated request is under way.
        if (c.moment == Moment::RetryOut) harness().step();
    }
    // Counted after the retry step and just before the removal, so that only what is sent once the
    // popup has gone can raise the number.
    const std::size_t sentBefore = http->requests().size();
    // The reload popup is a child of this popup and leaves the scene with it.
    popup->removeFromParent();
    // About 5 s in which the screen keeps ticking. A request left in place would be sent again or
    // bring up a new reload popup during this time, and the checks below would see it.
    harness().step(300);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(harness().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(http->requests().size(), sentBefore) << "sent again with no screen to take its answer";
}

// Crosses each row with each moment, the moments varying fastest, so the three cases of one popup
// stand together in the test list.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const PopupRow& row : kPopups)
        for (Moment moment : {Moment::UnderTheReloadPopup, Moment::RetryAsked, Moment::RetryOut}) out.push_back({row, moment});
    return out;
}

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique,
// for example ShopPopup_RetryOut. The last branch catches every other value, so a new Moment needs
// its own branch or its names would collide with those of RetryOut.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* moment = info.param.moment == Moment::UnderTheReloadPopup ? "UnderTheReloadPopup"
                         : info.param.moment == Moment::RetryAsked        ? "RetryAsked"
                                                                          : "RetryOut";
    return std::string(info.param.popup.name) + "_" + moment;
}

// ValuesIn copies the cases, so the temporary vector may go; the name pointers inside them refer
// to string literals and stay valid.
INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupClosedUnderItsRequest, ::testing::ValuesIn(cases()), caseName);

}  // namespace
