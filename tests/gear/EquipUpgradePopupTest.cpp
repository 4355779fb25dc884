// The grade-up and refine popup and the result scene: what it shows, the balance it asks for, each
// answer of its request, and the way back to a new equipment screen.
#include "GearInfoTestFixture.h"
#include "engine/ui/Button.h"
#include "gear/EquipUpgradeResultPopup.h"

namespace {

using namespace gear_test;

// Gives an empty string for a null node, a node that is no sprite and a sprite without a texture,
// so comparing with a path fails plainly instead of crashing. A check against "" therefore can't
// tell these three apart.
std::string picture(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

// Both open helpers go through the detail popup's own button, so the popup under test gets its
// parent and its selected row the way the game gives them. They return what upgradePopup() finds
// after the tap, which the tests check for null before using it.
class UpgradeTest : public GearInfoTest {
public:
    // The grade-up of a six-star gear of category 2 at a +level, from its detail popup.
    EquipUpgradePopup* openGradeUp(int code, int level, int diamonds = 100000) {
        save.setmydiavalue(diamonds);
        // The last argument picks the second row. Its key, 51, is what the request later carries
        // as weaponindex, so a popup that took the wrong row would show up there.
        openOn(2, {{50, 1, 0, 1}, {51, code, level, 1}}, 1);
        EXPECT_NE(info(), nullptr);
        tapAt(centre(info()->buttonRect(GearInformationPopup::UPGRADE)));
        return upgradePopup();
    }
    // The refine of a crystal ready for it, from its detail popup.
    EquipUpgradePopup* openRefine(int category, int step, int level, double gold) {
        save.setnowstage(70);
        save.setmygoldvalue(gold);
        openOn(category, {{91, step, level, 1}}, 0);
        EXPECT_NE(info2(), nullptr);
        tapAt(centre(info2()->buttonRect(GearInformationPopup2::COMPOSE)));
        return upgradePopup();
    }
    // The action and close buttons, centre in the window.
    std::vector<engine::ui::Button*> buttons(EquipUpgradePopup* popup) const {
        return h().findAllOf<engine::ui::Button>(popup->panel);
    }
    // A button's position is relative to its parent, so it is converted by the parent, not by the
    // button itself. The button must not be null: a test that looks one up by picture relies on
    // the popup holding it.
    void press(engine::ui::Button* button) {
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        h().touch(at.x, at.y);
        h().step();
    }
    engine::ui::Button* actionButton(EquipUpgradePopup* popup) const { return buttonWith(popup, "Popup/dragonpopup_2.png"); }
    engine::ui::Button* closeButton(EquipUpgradePopup* popup) const { return buttonWith(popup, "Popup/dragonpopup_1.png"); }
    bool hasPicture(const engine::Node* node, const std::string& path) const {
        for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(node)) {
            if (picture(sprite) == path) return true;
        }
        return false;
    }
    // The result is a scene of its own, not a child of the equipment screen. This is null while
    // any other scene runs, which lets the tests use it as the condition of a wait.
    EquipUpgradeResultPopup* result() const {
        return dynamic_cast<EquipUpgradeResultPopup*>(engine::Director::getInstance()->getRunningScene());
    }
    // The grade-up answered with 23,800 diamonds and gear 33: its result, closed, leads to a new
    // equipment screen that shows them.
    void endsOnANewScreenWithTheNewGear() {
        // A failed ASSERT leaves only this helper, not the test that called it. The tests call it
        // as their last step, so nothing runs on a half-finished state.
        ASSERT_TRUE(h().stepUntil([this] { return result() != nullptr; }, 240));
        h().step(3);
        engine::ui::Button* close = h().find<engine::ui::Button>(result());
        ASSERT_NE(close, nullptr);
        const engine::Vec2 at = close->getParent()->convertToWorldSpace(close->getPosition());
        h().touch(at.x, at.y);
        ASSERT_TRUE(h().stepUntil(
            [] { return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()); }, 240));
        auto* rebuilt = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
        // The running scene may not have its labels yet, so the wait is for the label itself;
        // reading it at once could go through a null pointer.
        ASSERT_TRUE(h().stepUntil([rebuilt] { return rebuilt->diaLabel != nullptr; }, 240));
        h().step();
        EXPECT_EQ(save.getmydiavalue(), 23800);
        EXPECT_EQ(rebuilt->diaLabel->getString(), "23,800");
        EXPECT_EQ(rebuilt->gearList[rebuilt->kCells - 3].code, 33) << "the new gear in the list";
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }

private:
    // Buttons are told apart by a picture somewhere below them, not by their order in the panel.
    // The first match wins, and nullptr means that no button carries the picture.
    engine::ui::Button* buttonWith(EquipUpgradePopup* popup, const std::string& picturePath) const {
        for (engine::ui::Button* button : buttons(popup)) {
            for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(button)) {
                if (picture(sprite) == picturePath) return button;
            }
        }
        return nullptr;
    }
};

