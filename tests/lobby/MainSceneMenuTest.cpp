// The buttons of the bars and beside them, the arena choice, and the quest list's shortcut to a
// quest's content.
#include "LobbyTestFixture.h"
#include "engine/director/Director.h"
#include "guild/GuildScene.h"
#include "support/TreeDescription.h"
#include "ui/AlarmKind.h"
#include "ui/RQMenuItem.h"

namespace {

// Tests here work on the town that openTown() leaves in the fixture. The helpers look things up
// afresh on every call, so they still hold after the arena choice has been replaced by a new node.
class TownMenu : public LobbyTestFixture {
public:
    // Messages are compared by key, not by text: the number becomes a key through AlarmKind::keyOf
    // and the fixture looks for a banner with it.
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    void tapBar(int tag) { tap(barButton(tag)); }
    engine::Node* arenaChoice() const { return town->getChildByTag(MainScene::kArenaChoiceTag); }
    // Tags 1 and 2 are the two arenas and 0 is the close item. The search starts at the choice, so
    // a button elsewhere in the town with the same tag is not picked up. Null when no item carries
    // the tag.
    RQMenuItem* arenaItem(int tag) const {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(arenaChoice())) {
            if (item->getTag() == tag) return item;
        }
        return nullptr;
    }
};

// Each row fills either screen or page and leaves the other null; the loop skips the check whose
// field is null.
struct BarButton {
    int tag;
    int tutorial;
    const char* screen;  // a screen of another area
    const char* page;    // or the request that leads to it
};

TEST_F(TownMenu, EachBarButtonOpensItsScreenAfterTheTutorial) {
    // Button 6 stands here at step 10 and button 10 at step 14, while the refusal test below has 6
    // at 14 and 10 at 10. The steps that let a button through therefore differ from button to
    // button, and one common threshold would break these rows.
    const BarButton buttons[] = {
        {1, 999, "SettingPopup", nullptr},    {2, 999, "ticketbuyPopup", nullptr},
        {3, 999, "GoldBuyPopup", nullptr},    {4, 999, "DiaPopup", nullptr},
        {5, 999, nullptr, "rank"},            {6, 999, nullptr, "gear2"},
        {6, 10, nullptr, "gear2"},            {8, 999, nullptr, "bag"},
        {10, 14, nullptr, "bag"},             {11, 999, nullptr, "postbox"},
    };
    for (const BarButton& b : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << b.tag << " step " << b.tutorial);
        save.settutorialcnt(b.tutorial);
        // Requests are forgotten for each row because pages repeat: gear2 and bag each stand in
        // two rows, and the second would otherwise count 2 instead of 1. The log is cleared only
        // after the town is open, so what the opening logs does not count as the tap's result.
        http->clearRequests();
        openTown();
        h().clearLog();
        tapBar(b.tag);
        h().step();
        if (b.screen) { EXPECT_TRUE(opened(b.screen)); }
        // This popup must also be a direct child of the town under its own tag, since
        // getChildByTag does not look deeper.
        if (b.tag == 4) {
            engine::Node* shop = town->getChildByTag(MainScene::kDiaPopupTag);
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getName(), "DiaPopup");
        }
        // Opened from the bar, this popup lies at 99999. The purchase switch test further down
        // expects the same popup at 100000, so the two ways in are not interchangeable.
        if (b.tag == 2) { EXPECT_EQ(h().findByName("ticketbuyPopup", town)->getLocalZOrder(), 99999); }
        if (b.page) { EXPECT_EQ(sent(b.page), 1u); }
        EXPECT_FALSE(showsKind(65));
    }
}

TEST_F(TownMenu, BeforeTheTutorialEndsTheButtonsAnswerWithMessage65) {
    struct Case {
        int tag;
        int tutorial;
    };
    // Each row is a step at which the button is refused. Button 6 passes at 10 but not at 14, and
    // button 10 passes at 14 but not at 10.
    const Case cases[] = {{1, 10}, {2, 10}, {5, 10}, {6, 14}, {7, 12}, {9, 12}, {10, 10}, {11, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.tag << " step " << c.tutorial);
        save.settutorialcnt(c.tutorial);
        http->clearRequests();
        openTown();
        h().clearLog();
        tapBar(c.tag);
        h().step();
        EXPECT_TRUE(showsKind(65));
        // A refusal has to come before anything starts: no screen is logged as opened, and the
        // town's request number stays 0, where an admitted arena tap leaves 23.
        EXPECT_FALSE(h().logContains("MainScene -> "));
        EXPECT_EQ(town->getOwnRequest(), 0);
    }
}

