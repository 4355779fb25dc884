// The server lists: bands, status words and their order, the choice a button makes on every
// device, the slide that scrolls instead of choosing, and the popups a choice opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "BootTestFixture.h"
#include "support/ReloadRetry.h"
#include "boot/LogoScene.h"
#include "boot/RealServerChoosePopup.h"
#include "boot/ServerChangePopup.h"
#include "boot/ServerChoosePopup.h"
#include "boot/ServerMoveChoosePopup.h"
#include "boot/ServerSlots.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/TextureCache.h"
#include "testing/LogCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

using boot_test::BootTest;

// Shared steps for the tests that go through a server list. The reply is scripted first, the scene
// then runs until its board is built, and a tap on a slot's button leaves the chosen number in
// data.gettempserverchoose(). Codes are positional: the entry at index i belongs to slot i + 1,
// and a 0 lists nothing for its slot.
class ServerList : public BootTest {
protected:
    // The reply is queued before the scene starts, so the request finds its answer waiting. The
    // board gets at most 30 frames to build. A value-returning function cannot use gtest's ASSERT
    // macros, so a board that never builds is reported here and the caller still receives the
    // scene.
    ServerChoosePopup* openList(const std::vector<int>& codes) {
        answerServerList(codes);
        ServerChoosePopup* scene = ServerChoosePopup::createScene();
        h().run(scene);
        EXPECT_TRUE(h().stepUntil([&] { return scene->board().built(); }, 30));
        return scene;
    }

    // Takes half the content size in the node's own space and converts that point to world space,
    // because touches are given in world coordinates while a button's position is relative to its
    // parent.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }

    // The ASSERT only leaves this helper, not the calling test, so a missing button is reported
    // with its slot number and the caller's next checks still run. The frame after the touch lets
    // the choice take effect before they do.
    void tapSlot(const ServerListBoard& board, int slot) {
        engine::ui::Button* button = board.buttonOfSlot(slot);
        ASSERT_NE(button, nullptr) << slot;
        h().touch(centreOf(button));
        h().step(1);
    }
};

// In these codes the last digit is the status and the tens digit picks the band: 3, 4, 1 and 2
// have no tens and fall in band 1, 312 is status 2 in band 2, 214 is status 4 in band 2, and 121
// is status 1 in band 3. That gives the counts 4, 2 and 1, and four servers in two columns make
// two rows in band 1.
TEST_F(ServerList, BandsSortByStatusAndShowTheirWords) {
    gm()->language = ServerSlots::kKorean;
    ServerChoosePopup* scene = openList({3, 4, 1, 2, 312, 214, 121});
    const ServerListBoard& board = scene->board();
    EXPECT_EQ(sentPaths(), std::vector<std::string>{"dist:servercode"});
    EXPECT_EQ(board.listed(1), 4);
    EXPECT_EQ(board.listed(2), 2);
    EXPECT_EQ(board.listed(3), 1);
    EXPECT_EQ(board.bandOneRowCount(), 2);

    // What one button must show. Positions are relative to the button's own parent, so slots 5 and
    // 7, in different bands, can both expect (17, 0). Rows are 85 apart and the last row of a band
    // sits at y 0.
    struct Place {
        int slot;
        float x, y;
        const char* word;
        engine::Color3B colour;
    };
    // A Korean device: the texts in Korean. Status 4 first, then 1, 3 and 2; two columns in band 1, one in the others.
    const Place places[] = {
        {2, 20.f, 85.f, "ko text 1344", {255, 235, 5}}, {3, 330.f, 85.f, "ko text 1346", {5, 255, 5}},
        {1, 20.f, 0.f, "ko text 1516", {250, 140, 35}}, {4, 330.f, 0.f, "ko text 1345", {255, 5, 5}},
        {6, 17.f, 85.f, "ko text 1344", {255, 235, 5}}, {5, 17.f, 0.f, "ko text 1345", {255, 5, 5}},
        {7, 17.f, 0.f, "ko text 1346", {5, 255, 5}},
    };
    // The trace adds the slot number to every failure in the loop body, which would otherwise not
    // tell which of the seven places it came from.
    for (const Place& place : places) {
        SCOPED_TRACE(place.slot);
        const engine::ui::Button* button = board.buttonOfSlot(place.slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), engine::Vec2(place.x, place.y));
        const engine::Label* status = board.statusLabelOfSlot(place.slot);
        EXPECT_EQ(status->getString(), place.word);
        // The label's colour carries an alpha that the expectation leaves out, so just the three
        // colour channels are compared.
        const engine::Color4B colour = status->getTextColor();
        EXPECT_EQ(engine::Color3B(colour.r, colour.g, colour.b), place.colour);
    }
    EXPECT_TRUE(h().showsText("ko text 1393"));  // band 1, slot 1
    EXPECT_TRUE(h().showsText("ko text 1415"));  // band 2, code 312
    EXPECT_TRUE(h().showsText("ko text 1413"));  // band 3, code 121
    // One build per reply.
    h().step(30);
    // Thirty more frames must leave band 1 at four servers, not build it again from the same
    // reply, and the loading value must be back at 0.
    EXPECT_EQ(board.listed(1), 4);
    EXPECT_EQ(data.getwhatserverloading(), 0);
}