TEST_F(UpgradeTest, TheGradeUpShowsBeforeAndAfterThePriceAndTheDiamondsBack) {
    // At +5 nothing comes back, yet the line is still shown, with 0. The amount does not grow
    // evenly: +6 gives 10,000 and +9 gives 90,000.
    const std::pair<int, const char*> rewards[] = {{5, "back 0"}, {6, "back 10,000"}, {9, "back 90,000"}};
    for (const auto& [level, line] : rewards) {
        SCOPED_TRACE(level);
        EquipUpgradePopup* popup = openGradeUp(28, level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), info());
        EXPECT_EQ(popup->rewardLabel->getString(), line);
        EXPECT_TRUE(h().isShown(popup->rewardLabel));
        EXPECT_EQ(popup->priceLabel->getString(), "100,000");
        EXPECT_TRUE(hasText(popup->panel, "globalstr1647"));
        EXPECT_TRUE(hasText(actionButton(popup), "globalstr1367"));
        EXPECT_TRUE(hasPicture(actionButton(popup), "Popup/postdia.png"));
        // A grade-up moves the code up by 5, from 28 to 33. In category 2 the name number is the
        // code plus 35, so 28 reads itemname63 and 33 reads itemname68.
        EXPECT_EQ(popup->nameLabels[0]->getString(), "itemname63");
        EXPECT_EQ(popup->nameLabels[1]->getString(), "itemname68");
        EXPECT_EQ(picture(popup->itemSprites[0]), "Item/2/3-6.png");
        EXPECT_EQ(picture(popup->itemSprites[1]), "Item/2/3-7.png");
        EXPECT_EQ(picture(popup->starSprites[0]), "Gear/star6.png");
        EXPECT_EQ(picture(popup->starSprites[1]), "Gear/star7.png");
        EXPECT_EQ(picture(popup->levelBadge), "Popup/ganghwa" + std::to_string(level) + ".png");
        // Closes this level's popups, so that the next pass opens its own.
        leave();
    }
}

TEST_F(UpgradeTest, TranslationsWithOtherPlaceholdersAreFilledWithoutPrintf) {
    Json::Value& table = gm()->textTable.edit();
    // Only the first %d is filled; %s, %n and a second %d stay as plain text. Given to printf,
    // they would ask for arguments nobody passes, and %n would write through one. The table is
    // edited before the popups open, because the labels are read right after opening.
    table["globalstr1648"]["en"] = "%d back %s %n";
    table["globalstr267"]["en"] = "%d %d";
    EquipUpgradePopup* popup = openGradeUp(28, 6);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardLabel->getString(), "10,000 back %s %n");
    EXPECT_EQ(info()->effectLabels[0]->getString(), "gearpassive28 %d");
}