TEST_F(TownMenu, BookQuestsAndMailClearTheirRedDots) {
    struct Case {
        int tag;
        int dot;
    };
    // The button's tag and the index of its dot are separate numbers: 7 clears dot 1, 9 clears dot
    // 3 and 11 clears dot 5.
    for (const Case c : {Case{7, 1}, Case{9, 3}, Case{11, 5}}) {
        SCOPED_TRACE(c.tag);
        save.setnewredonoff(c.dot, 1);
        openTown();
        tapBar(c.tag);
        // Both values are read straight after the tap, with no step by the test in between, so the
        // tap itself must have written them.
        EXPECT_EQ(save.getnewredonoff(c.dot), 0);
        EXPECT_EQ(save.getmainvaluenew(), 7);
    }
}

// The first tap sends the bag request and the popup comes once the reply is in. The second tap
// opens it without asking, so the total stays at 1. A count of 2 would mean the town forgot that
// it had read the bag.
TEST_F(TownMenu, TheFirstSkillsTapOfAVisitReadsTheBagFirst) {
    answer("bag", Reply::ok(fixture("bag.json")));
    openTown();
    tapBar(10);
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("bag"), 1u);
    EXPECT_TRUE(opened("SkillUpgradePopup"));
    // The first popup is taken away so that the check after the second tap is about a newly opened
    // one.
    closeOpened("SkillUpgradePopup");
    tapBar(10);
    h().step();
    EXPECT_TRUE(opened("SkillUpgradePopup")) << "at once the second time";
    EXPECT_EQ(sent("bag"), 1u);
}

TEST_F(TownMenu, AResultScreenAsksForTheSkillScreenThroughTheBag) {
    answer("bag", Reply::ok(fixture("bag.json")));
    save.setgameovermovecnt(1);
    openTown();
    // The wish is used up while the town opens, before the bag's reply has been waited for. Left
    // at 1, it would send the next town to the skill screen too.
    EXPECT_EQ(save.getgameovermovecnt(), 0);
    EXPECT_TRUE(finishWaits());
    EXPECT_TRUE(opened("SkillUpgradePopup"));
    closeOpened("SkillUpgradePopup");
    tapBar(10);
    EXPECT_TRUE(opened("SkillUpgradePopup")) << "the bag was read for this visit";
    // A result screen's other exits are left alone.
    save.setgameovermovecnt(2);
    openTown();
    EXPECT_EQ(save.getgameovermovecnt(), 2);
}

TEST_F(TownMenu, TheLevelNumberKeepsItsColourWhileTheProfileFrameIsTinted) {
    openTown();
    engine::Node* frame = barButton(1);
    engine::Label* level = nullptr;
    for (engine::Label* label : h().findAllOf<engine::Label>(frame)) {
        // The label has no name to go by and is found by its text, so this relies on the fixture's
        // account showing level 30.
        if (label->getString() == "30") level = label;
    }
    ASSERT_NE(level, nullptr);
    const engine::Vec2 at = worldCentre(frame);
    h().touchDown(at.x, at.y);
    // The press tints the frame from 255 down to 130 and the release restores it. The label lies
    // beneath the frame, so its own colour is checked in both states: neither the tint nor its
    // removal may overwrite it.
    EXPECT_EQ(frame->getColor().r, 130);
    EXPECT_EQ(level->getColor(), engine::Color3B(255, 60, 0));
    h().touchUp(at.x, at.y);
    EXPECT_EQ(frame->getColor().r, 255);
    EXPECT_EQ(level->getColor(), engine::Color3B(255, 60, 0));
}

// The top bar's frames are made a build step before the values they hold: a press in between
// finds no level label to colour, and the town goes on to show its values.
TEST_F(TownMenu, TheBarsFramesAnswerBeforeTheirValuesAreMade) {
    enterTown();
    // enterTown() is used in place of openTown() because the test needs a half-made town. Stepping
    // ends on the first frame that has button 1, and the next line makes sure that the build is
    // still under way, without which the presses below would prove nothing.
    ASSERT_TRUE(h().stepUntil([this] { return barButton(1) != nullptr; }, kTownBuildFrames));
    ASSERT_FALSE(town->isBuilt());
    for (int tag : {1, 2, 3, 4}) {
        SCOPED_TRACE(tag);
        engine::Node* frame = barButton(tag);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(h().findAllOf<engine::Label>(frame).empty()) << "the values are not made yet";
        const engine::Vec2 at = worldCentre(frame);
        h().touchDown(at.x, at.y);
        // The finger slides 300 up before it lifts, so the press ends away from the frame and not
        // as a tap on it.
        h().touchMove(at.x, at.y - 300.f);
        h().touchUp(at.x, at.y - 300.f);
    }
    h().stepUntil([this] { return town->isBuilt(); }, kTownBuildFrames);
    engine::Label* level = nullptr;
    for (engine::Label* label : h().findAllOf<engine::Label>(barButton(1))) {
        if (label->getString() == "30") level = label;
    }
    ASSERT_NE(level, nullptr);
    // The earlier press came when there was no label to colour, so the label made later must still
    // start in its normal colour.
    EXPECT_EQ(level->getColor(), engine::Color3B(255, 60, 0));
}