// The first band is placed once, in its sorted order: one line a row, none for the order made.
TEST_F(ServerList, TheFirstBandIsPlacedOnceInItsSortedOrder) {
    gm()->language = ServerSlots::kKorean;
    // Cleared before the list opens, so the placement lines collected below belong to this list
    // alone.
    h().clearLog();
    openList({3, 4, 1, 2, 312, 214, 121});
    std::vector<std::string> placements;
    for (const std::string& line : h().logLines()) {
        if (line.find("!!!! y:") != std::string::npos) placements.push_back(line);
    }
    // The servers fill the top row from left to right and then the next: slots 2 (status 4) and 3
    // (status 1) at y 85, then 1 (status 3) and 4 (status 2) at y 0. Placing them once in slot
    // order and again after sorting would log eight lines, not four.
    const std::vector<std::string> expected = {
        "!!!! y:  85    serverNum : 2", "!!!! y:  85    serverNum : 3",
        "!!!! y:  0    serverNum : 1", "!!!! y:  0    serverNum : 4"};
    EXPECT_EQ(placements, expected);
}

// Status 7 has no word, so slot 1 drops behind slot 2, whose status is 1. The third row does not
// come from the reply, which names two servers: the testServer setting adds it, and its sort key
// puts it last.
TEST_F(ServerList, RowsWithoutAStatusWordFollowTheOthersAndTheTestRowComesLast) {
    gm()->language = ServerSlots::kKorean;
    gm()->testServer = 1;
    ServerChoosePopup* scene = openList({7, 1});
    const auto& rows = scene->board().rows(1);
    // An ASSERT, since the lines below index up to rows[2] and would read past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].stateCode, 1);
    EXPECT_EQ(rows[1].stateCode, 7);
    EXPECT_EQ(rows[2].sortKey, ServerSlots::kTestOrderKey);
    // The label of a status without a word exists and is empty, so it can be read like the others.
    EXPECT_EQ(scene->board().statusLabelOfSlot(1)->getString(), "");
    EXPECT_TRUE(h().showsText("* TestServer *"));
}

// One tapped slot and the name the confirmation must show for it. The name field becomes part of
// the test's name, where gtest allows letters, digits and underscores and wants each one unique.
struct ChoiceCase {
    const char* name;
    int slot;
    const char* nameText;
};

// Only the parameter interface is added, because gtest's TestWithParam brings a Test base of its
// own and ServerList already has one through BootTest.
class ServerChoice : public ServerList, public ::testing::WithParamInterface<ChoiceCase> {};