TEST_F(UpgradeTest, TheRefineShowsTheNextStepForGold) {
    EquipUpgradePopup* popup = openRefine(7, 7, 3, 5000.0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(h().isShown(popup->rewardLabel));
    EXPECT_FALSE(h().isShown(popup->nameLabels[0]));
    EXPECT_FALSE(h().isShown(popup->starSprites[1]));
    EXPECT_EQ(popup->priceLabel->getString(), "5,000");
    EXPECT_TRUE(hasText(popup->panel, "globalstr1764"));
    EXPECT_TRUE(hasPicture(actionButton(popup), "MainScene/gold.png"));
    // The file name follows the crystal: category 7 uses the prefix 2 and the last number is the
    // step, so step 7 becomes 2-8. Category 8 uses the prefix 3 in the same way.
    EXPECT_EQ(picture(popup->itemSprites[0]), "Item/9/2-7.png");
    EXPECT_EQ(picture(popup->itemSprites[1]), "Item/9/2-8.png");
    // The opened crystal is at +3, but the one it turns into carries no level badge.
    EXPECT_EQ(popup->itemSprites[1]->getChildByTag(CristalManager::kBadgeTag), nullptr) << "the next step at +0";
}

TEST_F(UpgradeTest, TheActionAsksForTheBalanceFirst) {
    {
        SCOPED_TRACE("diamonds");
        // One diamond short of the price of 100,000: the press shows a banner and sends nothing.
        EquipUpgradePopup* popup = openGradeUp(28, 5, 99999);
        ASSERT_NE(popup, nullptr);
        press(actionButton(popup));
        EXPECT_EQ(banners("globalstr3"), 1u);
        EXPECT_EQ(sent("gear_upgrade2"), 0u);
        // The balance is raised with the popup still open, and the same popup then sends. It must
        // therefore compare the balance at each press and not keep the one it opened with.
        save.setmydiavalue(100000);
        answer("gear_upgrade2", Reply::ok(R"([{"returnvalue":1}])").after(600));
        press(actionButton(popup));
        EXPECT_EQ(sent("gear_upgrade2"), 1u);
        EXPECT_NE(lastBody("gear_upgrade2").find("weaponindex=51"), std::string::npos);
        // The delayed reply is still out at this point, so the wait for it is cleared before the
        // popup is left and the gold case begins.
        ServerWait::clear();
        leave();
    }
    {
        SCOPED_TRACE("gold");
        // One gold short of the price of 5,000, the same edge as for the diamonds.
        EquipUpgradePopup* popup = openRefine(7, 7, 3, 4999.0);
        ASSERT_NE(popup, nullptr);
        press(actionButton(popup));
        EXPECT_EQ(banners("globalstr4"), 1u);
        EXPECT_EQ(sent("cristalsegong2"), 0u);
        save.setmygoldvalue(5000.0);
        answer("cristalsegong2", Reply::ok(R"([{"return":0}])").after(600));
        press(actionButton(popup));
        EXPECT_EQ(sent("cristalsegong2"), 1u);
        // The body joins the crystal's row key, 91, and the amount 5000 with an underscore.
        EXPECT_NE(lastBody("cristalsegong2").find("segong=91_5000"), std::string::npos);
    }
}

// A reply without its verdict may follow a grade-up the server made: it is no "Failed" but sent
// again with its first key, and the answer to that is taken.
TEST_F(UpgradeTest, OnlyTheGradeUpsSuccessCodeMakesANewGear) {
    constexpr const char* kUpgraded = R"([{"returnvalue":0,"result_dia":500}])";
    // Here 0 is the success code, unlike the refine, where it is 1. The first three rows carry a
    // verdict and are sent once; the last two lack it, one by a missing field and one by an empty
    // list, and take a second request.
    const struct {
        const char* reply;
        bool upgraded;
        const char* message;
        bool resent;
    } cases[] = {
        {kUpgraded, true, nullptr, false},
        {R"([{"returnvalue":10000}])", false, "globalstr1972", false},
        {R"([{"returnvalue":1}])", false, "globalstr71", false},
        {R"([{"use_dia":100000}])", true, nullptr, true},
        {"[]", true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        save.setbooknewonoff(2, 6, 2, 1);  // found before: the scene leaves mainvaluenew as the popup set it
        EquipUpgradePopup* popup = openGradeUp(28, 5);
        ASSERT_NE(popup, nullptr);
        answer("gear_upgrade2", Reply::ok(c.reply), 1);
        // The two answers are used in the order they are queued, one request each: first the reply
        // without a verdict, then the success.
        if (c.resent) answer("gear_upgrade2", Reply::ok(kUpgraded), 1);
        press(actionButton(popup));
        // Stops at the result or at a banner, whichever comes first, so a wrong outcome fails in
        // the checks below and not by running out of frames.
        ASSERT_TRUE(h().stepUntil([this] { return result() != nullptr || !bannerTexts().empty(); }, 480));
        EXPECT_EQ(sent("gear_upgrade2"), c.resent ? 2u : 1u);
        // Counted in every case, so that a resent grade-up which showed this banner on its way
        // would be caught. The pointer is tested first because a std::string must not be built
        // from nullptr.
        EXPECT_EQ(banners("globalstr71"), c.message && std::string(c.message) == "globalstr71" ? 1u : 0u);
        EXPECT_EQ(result() != nullptr, c.upgraded);
        if (c.upgraded) {
            // The balance is the reply's result_dia. Taking the price off locally would leave
            // 100,000 - 100,000 = 0, not 500.
            EXPECT_EQ(save.getmydiavalue(), 500);
            EXPECT_EQ(save.getmainvaluenew(), 3);
            // Popping the scene passes by its close button, and with it the list request and the
            // new equipment screen that the button leads to.
            engine::Director::getInstance()->popScene();
            h().step();
        } else {
            EXPECT_EQ(banners(c.message), 1u);
            EXPECT_NE(upgradePopup(), nullptr) << "the popup stays";
            EXPECT_EQ(save.getmydiavalue(), 100000);
            leave();
        }
        // Requests are counted from the last clear. Without this the second case would find two or
        // more where it expects one.
        http->clearRequests();
    }
}

TEST_F(UpgradeTest, OnlyTheRefinesSuccessCodeMakesTheNextStep) {
    const struct {
        int verdict;
        bool refined;
        const char* message;  // nullptr: none
    } cases[] = {{1, true, nullptr}, {10000, false, "globalstr1972"}, {0, false, nullptr},
                 {2, false, "globalstr71"},  {100, false, "globalstr71"},  {7, false, "globalstr71"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        EquipUpgradePopup* popup = openRefine(7, 7, 3, 9000.0);
        ASSERT_NE(popup, nullptr);
        // Every reply carries returngold 4000, the refusals too. Their unchanged 9,000 below shows
        // that the amount is taken only with verdict 1.
        answer("cristalsegong2", Reply::ok("[{\"return\":" + std::to_string(c.verdict) + ",\"returngold\":4000}]"), 1);
        press(actionButton(popup));
        // Waits for the end of the request and not for a result or a banner, because verdict 0
        // brings neither.
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().step(2);
        EXPECT_EQ(result() != nullptr, c.refined);
        if (c.refined) {
            EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 4000.0);
            engine::Director::getInstance()->popScene();
            h().step();
        } else {
            // Counts the banners of every text, so verdict 0 fails here if it shows anything at
            // all.
            EXPECT_EQ(bannerTexts().size(), c.message ? 1u : 0u);
            if (c.message) {
                EXPECT_EQ(banners(c.message), 1u);
            }
            EXPECT_NE(upgradePopup(), nullptr);
            EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 9000.0);
            leave();
        }
        http->clearRequests();
    }
}

TEST_F(UpgradeTest, CloseAndTheBackKeyCloseOnlyThePopup) {
    EquipUpgradePopup* popup = openGradeUp(28, 5);
    ASSERT_NE(popup, nullptr);
    // Closing takes away one layer only: the detail popup stays under it and can open the grade-up
    // again. The second round does the same with the back key, which leaves its guard at 3.
    press(closeButton(popup));
    EXPECT_EQ(upgradePopup(), nullptr);
    EXPECT_NE(info(), nullptr);
    tapAt(centre(info()->buttonRect(GearInformationPopup::UPGRADE)));
    ASSERT_NE(upgradePopup(), nullptr);
    h().backKey();
    EXPECT_EQ(upgradePopup(), nullptr);
    EXPECT_NE(info(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(GearInfoTest, AReplyAlreadyInWaitsForTheBackKeyGuard) {
    // On a bare scene: nothing else counts the guard down.
    engine::Scene* bare = engine::Scene::create();
    engine::Director::getInstance()->pushScene(bare);
    h().step();
    // The saved selection takes the place of the detail popup here, so it is filled in before
    // create().
    save.setgeardeptouchcnt(2);
    save.setgeartouchcnt(28);
    save.settempganghwacnt(5);
    EquipUpgradePopup* popup = EquipUpgradePopup::create();
    ASSERT_NE(popup, nullptr);
    bare->addChild(popup, 99999);
    // 103 is the state in which a grade-up waits for its answer. With as many loads done as were
    // asked for, 1 of 1, the reply counts as in, and its verdict is already stored.
    save.setwhatserverloading(103);
    save.setfullloadingcnt(1);
    save.setnowloadingcnt(1);
    save.setserverreturnvalue(10000);
    save.setbackbuttoncnt(3);
    // The three steps bring the guard from 3 to 0 with the answer still untouched. Only the fourth
    // step finds the guard at 0, ends the wait and shows the verdict's banner.
    h().step(3);
    EXPECT_EQ(save.getwhatserverloading(), 103);
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(banners("globalstr1972"), 1u);
}

// ----- The result scene ----------------------------------------------------------------------------

TEST_F(UpgradeTest, TheResultShowsTheGearOneStarHigherMarksTheBookOnceAndLeadsToANewScreen) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        gm()->language = language;
        // The scene is given the old code, 28, and works out the new one, 33. The book entry 6, 2
        // fits that code: 33 - 1 = 32 = 6 * 5 + 2. So do the picture 3-7 and the seven-star image.
        save.setbooknewonoff(1, 6, 2, 0);
        save.setnewredonoff(1, 0);
        save.setgeardeptouchcnt(1);
        save.setgeartouchcnt(28);
        EquipUpgradeResultPopup* scene = EquipUpgradeResultPopup::createScene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        h().step();
        if (language == 0) {
            EXPECT_EQ(scene->nameLabel->getString(), "itemname33");
        }
        EXPECT_EQ(picture(scene->itemSprite), "Item/1/3-7.png");
        EXPECT_EQ(picture(scene->starSprite), "Gear/star7.png");
        EXPECT_EQ(save.getbooknewonoff(1, 6, 2), 1);
        EXPECT_EQ(save.getnewredonoff(1), 1);
        EXPECT_EQ(save.getmainvaluenew(), 9);
        // The count of sounds runs on through the loop, so the second language expects two.
        EXPECT_EQ(played("Sound/card0.mp3"), language == 0 ? 1u : 2u);
    }
    // Found before: the book is left as it is.
    save.setbooknewonoff(1, 6, 2, 2);
    save.setnewredonoff(1, 0);
    // The loop left 9 here; cleared, it shows whether the second result marks anything.
    save.setmainvaluenew(0);
    EquipUpgradeResultPopup* again = EquipUpgradeResultPopup::createScene();
    ASSERT_NE(again, nullptr);
    engine::Director::getInstance()->replaceScene(again);
    h().step();
    EXPECT_EQ(save.getbooknewonoff(1, 6, 2), 2);
    EXPECT_EQ(save.getnewredonoff(1), 0);
    EXPECT_EQ(save.getmainvaluenew(), 0);

    // The back key waits for its guard; the refresh's verdict is not looked at.
    answer("gear2", Reply::ok(R"([{"return":0},{},{"count":0}])"), 1);
    // With the guard at 2 the first key starts no request. Two steps bring it to 0, and the next
    // key asks for the list. The single list request counted at the end confirms that the first
    // key sent none.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_EQ(save.getwhatserverloading(), 0);
    h().step(2);
    h().backKey();
    EXPECT_EQ(save.getwhatserverloading(), 32);
    ASSERT_TRUE(h().stepUntil([] { return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()); },
                              240));
    auto* rebuilt = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(rebuilt->shownCategory, 1);
    EXPECT_EQ(save.getgearbackbuttononoff(), 1);
    EXPECT_EQ(listsSent(1), 1);
}

TEST_F(UpgradeTest, TheRefinedCristalShowsItsNextStepWithoutNameOrStar) {
    // Category 8 at step 9 shows the picture of step 10, so here too the scene moves the selection
    // one step on by itself.
    save.setgeardeptouchcnt(8);
    save.setgeartouchcnt(9);
    save.setbooknewonoff(3, 1, 3, 0);
    EquipUpgradeResultPopup* scene = EquipUpgradeResultPopup::createScene();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h().step();
    EXPECT_EQ(picture(scene->itemSprite), "Item/9/3-10.png");
    EXPECT_EQ(scene->itemSprite->getChildByTag(CristalManager::kBadgeTag), nullptr);
    EXPECT_EQ(scene->nameLabel->getString(), "");
    EXPECT_EQ(picture(scene->starSprite), "");
    EXPECT_EQ(save.getmainvaluenew(), 0) << "no book entry for a crystal";
}

TEST_F(UpgradeTest, AGradeUpEndsOnANewEquipmentScreenOfItsCategory) {
    EquipUpgradePopup* popup = openGradeUp(28, 5);
    ASSERT_NE(popup, nullptr);
    answer("gear_upgrade2", Reply::ok(R"([{"returnvalue":0,"result_dia":1}])"), 1);
    // The list asked for on closing no longer has row 51; it has row 52 with code 33. The new
    // screen can show that code only by using this reply.
    answer("gear2", Reply::ok(gearReply({{50, 1, 0, 1}, {52, 33, 0, 0}})), 1);
    press(actionButton(popup));
    ASSERT_TRUE(h().stepUntil([this] { return result() != nullptr; }, 240));
    h().step(3);
    EquipUpgradeResultPopup* scene = result();
    EXPECT_EQ(scene->nameLabel->getString(), "itemname68");
    // The close button: tinted while held, then the list and the new screen.
    engine::ui::Button* close = h().find<engine::ui::Button>(scene);
    ASSERT_NE(close, nullptr);
    const engine::Vec2 at = close->getParent()->convertToWorldSpace(close->getPosition());
    save.setbackbuttoncnt(2);  // the button does not wait for the back key's guard
    h().touch(at.x, at.y);
    ASSERT_TRUE(h().stepUntil([] { return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()); },
                              240));
    auto* rebuilt = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
    h().step();
    EXPECT_EQ(rebuilt->shownCategory, 2);
    EXPECT_EQ(save.getgearbackbuttononoff(), 1);
    EXPECT_EQ(rebuilt->gearList[rebuilt->kCells - 3].code, 33) << "the new gear in the list";
}