TEST_F(TownMenu, PackageAndLevelPassButtonsOpenTheirPopups) {
    struct Case {
        const char* button;
        int tutorial;
        const char* screen;
    };
    // A null screen means that the button is refused with message 65. Each button is tried at step
    // 999, where it opens, and at step 6, where it does not.
    const Case cases[] = {{"package", 999, "PackBuyPopup"},
                          {"levelPass", 999, "LevelPassPopup"},
                          {"package", 6, nullptr},
                          {"levelPass", 6, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.tutorial);
        save.settutorialcnt(c.tutorial);
        openTown();
        h().clearLog();
        tap(button(c.button));
        if (c.screen) {
            EXPECT_TRUE(opened(c.screen));
            // The field is a plain char pointer, so it is turned into a string to compare the text
            // and not the addresses.
            if (std::string(c.screen) == "PackBuyPopup") {
                EXPECT_EQ(h().findByName(c.screen, town)->getLocalZOrder(), 100000);
                EXPECT_EQ(h().findByName(c.screen, town)->getTag(), -1);
            }
        } else {
            EXPECT_TRUE(showsKind(65));
        }
    }
}

TEST_F(TownMenu, TheTestButtonStandsOnlyInTheDeveloperBuild) {
    openTown();
    EXPECT_EQ(button("testButton"), nullptr);
    // The flags are set before the second openTown(), as the town already standing was made
    // without the button. Both are switched on together, so the test does not tell which of them
    // brings the button and which the text.
    GameManager::getInstance()->developerBuild = 1;
    GameManager::getInstance()->testServer = 1;
    save.setidmakeonoff(1);  // no nickname entry over the town
    openTown();
    ASSERT_NE(button("testButton"), nullptr);
    EXPECT_TRUE(h().showsText("gpg(7.8.5)TestServer"));
    tap(button("testButton"));
    EXPECT_NE(h().findByName("testPopup", town), nullptr);
    GameManager::getInstance()->testServer = 0;
}

TEST_F(TownMenu, ThePurchaseSwitchOpensTheOtherPopup) {
    openTown();
    for (const int value : {1, 2}) {
        SCOPED_TRACE(value);
        h().clearLog();
        // Nothing is called on the town here: it notices the stored number by itself within one
        // frame, opens the popup and puts the number back to 0. 1 stands for PackBuyPopup and 2
        // for ticketbuyPopup.
        save.setticketpackcnt(value);
        h().step();
        engine::Node* shop = h().findByName(value == 1 ? "PackBuyPopup" : "ticketbuyPopup", town);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getLocalZOrder(), 100000);
        EXPECT_EQ(save.getticketpackcnt(), 0);
        shop->removeFromParent();
    }
}

// ----- the arena choice ---------------------------------------------------------------------

TEST_F(TownMenu, TheArenaChoiceShowsBothArenasByTheirLocks) {
    struct Case {
        int level;
        bool arena;
        bool pure;
    };
    answerWithStoredReplies();
    // Level 3 opens neither arena and level 4 opens the first, so its lock ends exactly at 4. The
    // second is closed at 4 and open at 27; the levels between are not pinned down here.
    for (const Case c : {Case{3, false, false}, Case{4, true, false}, Case{27, true, true}}) {
        SCOPED_TRACE(c.level);
        save.setmainlv(c.level);
        http->clearRequests();
        openTown();
        tapContent(2);
        ASSERT_NE(arenaChoice(), nullptr);
        for (const int tag : {1, 2}) {
            h().clearLog();
            tap(arenaItem(tag));
            const bool open = tag == 1 ? c.arena : c.pure;
            // The comparison works both ways: an open arena must leave request 23 with the town,
            // and a locked one must not.
            EXPECT_EQ(town->getOwnRequest() == 23, open) << tag;
            if (open) { EXPECT_EQ(save.getvspuretouchcnt(), tag); }
            // Each arena has its own message when locked, 16 for the first and 20 for the second.
            if (!open) { EXPECT_TRUE(showsKind(tag == 1 ? 16 : 20)); }
            finishWaits();
            if (open) {
                // The arena is pushed over the town; its back key brings the choice back.
                h().step(2);
                // Made over a few frames, then pushed.
                h().stepUntil([this] { return h().scene() != town; }, 10);
                EXPECT_NE(h().scene(), town);
                h().backKey();
                h().step();
                EXPECT_EQ(h().scene(), town);
                // The choice is made again over a few frames as the town comes back.
                h().stepUntil([this] { return !town->isMakingVsPopup(); }, 10);
            }
        }
    }
}