// Outside Korean band 1 skips the twelve Korean slots; whatever list a button stands in, it
// chooses the server it names.
TEST_P(ServerChoice, AButtonChoosesTheServerItShows) {
    const ChoiceCase& c = GetParam();
    gm()->language = 0;
    std::vector<int> codes(30, 0);
    // Twelve servers with a status that would list them on a Korean device. With language 0 they
    // must stay out of band 1, as the missing button of slot 1 shows below.
    for (int slot = 1; slot <= 12; ++slot) codes[slot - 1] = 1;
    // Slot 5 lies among the twelve skipped slots but its code puts it in band 2, where it is
    // listed all the same. Its place in that list is not its slot number, so a choice made by
    // position would pick the wrong server.
    codes[4] = 214;   // slot 5: band 2
    codes[12] = 1;    // slot 13: band 1
    codes[26] = 3;    // slot 27: band 1
    codes[29] = 523;  // slot 30: band 3
    ServerChoosePopup* scene = openList(codes);
    EXPECT_EQ(scene->board().buttonOfSlot(1), nullptr);

    tapSlot(scene->board(), c.slot);
    // The slot is recorded and the popup names the same server, so the number stored and the name
    // shown cannot drift apart.
    EXPECT_EQ(data.gettempserverchoose(), c.slot);
    RealServerChoosePopup* popup = h().find<RealServerChoosePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getNameLabel()->getString(), c.nameText);
}

INSTANTIATE_TEST_SUITE_P(Slots, ServerChoice,
                         ::testing::Values(ChoiceCase{"band1_slot13", 13, "text 1447"},
                                           ChoiceCase{"band1_slot27", 27, "text 1461"},
                                           ChoiceCase{"band2_slot5", 5, "text 762"},
                                           ChoiceCase{"band3_slot30", 30, "text 1464"}),
                         [](const auto& info) { return std::string(info.param.name); });

// dy is the finger's vertical travel between press and release, positive for upwards.
struct SlideCase {
    float dy;
    bool chooses;
};

class ServerSlide : public ServerList, public ::testing::WithParamInterface<SlideCase> {};

// The limit lies between 7 and 8 points and counts in both directions: 7 and -7 still choose slot
// 3, while 8 and -12 leave the stored choice at 0 and open no popup. The cover shown under the
// finger must go on release in either case, or a scrolled list would stay marked as pressed.
TEST_P(ServerSlide, EightPointsOrMoreScrollInsteadOfChoosing) {
    gm()->language = ServerSlots::kKorean;
    ServerChoosePopup* scene = openList({1, 1, 1, 1, 1, 1});
    // Read once, before the press, so that the press, move and release are all measured from the
    // same point even if the list scrolls under the finger.
    const engine::Vec2 at = centreOf(scene->board().buttonOfSlot(3));
    h().touchDown(at.x, at.y);
    h().step(1);
    EXPECT_TRUE(h().isShown(scene->board().cover(1)));
    h().touchMove(at.x, at.y + GetParam().dy);
    h().step(1);
    h().touchUp(at.x, at.y + GetParam().dy);
    h().step(1);
    EXPECT_FALSE(h().isShown(scene->board().cover(1)));
    EXPECT_EQ(data.gettempserverchoose(), GetParam().chooses ? 3 : 0);
    EXPECT_EQ(h().find<RealServerChoosePopup>() != nullptr, GetParam().chooses);
}

INSTANTIATE_TEST_SUITE_P(Slides, ServerSlide,
                         ::testing::Values(SlideCase{7.f, true}, SlideCase{-7.f, true}, SlideCase{8.f, false},
                                           SlideCase{-12.f, false}),
                         [](const auto& info) {
                             // A test name cannot hold a minus sign, so the direction becomes a
                             // word: -7 gives down_7 and 7 gives up_7.
                             const int dy = static_cast<int>(info.param.dy);
                             return (dy < 0 ? "down_" : "up_") + std::to_string(dy < 0 ? -dy : dy);
                         });

// opens serves twice: it names the test and says which popup the tap must bring up.
struct MoveStateCase {
    int state;
    const char* opens;
};

class ServerMoveState : public ServerList, public ::testing::WithParamInterface<MoveStateCase> {};

