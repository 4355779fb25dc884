// The title scene: its podium, labels and title animation, the gate a touch goes through, the
// full load it runs and where it hands over.
#include <gtest/gtest.h>

#include <algorithm>

#include "BootTestFixture.h"
#include "boot/HackuserPopup.h"
#include "boot/IntroScene.h"
#include "boot/OutsidePages.h"
#include "boot/StoreUpdatePopup.h"
#include "engine/app/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/ChattingPopup.h"
#include "net/ReloadPopup.h"
#include "skeleton/Skin.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/TrackEntry.h"
#include "ui/CheckPopup.h"
#include "ui/EndPopup.h"

namespace {

using boot_test::BootTest;

// Fixture for the title tests. It describes a player who may play on an up-to-date client, so a
// test only has to change the value it is about, and it does that before opening the title.
class TitleScene : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // With 99 a touch sends the full load. With 0 the title hands over without it, as the
        // no-account gate case shows.
        data.setuuidonoff(99);
        // Slot 0 is the lowest build that may play. The client passes at 176 and is refused at
        // 177, so this value sits right on the edge.
        data.setserverversion(0, 176);
        // Slot 3 is the release in the store: 92 brings no offer, 93 brings the CheckPopup.
        data.setserverversion(3, 92);
        data.setrecaccessindex(4711);
    }

    // Runs the scene without stepping a frame. The server label and the store offer can be checked
    // at once, but the podium places and the prompt are still null.
    IntroScene* openTitle() {
        IntroScene* title = IntroScene::createScene();
        h().run(title);
        return title;
    }
    // The podium and prompt come over the title's first frames.
    IntroScene* openBuiltTitle() {
        IntroScene* title = openTitle();
        // The prompt, the last part, comes on the sixth step, so a limit of ten leaves some room.
        h().stepUntil([&] { return title->isBuilt(); }, 10);
        return title;
    }
    bool untilReady(IntroScene* title) {
        // Phase 3 is where the title takes a touch. Callers assert the result, because a touch
        // sent earlier starts nothing and the test would then wait for a load that was never sent.
        return h().stepUntil([&] { return title->getTitlePhase() == 3; }, 400);
    }
    // Queues a good reply for each of the seven pages that the touch requests. The hack value
    // travels in the ranking reply, which is how the sanction cases reach the title.
    void answerFullLoad(int hack) {
            answer("userallvalue9", Reply::ok(engine::FileUtils::getInstance().getStringFromFile(
                                    boot_test::fixtures() + "/replies/userallvalue9.json")));
        answer("introrank2", Reply::ok(titleRanking(hack)));
        answer("pushtoken", Reply::ok("[{\"return\":1}]"));
        answer("bag", Reply::ok("[{\"user_index\":4711}]"));
        answerGet("booknewtouch", Reply::ok("[{\"code\":1}]"));
        answerGet("quest2", Reply::ok("[{}]"));
        answerGet("skill", Reply::ok("[{}]"));
    }
};

// The two server numbers the label depends on. In the cases below the text follows the chosen one:
// 9, 12 and 30 give 1434 plus the number, so 9 gives "text 1443", while 0 gives the test server
// whatever is confirmed. A confirmed 12 with a chosen 5 leaves the label blank.
struct ServerLabelCase {
    int confirmed;
    int chosen;
    const char* text;
};

class TitleServerLabel : public TitleScene, public ::testing::WithParamInterface<ServerLabelCase> {};