TEST_F(TownMenu, TheArenaChoiceIsOneAndItsDotsShowTheFlags) {
    save.setvsnewonoff(1);
    save.setpurenewonoff(0);
    openTown();
    tapContent(2);
    // The tap has already put a choice up, so this second call must replace it and not add
    // another. The count of nodes with the tag shows which happened.
    town->createVsPopup();
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return n->getTag() == MainScene::kArenaChoiceTag; }).size(), 1u);
    auto dots = [this](int tag) {
        // A dot is recognised by its picture. Nodes that are not sprites and sprites without a
        // texture are passed over before the path is read, and the search is limited to the one
        // arena's item.
        return h().findAll([](const engine::Node* n) {
                      auto* s = dynamic_cast<const engine::Sprite*>(n);
                      return s && s->getTexture() && s->getTexture()->getPath() == "MainScene/newred.png";
                  },
                  arenaItem(tag)).size();
    };
    EXPECT_EQ(dots(1), 1u);
    EXPECT_EQ(dots(2), 0u);
    // The close item takes it away.
    tap(arenaItem(0));
    EXPECT_EQ(arenaChoice(), nullptr);
}

TEST_F(TownMenu, TheArenaChoiceIsRebuiltWhenTheTownComesBack) {
    openTown();
    tapContent(2);
    // The name marks the old node. A new one does not carry it, which is surer than comparing
    // pointers, since a freed address can be used again.
    arenaChoice()->setName("before");
    GameManager::getInstance()->lobbyMode = 1;
    save.setpurenewonoff(1);
    // An arena screen pushed over the town pops back.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    h().step(2);
    engine::Director::getInstance()->popScene();
    h().step(2);
    // The choice is made again over a few frames.
    h().stepUntil([this] { return !town->isMakingVsPopup(); }, 10);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    ASSERT_NE(arenaChoice(), nullptr);
    EXPECT_NE(arenaChoice()->getName(), "before");
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return n->getTag() == MainScene::kArenaChoiceTag; }).size(), 1u);
}

TEST_F(TownMenu, TheArenaChoiceMadeAgainOverFramesReplacesTheOneUpWithTheSameNodes) {
    save.setvsnewonoff(1);
    save.setpurenewonoff(0);
    openTown();
    tapContent(2);
    town->createVsPopup();
    h().step();
    const std::string atOnce = TreeDescription::of(arenaChoice());
    // Two empty descriptions would compare equal at the end of the test, so an empty one stops it
    // here.
    ASSERT_FALSE(atOnce.empty());
    // The mark is set after the description was taken, so it cannot be part of the text that the
    // new choice is compared with.
    arenaChoice()->setName("before");

    town->createVsPopupOverFrames();
    // What it shows is read as it is asked for.
    save.setvsnewonoff(0);
    // Both flags are now the reverse of what they were at the call. The new choice must still
    // match the description made with 1 and 0, so a part that read the flags when its frame came
    // would put the dot on the wrong arena.
    save.setpurenewonoff(1);
    // Three parts on the town's next frames while the choice that was up stays, then the new one.
    for (int frame = 1; frame <= 2; ++frame) {
        h().step();
        ASSERT_NE(arenaChoice(), nullptr);
        EXPECT_EQ(arenaChoice()->getName(), "before") << "frame " << frame;
        EXPECT_TRUE(town->isMakingVsPopup());
    }
    h().step();
    EXPECT_FALSE(town->isMakingVsPopup());
    ASSERT_NE(arenaChoice(), nullptr);
    EXPECT_NE(arenaChoice()->getName(), "before");
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return n->getTag() == MainScene::kArenaChoiceTag; }).size(), 1u);
    // Its new dot starts fading on the frame after the one it came on, as the first one did.
    h().step();
    EXPECT_EQ(TreeDescription::of(arenaChoice()), atOnce);

    // Closed while the next is made, it stays closed.
    town->createVsPopupOverFrames();
    h().step();
    tap(arenaItem(0));
    EXPECT_EQ(arenaChoice(), nullptr);
    // Three frames are as many as a whole making takes, so a build that went on after the close
    // would have put its choice up by now.
    h().step(3);
    EXPECT_FALSE(town->isMakingVsPopup());
    EXPECT_EQ(arenaChoice(), nullptr);
}