// The saved state decides where the same tap leads: 0 to the confirmation, 1 to the server move, 2
// to neither. The choice itself is recorded in all three.
TEST_P(ServerMoveState, PicksTheFollowUpPopup) {
    gm()->language = ServerSlots::kKorean;
    // Stored before the list opens, so the state is in place by the time the tap is handled.
    store().setInt("saveServerMoveState", GetParam().state);
    ServerChoosePopup* scene = openList({1});
    tapSlot(scene->board(), 1);
    // Both popups are looked for in every case, so opening the wrong one, or both, fails too. The
    // std::string makes the comparison one of text, not of pointers.
    EXPECT_EQ(h().find<RealServerChoosePopup>() != nullptr, std::string(GetParam().opens) == "confirm");
    EXPECT_EQ(h().find<ServerMoveChoosePopup>() != nullptr, std::string(GetParam().opens) == "move");
    EXPECT_EQ(data.gettempserverchoose(), 1);
}

INSTANTIATE_TEST_SUITE_P(States, ServerMoveState,
                         ::testing::Values(MoveStateCase{0, "confirm"}, MoveStateCase{1, "move"},
                                           MoveStateCase{2, "nothing"}),
                         [](const auto& info) { return std::string(info.param.opens); });

TEST_F(ServerList, TheBackKeyDoesNothingOnTheList) {
    // The one listed server stands at index kForeignOffset, past the slots kept for Korean
    // devices, so the board builds without this test setting a language.
    std::vector<int> codes(ServerSlots::kForeignOffset + 1, 0);
    codes.back() = 1;
    ServerChoosePopup* scene = openList(codes);
    h().backKey();
    h().step(1);
    EXPECT_EQ(h().scene(), scene);
}

// The list's background and frame, made with the first scene before any frame runs, draw as the
// ones made when the list arrives on a frame: the same pictures and texts at the same places in
// the same order, with the pictures' lines in the same place among the reply's.
TEST_F(ServerList, AFrameMadeBeforeTheFirstFrameDrawsAsOneMadeWhenTheListArrives) {
    // Two servers with a gap between them, again past the Korean slots.
    std::vector<int> codes(ServerSlots::kForeignOffset + 3, 0);
    codes[ServerSlots::kForeignOffset] = 1;
    codes[ServerSlots::kForeignOffset + 2] = 2;
    // One scripted reply serves both scenes below; no count is given, unlike in the retry test,
    // where a 1 limits the first reply to one request.
    answerServerList(codes);
    // What one run left behind, as plain strings: the items drawn, in drawing order, and the
    // chosen log lines, in the order logged. Comparing the vectors checks order as well as
    // content.
    struct Seen {
        std::vector<std::string> drawn;
        std::vector<std::string> lines;
    };
    // Runs one scene and records it. The scene is made as the argument, before the capture exists,
    // so what its creation logs is not among the lines compared.
    const auto listShown = [&](ServerChoosePopup* scene, bool replacing) {
        engine::testkit::LogCapture log;
        // The second run starts with the first scene still on screen, so it has to replace a
        // running scene; the first starts with none.
        if (replacing) {
            engine::Director::getInstance()->replaceScene(scene);
        } else {
            h().run(scene);
        }
        EXPECT_TRUE(h().stepUntil([&] { return scene->board().built(); }, 30));
        // One frame more, so the draw list read next comes from a frame that already had the
        // finished board.
        h().step(1);
        Seen seen;
        // Each item becomes one line with its type, picture path, text, rectangle and z order, so
        // a mismatch can be read in the failure message. An item without a texture gets an empty
        // path.
        for (const engine::DrawItem& item : h().drawList()) {
            seen.drawn.push_back(std::string(item.typeName) + " " + (item.texture ? item.texture->getPath() : "") +
                                 " \"" + item.text + "\" " + std::to_string(item.rect.origin.x) + "," +
                                 std::to_string(item.rect.origin.y) + " " + std::to_string(item.rect.size.width) +
                                 "x" + std::to_string(item.rect.size.height) + " z" + std::to_string(item.localZ));
        }
        for (const std::string& line : log.lines()) {
            // rfind with position 0 matches only at the start of the line. Just the picture loads
            // and the end of the reply are kept, so their order relative to each other is what
            // gets compared.
            if (line.rfind("TextureCache: ", 0) == 0 || line.rfind("\n!!!!! response Str End", 0) == 0) {
                seen.lines.push_back(line);
            }
        }
        return seen;
    };
    // The first case depends on this: if a scene were already running, both runs would measure the
    // same situation.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    // Emptied before each run, so both have to load their pictures again. With a warm cache the
    // second run would log fewer loads than the first.
    engine::TextureCache::getInstance().reset();
    // Made while no scene runs, as the launch makes the first scene.
    const Seen ahead = listShown(ServerChoosePopup::createScene(), false);
    engine::TextureCache::getInstance().reset();
    // Made on a frame, as the settings' server move makes it.
    const Seen onAFrame = listShown(ServerChoosePopup::createScene(), true);
    EXPECT_EQ(ahead.drawn, onAFrame.drawn);
    EXPECT_EQ(ahead.lines, onAFrame.lines);
    // Two empty results would compare equal, so this and the next check make sure that there was
    // something to compare.
    EXPECT_GT(ahead.drawn.size(), 10u);
    ASSERT_FALSE(ahead.lines.empty());
    EXPECT_EQ(ahead.lines.front().rfind("TextureCache: picture \"Popup/popupblackcover.png\"", 0), 0u)
        << "the runner's cover comes first, on the first frame";
}