TEST_P(TitleServerLabel, NamesTheServer) {
    const ServerLabelCase& c = GetParam();
    data.setrealphoneservercnt(c.confirmed);
    data.settempserverchoose(c.chosen);
    // Both numbers have to be set before this call, since the label is read with no frame stepped.
    EXPECT_EQ(openTitle()->getServerLabel()->getString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Servers, TitleServerLabel,
                         ::testing::Values(ServerLabelCase{3, 3, "text 760"}, ServerLabelCase{12, 12, "text 1446"},
                                           ServerLabelCase{12, 5, ""}, ServerLabelCase{0, 0, "TEST SERVER"},
                                           ServerLabelCase{31, 0, "TEST SERVER"}, ServerLabelCase{1, 9, "text 1443"},
                                           ServerLabelCase{8, 30, "text 1464"}),
                         [](const auto& info) {
                             return "server_" + std::to_string(info.param.confirmed) + "_chosen_" +
                                    std::to_string(info.param.chosen);
                         });

TEST_F(TitleScene, ThePodiumShowsTheRankedPlayersDressedInTheirGear) {
    // Names are stored by place from 0, while the scene's getters take ranks from 1, so
    // introbestallid0 is the name of rank 1.
    engine::SettingsStore& settings = store();
    settings.setString("introbestallid0", "Aria");
    settings.setString("introbestallid1", "Bramblethorn");
    // Longer than a label may hold: the third name must come out cut to kNameBytes.
    settings.setString("introbestallid2", std::string(120, 'x'));
    // Rank 1: helmet 3, armour 21, weapon 7, pet 30; rank 2: armour 2, no pet.
    const int gear[4][3] = {{3, 4, 0}, {21, 2, 5}, {7, 9, 9}, {30, 0, 4}};
    // The rows are the gear kinds (helmet, armour, weapon, pet) and the columns are the places, so
    // gear[3][1] = 0 means that rank 2 has no pet.
    for (int kind = 0; kind < 4; ++kind)
        for (int i = 0; i < 3; ++i) data.setintrogear(kind, i, gear[kind][i]);
    IntroScene* title = openBuiltTitle();

    EXPECT_EQ(title->getNameLabel(1)->getString(), "Aria");
    // The four-letter name gets the full size 21, and the twelve-letter one is set smaller, at 18,
    // to fit.
    EXPECT_FLOAT_EQ(title->getNameLabel(1)->getTTFConfig().fontSize, 21.f);
    EXPECT_FLOAT_EQ(title->getNameLabel(2)->getTTFConfig().fontSize, 18.f);
    EXPECT_EQ(title->getNameLabel(3)->getString().size(), IntroScene::kNameBytes);

    skeleton::SkeletonAnimation* first = title->getCharacter(1);
    EXPECT_EQ(first->getAttachmentName("helmet1"), "helmet1_3");
    EXPECT_EQ(first->getAttachmentName("w"), "w_7");
    // Armour 21 puts its shoulder picture in the wing slot, and the ordinary shoulder slot then
    // gets the blank "alpha" picture.
    EXPECT_EQ(first->getAttachmentName("L_wing"), "L_shoulder2_21");
    EXPECT_EQ(first->getAttachmentName("L_shoulder2"), "alpha");
    EXPECT_EQ(title->getCharacter(2)->getAttachmentName("L_leg3"), "alpha");
    ASSERT_NE(title->getPet(1)->getSkeleton().getSkin(), nullptr);
    EXPECT_EQ(title->getPet(1)->getSkeleton().getSkin()->getName(), "30");
    EXPECT_EQ(title->getPet(1)->getCurrent(0)->getAnimation().getName(), "idle30");
    // Pet 0 still has a skeleton object, but no animation runs on its track 0. Check the track
    // before reading an animation from it.
    EXPECT_EQ(title->getPet(2)->getCurrent(0), nullptr);
    EXPECT_EQ(title->getVersionLabel()->getString(), "gpg(7.8.5),176");
}

TEST_F(TitleScene, UnderTwoSecondsTheTitleDropsFlashesAndWaitsForATouch) {
    IntroScene* title = openTitle();
    // This touch comes before phase 3. It must be dropped and not remembered, which is why the
    // request list is still expected to be empty once the title is ready.
    h().touch(640.f, 360.f);
    h().step(1);
    ASSERT_TRUE(untilReady(title));
    // The whole opening has to fit in fewer than 118 frames.
    EXPECT_LT(h().frames(), 2 * 59);
    EXPECT_TRUE(h().isShown(title->getTouchPrompt()));
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(h().find<StoreUpdatePopup>(), nullptr);
}

// What the black cover hides comes a part a frame: the tables, the three places, the prompt. The
// cover is still over nine tenths whole when the last place comes.
TEST_F(TitleScene, ThePodiumComesOnePlaceAFrameUnderTheCover) {
    // Place 0 gets a pet so that the last check can show it already animated when the places are
    // up.
    data.setintrogear(3, 0, 30);
    IntroScene* title = openTitle();
    // The cover is found by its z-order 10000, so a change of that order in the scene has to be
    // made here too. A missing child and a child that is no sprite both end as null and stop at
    // the assertion below.
    const auto* cover = [&]() -> const engine::Sprite* {
        for (engine::Node* child : title->getChildren()) {
            if (child->getLocalZOrder() == 10000) return dynamic_cast<engine::Sprite*>(child);
        }
        return nullptr;
    }();
    ASSERT_NE(cover, nullptr);
    struct Frame {
        int places;
        bool prompt;
        int coverOpacity;
    };
    // The cover loses 7 of its 255 opacity a frame, so frame 5 has 255 - 35 = 220. The first two
    // steps add no place, the next three add one each, and the prompt follows alone on frame 6.
    const Frame frames[] = {{0, false, 255}, {0, false, 248}, {0, false, 241}, {1, false, 234},
                            {2, false, 227}, {3, false, 220}, {3, true, 213}};
    for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
        // Frame 0 is the state straight after opening, so it is checked before any step.
        if (f > 0) h().step(1);
        for (int rank = 1; rank <= IntroScene::kRanks; ++rank) {
            // A getter returns null until its place has come. With two places up, ranks 1 and 2
            // must exist and rank 3 must not.
            EXPECT_EQ(title->getCharacter(rank) != nullptr, rank <= frames[f].places) << "frame " << f << " rank " << rank;
            EXPECT_EQ(title->getNameLabel(rank) != nullptr, rank <= frames[f].places) << "frame " << f;
        }
        EXPECT_EQ(title->getTouchPrompt() != nullptr, frames[f].prompt) << "frame " << f;
        EXPECT_EQ(title->isBuilt(), frames[f].prompt) << "frame " << f;
        EXPECT_EQ(cover->getOpacity(), frames[f].coverOpacity) << "frame " << f;
    }
    // A place comes dressed, its pet too.
    EXPECT_EQ(title->getPet(1)->getCurrent(0)->getAnimation().getName(), "idle30");
}