TEST_F(UpgradeTest, AGradeUpRetriedThroughTheReloadPopupEndsOnAScreenWithTheNewCounters) {
    // The player presses the back key over the reload popup before the retry: the grade-up stays
    // open for the answer the retry brings.
    EquipUpgradePopup* popup = openGradeUp(28, 5, 123800);
    ASSERT_NE(popup, nullptr);
    // Five failed answers use up the runner's attempts and bring up the reload popup. The good
    // answers are queued only after that, so it is the retry that receives them.
    http->on(engine::HttpMethod::POST, page("gear_upgrade2"), Reply::failure("down"), 5);
    press(actionButton(popup));
    ASSERT_TRUE(h().stepUntil([this] { return save.getreloadonoff() == 997; }, 900)) << "the runner gives up";
    h().step(30);  // the runner's hold on the back key is over
    h().backKey();
    h().step(5);
    ASSERT_NE(upgradePopup(), nullptr) << "the back key took the grade-up away from under its reload popup";
    ASSERT_NE(dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    answer("gear_upgrade2", Reply::ok(R"([{"returnvalue":0,"result_dia":23800}])"), 1);
    answer("gear2", Reply::ok(gearReply({{50, 1, 0, 1}, {52, 33, 0, 0}})), 1);
    ASSERT_TRUE(tapReloadRetry(h()));
    endsOnANewScreenWithTheNewGear();
}

// The answer is in while the runner's hold on the back key still counts, and the player taps the
// popup's close button before the popup takes it: the popup stays for its answer, so the grade-up
// the server made ends on the result and a new equipment screen, not on the old screen's counters.
TEST_F(UpgradeTest, TheCloseButtonTappedWhileTheAnswerWaitsOnTheHoldLeavesTheGradeUpItsResult) {
    EquipUpgradePopup* popup = openGradeUp(28, 5, 123800);
    ASSERT_NE(popup, nullptr);
    answer("gear_upgrade2", Reply::ok(R"([{"returnvalue":0,"result_dia":23800}])"), 1);
    answer("gear2", Reply::ok(gearReply({{50, 1, 0, 1}, {52, 33, 0, 0}})), 1);
    press(actionButton(popup));
    // Waits for the reply to arrive, not for the popup to act on it; the tap has to fall between
    // these two moments.
    ASSERT_TRUE(h().stepUntil([this] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 60));
    // Checks that the moment has not passed: once the popup has taken the answer, this state is
    // over and the tap would prove nothing.
    ASSERT_EQ(save.getwhatserverloading(), 103) << "the popup took the answer before the tap";
    press(closeButton(popup));
    endsOnANewScreenWithTheNewGear();
}

}  // namespace