// A list without a server this device may choose (none at all, or only another language's) is
// no dead end: the reload popup says so, and its retry asks for the list again.
TEST_F(ServerList, AListWithoutAServerOffersTheRetry) {
    // Three ways to offer nothing: an empty reply, thirty slots with code 0, and a single open
    // server in a slot that this device's language skips.
    for (const std::vector<int>& empty : {std::vector<int>{}, std::vector<int>(30, 0), std::vector<int>{1}}) {
        // Each round gets its own transport, put in place before its replies are queued, so the
        // standing good reply of the round before cannot answer this round's first request.
        http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
        engine::HttpClient::getInstance().setTransport(http);
        // The 1 limits this reply to one request. The retry then receives the second reply, which
        // names one server the device may choose.
        answerServerList(empty, 1);
        std::vector<int> codes(ServerSlots::kForeignOffset + 1, 0);
        codes.back() = 1;
        answerServerList(codes);
        ServerChoosePopup* scene = ServerChoosePopup::createScene();
        h().run(scene);
        ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 60));
        EXPECT_FALSE(scene->board().built());
        EXPECT_TRUE(h().logContains("the server list names no server"));
        ASSERT_TRUE(tapReloadRetry(h()));
        // The retry fills the board of the same scene, and the popup must be gone afterwards.
        ASSERT_TRUE(h().stepUntil([&] { return scene->board().built(); }, 60));
        EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    }
}

// ----- The confirmation of a chosen server ---------------------------------------------------

struct StatusCase {
    const char* name;
    int slot;
    int code;
    bool open;
    const char* nameText;
};

// Works without a list: the code and the choice are written straight into the data that the popup
// reads, so each status is tested apart from how the list sorts or hides it.
class ChosenServer : public BootTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ChosenServer, ShowsItsNameAndTakesPlayersOnlyWhenOpen) {
    const StatusCase& c = GetParam();
    h().run(engine::Scene::create());
    // Codes are stored from index 0 while the chosen slot counts from 1. The test server's slot
    // 999 has no place among the codes, so nothing is stored for it.
    if (c.slot <= 30) data.setservercode(c.slot - 1, c.code);
    data.settempserverchoose(c.slot);
    auto* popup = RealServerChoosePopup::create();
    h().scene()->addChild(popup, 100000);
    h().step(1);
    // Open goes by the last digit: 1, 3 and 4 take players, 0, 2 and 9 do not. So 113 is open and
    // 210 closed, although both are in band 2. The test server is open without any code, and its
    // name is empty.
    EXPECT_EQ(popup->getOkButton()->isEnabled(), c.open);
    EXPECT_EQ(popup->getNameLabel()->getString(), c.nameText);
    EXPECT_EQ(popup->getMessageLabel()->getString(), c.open ? "text 872\ntext 873" : "text 874\ntext 875");
}