// One state of the gate and its outcome: whether the full load is sent, whether the notice shows
// and whether the title hands over.
struct GateCase {
    const char* name;
    int lowestBuild;
    int uuidonoff;
    bool loads;
    bool notice;
    bool handsOver;
};

class TitleGate : public TitleScene, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TitleGate, ATouchLoadsTheGameOrShowsTheNotice) {
    const GateCase& c = GetParam();
    // The replies are queued in every case, so a case without a load is stopped by the gate and
    // not by a lack of answers.
    answerFullLoad(0);
    data.setserverversion(0, c.lowestBuild);
    data.setuuidonoff(c.uuidonoff);
    IntroScene* title = openTitle();
    ASSERT_TRUE(untilReady(title));
    h().touch(640.f, 360.f);
    // The load's replies are handled one a frame.
    h().stepUntil([&] { return title->isHandedOver(); }, 12);
    // The town that the title hands over to sends its own checks: the full load is what counts.
    EXPECT_EQ(!http->requestsTo(page("userallvalue9")).empty(), c.loads);
    // An outdated client and maintenance end in the same popup class, so this check does not tell
    // the two apart.
    EXPECT_EQ(h().find<StoreUpdatePopup>() != nullptr, c.notice);
    EXPECT_EQ(title->isHandedOver(), c.handsOver);
}