// ----- the quest shortcut -------------------------------------------------------------------

struct Shortcut {
    int quest;
    const char* screen;
    const char* page;
};

TEST_F(TownMenu, EachQuestLeadsToItsContent) {
    // Several quests share a target: 4, 7 and 22 lead to GachaBoxScene, while 10 and 14 both ask
    // for drahellmyrank. As in the bar table, each row fills only one of the two fields.
    const Shortcut shortcuts[] = {
        {1, "StageMapPopup", nullptr},        {2, "GoldBuyPopup", nullptr},      {3, "ticketbuyPopup", nullptr},
        {4, "GachaBoxScene", nullptr},        {7, "GachaBoxScene", nullptr},     {8, "StageMapPopup", nullptr},
        {9, nullptr, "gear2"},                {10, nullptr, "drahellmyrank"},    {11, "CavePopup", nullptr},
        {12, nullptr, "vspurerefresh2"},      {13, "MirrorPopup", nullptr},      {14, nullptr, "drahellmyrank"},
        {15, "ShopPopup", nullptr},           {16, "GoldMakePopup", nullptr},    {17, nullptr, "vspurerefresh2"},
        {18, "DiaPopup", nullptr},            {19, "SettingPopup", nullptr},     {20, "ticketbuyPopup", nullptr},
        {22, "GachaBoxScene", nullptr},       {23, nullptr, "guilduserindexcode"}, {24, nullptr, "guilduserindexcode"},
        {25, "IllusionPopup", nullptr},
    };
    answerWithStoredReplies();
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.quest);
        http->clearRequests();
        openTown();
        h().clearLog();
        save.setquestmovecnt(s.quest);
        // The function takes no argument: it reads the quest from the save, which is why the
        // number is stored first, and the number must be 0 again afterwards.
        town->questmoveFunction();
        h().step();
        if (s.quest == 23 || s.quest == 24) {
            // The hub is made over the frames after the shortcut.
            h().stepUntil([this] { return dynamic_cast<GuildScene*>(h().scene()) != nullptr; }, 10);
        }
        if (s.screen) { EXPECT_TRUE(opened(s.screen)); }
        if (s.page) { EXPECT_EQ(sent(s.page), 1u); }
        EXPECT_EQ(save.getquestmovecnt(), 0);
        if (s.quest == 23 || s.quest == 24) {
            // The guild hub replaced the town and took the shortcut as it started: the tower
            // (23) or the shop (24) behind the membership read.
            EXPECT_NE(dynamic_cast<GuildScene*>(h().scene()), nullptr);
            EXPECT_EQ(GameManager::getInstance()->guildPendingAction, s.quest == 23 ? 3002 : 3003);
            // The hub's wait is dropped rather than finished, and the row ends here, since the
            // town is no longer the scene on screen.
            ServerWait::clear();
            continue;
        }
        finishWaits();
    }
}

TEST_F(TownMenu, TheShortcutSetsWhatItsContentReads) {
    openTown();
    save.setquestmovecnt(8);
    town->questmoveFunction();
    EXPECT_EQ(save.getrealtempvalue17(), 99);
    save.setquestmovecnt(16);
    // Set to 1 first, so that the 0 afterwards can only come from the shortcut. The same is done
    // with the other switch for quest 11 below.
    save.setgoldmakenewonoff(1);
    town->questmoveFunction();
    EXPECT_EQ(save.getgoldmakenewonoff(), 0);
    EXPECT_EQ(save.getmainvaluenew(), 9);
    ASSERT_NE(h().findByName("GoldMakePopup", town), nullptr);
    EXPECT_EQ(h().findByName("GoldMakePopup", town)->getLocalZOrder(), 100000) << "over the town's waits";
    save.setquestmovecnt(11);
    save.setautoreonoff(1);
    town->questmoveFunction();
    EXPECT_EQ(save.getautoreonoff(), 0);
}

TEST_F(TownMenu, UnknownOrNoQuestOpensNothing) {
    openTown();
    // 0 is no quest, 26 lies one above the highest number in the table and -3 is below zero. The
    // stored number is cleared for these too, so a bad one is not tried again.
    for (const int quest : {0, 26, -3}) {
        SCOPED_TRACE(quest);
        h().clearLog();
        save.setquestmovecnt(quest);
        town->questmoveFunction();
        EXPECT_FALSE(h().logContains("MainScene -> "));
        EXPECT_EQ(save.getquestmovecnt(), 0);
    }
}

}  // namespace