INSTANTIATE_TEST_SUITE_P(Statuses, ChosenServer,
                         ::testing::Values(StatusCase{"status1", 3, 1, true, "text 760"},
                                           StatusCase{"status4", 12, 4, true, "text 1446"},
                                           StatusCase{"status3_band2", 20, 113, true, "text 1454"},
                                           StatusCase{"status2", 5, 2, false, "text 762"},
                                           StatusCase{"status0_band2", 6, 210, false, "text 763"},
                                           StatusCase{"status9", 7, 9, false, "text 764"},
                                           StatusCase{"test_server", 999, 0, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Until OK is touched the slot is only a pending choice. Confirming copies it to the device's own
// server, here 3, and the logo scene comes up within two frames.
TEST_F(ServerList, ConfirmingMakesTheChoiceTheDevicesServerAndRestartsTheBoot) {
    gm()->language = ServerSlots::kKorean;
    ServerChoosePopup* scene = openList({0, 0, 1});
    tapSlot(scene->board(), 3);
    RealServerChoosePopup* popup = h().find<RealServerChoosePopup>();
    ASSERT_NE(popup, nullptr);
    h().touch(centreOf(popup->getOkButton()));
    h().step(2);
    EXPECT_EQ(data.getrealphoneservercnt(), 3);
    EXPECT_NE(dynamic_cast<LogoScene*>(h().scene()), nullptr);
}

// ----- The account-load server list ---------------------------------------------------------

struct LoadKindCase {
    // The kind goes into guildSelectIndex before the popup opens; of the three tried, only 1 leads
    // to the Google sign-in.
    int kind;
    bool signsIn;
};

class AccountLoadList : public ServerList, public ::testing::WithParamInterface<LoadKindCase> {};

// The same board in a popup over another scene, with different rules from the list scene: no
// sorting by status and no status words.
TEST_P(AccountLoadList, AChoiceStartsTheGoogleSignInOnlyForTheGoogleKind) {
    // A plain answer that never reports back, so the test sees that the sign-in was asked for
    // without one running to its end.
    activity->answer("googleloginhandle", "(I)V");
    gm()->language = ServerSlots::kKorean;
    gm()->guildSelectIndex = GetParam().kind;
    answerServerList({1, 0, 1});
    h().run(engine::Scene::create());
    auto* popup = ServerChangePopup::create();
    h().scene()->addChild(popup, 99999);
    ASSERT_TRUE(h().stepUntil([&] { return popup->board().built(); }, 30));
    // Slot order, placed once, and no status words here.
    EXPECT_EQ(std::count_if(h().logLines().begin(), h().logLines().end(),
                            [](const std::string& line) { return line.find("!!!! y:") != std::string::npos; }),
              2);
    // Slot 2 has code 0 and leaves no gap: slot 3 moves up to the second column, at x 330.
    EXPECT_EQ(popup->board().buttonOfSlot(1)->getPosition(), engine::Vec2(20.f, 0.f));
    EXPECT_EQ(popup->board().buttonOfSlot(3)->getPosition(), engine::Vec2(330.f, 0.f));
    EXPECT_EQ(popup->board().statusLabelOfSlot(3)->getString(), "");

    tapSlot(popup->board(), 3);
    EXPECT_EQ(data.gettempserverchoose(), 3);
    if (GetParam().signsIn) {
        EXPECT_EQ(data.getgooglelogincode(), 2);
        // The exact list fixes the order as well, the call with 99 before the one with 88.
        EXPECT_EQ(activity->callLines(), (std::vector<std::string>{"googleloginhandle(99)", "googleloginhandle(88)"}));
    } else {
        EXPECT_TRUE(activity->callLines().empty());
    }
    // The popup stays open after the choice, whatever the kind.
    EXPECT_EQ(h().find<ServerChangePopup>(), popup);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AccountLoadList,
                         ::testing::Values(LoadKindCase{1, true}, LoadKindCase{2, false}, LoadKindCase{3, false}),
                         [](const auto& info) { return "kind_" + std::to_string(info.param.kind); });

}  // namespace