// Builds 176 and 177 are the two sides of the limit. The last case hands over although
// userallvalue9 was never requested.
INSTANTIATE_TEST_SUITE_P(Gates, TitleGate,
                         ::testing::Values(GateCase{"same_build_loads", 176, 99, true, false, true},
                                           GateCase{"older_lowest_build_loads", 100, 99, true, false, true},
                                           GateCase{"maintenance", 99999, 99, false, true, false},
                                           GateCase{"outdated_client", 177, 99, false, true, false},
                                           GateCase{"no_account_goes_straight_on", 176, 0, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadFramesCase {
    const char* name;
    // The GET reply that fails, if any.
    const char* failing;
    // After each frame from the touch on: the replies counted (none once the wait is cleared),
    // "c" once the town's chat overlay has its first part, "h" once the title has handed over.
    const char* frames;
};

class TitleLoadFrames : public TitleScene, public ::testing::WithParamInterface<LoadFramesCase> {};

// The seven replies land together and are handled one a frame, in the order sent; nothing is
// made ahead meanwhile. The town's chat overlay, made for what the load stored (the player is
// past stage 5), has its first part on the frame of the last reply, with the hand-over. A failure
// resets the count in its place, and what waits behind it is handled on the next frame.
TEST_P(TitleLoadFrames, TheRepliesComeOneAFrameAndTheLastHandsOver) {
    const LoadFramesCase& c = GetParam();
    // Queued ahead of the good replies so that the failure is the first answer quest2 gets. The
    // other way round the good reply would come first.
    if (c.failing) answerGet(c.failing, Reply::withStatus(500));
    answerFullLoad(0);
    IntroScene* title = openTitle();
    ASSERT_TRUE(untilReady(title));
    // The count is static and could outlive a scene. It has to be 0 here for a "c" below to come
    // from this load.
    ASSERT_EQ(ChattingPopup::aheadParts(), 0);
    h().touch(640.f, 360.f);
    const std::vector<std::string> sent = {"booknewtouch", "bag", "quest2", "skill", "userallvalue9", "introrank2",
                                           "pushtoken"};
    ASSERT_EQ(http->requests().size(), sent.size()) << "every request goes out with the touch";
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // The slash and the ".php" around the name make it match a whole page name and not a part
        // of another one.
        EXPECT_NE(http->requests()[i].url.find("/" + sent[i] + ".php"), std::string::npos) << http->requests()[i].url;
    }
    std::string seen;
    // A good load leaves the loop on frame 7 with the hand-over. A failed one runs all nine
    // frames, which shows that its count stays put.
    for (int f = 0; f < 9 && !title->isHandedOver(); ++f) {
        h().step(1);
        seen += (seen.empty() ? "" : " ") + std::to_string(data.getnowloadingcnt());
        if (ChattingPopup::aheadParts() > 0) seen += "c";
        if (title->isHandedOver()) seen += "h";
    }
    EXPECT_EQ(seen, c.frames);
    // Neither a retry nor a request from the town may have gone out in these frames.
    EXPECT_EQ(http->requests().size(), sent.size());
}

// In the failed case, booknewtouch and bag count 1 and 2, and quest2 sets 0. The four replies left
// are then handled together in the next frame, so the count jumps to 4 and never reaches the
// seventh reply's hand-over.
INSTANTIATE_TEST_SUITE_P(
    Frames, TitleLoadFrames,
    ::testing::Values(LoadFramesCase{"chat_part_with_the_last_reply", nullptr, "1 2 3 4 5 6 0ch"},
                      LoadFramesCase{"a_failed_quest_read_resets_the_count_in_its_place", "quest2",
                                     "1 2 0 4 4 4 4 4 4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SanctionCase {
    int hack;
    bool notice;
};

class TitleSanction : public TitleScene, public ::testing::WithParamInterface<SanctionCase> {};

TEST_P(TitleSanction, ASuspendedAccountGetsTheNoticeInsteadOfTheLobby) {
    answerFullLoad(GetParam().hack);
    IntroScene* title = openTitle();
    ASSERT_TRUE(untilReady(title));
    h().touch(640.f, 360.f);
    // The load has ended once this value is back at 0. The extra step after it lets the title act
    // on the result.
    ASSERT_TRUE(h().stepUntil([&] { return data.getwhatserverloading() == 0; }, 30));
    h().step(1);
    EXPECT_EQ(h().find<HackuserPopup>() != nullptr, GetParam().notice);
    EXPECT_EQ(title->isHandedOver(), !GetParam().notice);
    EXPECT_EQ(http->requestsTo(page("userallvalue9")).size(), 1u);
}

// The notice shows for 3 and 9999 but not for 0, 10000 or 20001, so the upper edge lies between
// 9999 and 10000.
INSTANTIATE_TEST_SUITE_P(Sanctions, TitleSanction,
                         ::testing::Values(SanctionCase{3, true}, SanctionCase{9999, true}, SanctionCase{0, false},
                                           SanctionCase{10000, false}, SanctionCase{20001, false}),
                         [](const auto& info) { return "hack_" + std::to_string(info.param.hack); });

TEST_F(TitleScene, AFailedLoadEndsInTheReloadPopupWhoseRetrySendsItAgain) {
    answer("userallvalue9", Reply::withStatus(500));
    IntroScene* title = openTitle();
    ASSERT_TRUE(untilReady(title));
    h().touch(640.f, 360.f);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 800));
    const std::size_t sent = http->requestsTo(page("userallvalue9")).size();
    // The page is asked five times before the popup comes, hence the long limit of 800 frames
    // above.
    EXPECT_EQ(sent, 5u);
    ReloadPopup* popup = h().find<ReloadPopup>();
    // The button's position is relative to its parent, so the parent does the conversion to world
    // space. Converting with the button itself would add its position twice.
    const engine::Vec2 at =
        popup->rightButton()->getParent()->convertToWorldSpace(popup->rightButton()->getPosition());
    h().touch(at.x, at.y + 10.f);
    h().step(2);
    // The retry sends the page once more, making six requests, and the title must still be
    // waiting.
    EXPECT_EQ(http->requestsTo(page("userallvalue9")).size(), sent + 1);
    EXPECT_FALSE(title->isHandedOver());
}

TEST_F(TitleScene, ANewerStoreReleaseIsOfferedAndItsOkOpensTheStorePage) {
    data.setserverversion(3, 93);
    openTitle();
    CheckPopup* offer = h().find<CheckPopup>();
    ASSERT_NE(offer, nullptr);
    // The list of opened addresses is static, so entries from earlier tests have to go before the
    // exact comparison below.
    engine::Application::clearOpenedURLs();
    const engine::Size size = offer->getConfirmButton()->getContentSize();
    h().touch(offer->getConfirmButton()->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    h().step(1);
    EXPECT_EQ(engine::Application::getOpenedURLs(), std::vector<std::string>{OutsidePages::googlePlayPage()});
    EXPECT_EQ(h().find<CheckPopup>(), nullptr);
}

TEST_F(TitleScene, NoOfferWhenTheClientIsCurrentOrMayNotPlay) {
    // The first pair has nothing newer to offer. In the second, release 93 is newer, but a lowest
    // build of 177 shuts the client out, and that suppresses the offer.
    for (const auto& [lowest, release] : {std::pair{176, 92}, std::pair{177, 93}}) {
        data.setserverversion(0, lowest);
        data.setserverversion(3, release);
        openTitle();
        EXPECT_EQ(h().find<CheckPopup>(), nullptr) << lowest << " " << release;
    }
}

TEST_F(TitleScene, TheBackKeyAsksWhetherToQuit) {
    IntroScene* title = openTitle();
    // The key is pressed only once the title is ready, so the test says nothing about the opening
    // animation.
    ASSERT_TRUE(untilReady(title));
    h().backKey();
    h().step(1);
    EXPECT_NE(h().find<EndPopup>(), nullptr);
    EXPECT_GT(data.getbackbuttoncnt(), 0);
}

}  // namespace
