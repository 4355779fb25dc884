// The equipment screen's frame tick at 1/59 s: the entry fade, an equip made by a popup, the
// currency pulses, the presets, the crystal separation handed over, failures and the requests of
// other screens.
#include <fstream>
#include <sstream>

#include "GearTestFixture.h"
#include "core/CharacterDresser.h"
#include "engine/resources/TextureCache.h"
#include "gear/BojoGearPopup.h"
#include "net/ReloadPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/ReloadRetry.h"
#include "ui/RQMenuItem.h"

namespace {

using namespace gear_test;

std::string storedReply(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

TEST_F(GearTest, TheEntryCoverIsGoneAfterThirteenFrames) {
    open(1, 0, 1);
    EXPECT_EQ(gear->entryCover->getOpacity(), 255);
    h().step(12);
    EXPECT_EQ(gear->entryCover->getOpacity(), 15);
    h().step();
    EXPECT_EQ(gear->entryCover->getOpacity(), 0);
}

// Past the crystal view's stage, a screen left quiet a while loads the crystal tabs' pictures its
// first crystal list shows, holds them while it stands and lets them go when it leaves; before
// that stage the view cannot open and nothing is loaded.
TEST_F(GearTest, AQuietScreenLoadsTheCrystalTabsPicturesAheadWhileItStands) {
    const struct {
        int stage;
        bool loaded;
    } cases[] = {{70, true}, {40, false}};
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    auto cached = [&textures] {
        int n = 0;
        for (int icon = 7; icon <= 11; ++icon) {
            n += textures.getTextureForKey("Popup/gearIcon" + std::to_string(icon) + ".png") ? 1 : 0;
        }
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        save.setnowstage(c.stage);
        open(1);
        h().step(4);
        EXPECT_EQ(cached(), 0) << "not while the screen has just come";
        h().step(30);
        EXPECT_EQ(cached(), c.loaded ? 5 : 0);
        EXPECT_EQ(gear->mainPanel->getChildByTag<engine::Label>(GearScene::kTabLabelTag)->getString(), "globalstr549")
            << "the gear view's tabs stay";
        backToTown();
        textures.removeUnusedTextures();
        EXPECT_EQ(cached(), 0) << "nothing holds them once the screen has gone";
    }
}

// The screen is made under its entry cover: the backdrop, the slots, the stat labels and the grid
// with the entry frame, the panel on the next, the dressed preview, the controls and the gold on
// the one after, the cells in view on the third, the figures and the presets on the fourth (cover
// 175).
struct BuildFrame {
    int frames;  // run since the push
    int cover;
    bool controls;
    const char* gold;
    const char* power;
    bool presets;
    bool cells;
};

TEST_F(GearTest, TheScreenIsMadeOverTheFramesOfItsEntryCover) {
    const BuildFrame frames[] = {{1, 255, false, nullptr, "", false, false},
                                 {2, 235, false, nullptr, "", false, false},
                                 {3, 215, false, nullptr, "", false, false},
                                 {4, 195, false, nullptr, "", false, false},
                                 {5, 175, true, "1,000", "", false, false},
                                 {6, 155, true, "1,000", "", false, true},
                                 {7, 135, true, "1,000", "0", false, true},
                                 {8, 115, true, "1,000", "0", true, true}};
    loadList(gearReply({{11, 3, 2, 1}, {12, 4, 0, 1}}));
    open(1, 0, 0);
    for (const BuildFrame& f : frames) {
        SCOPED_TRACE(f.frames);
        h().step();
        EXPECT_EQ(gear->entryCover->getOpacity(), f.cover);
        EXPECT_EQ(gear->backButton != nullptr, f.controls);
        ASSERT_EQ(gear->goldLabel != nullptr, f.gold != nullptr);
        if (f.gold) {
            EXPECT_EQ(gear->goldLabel->getString(), f.gold);
        }
        EXPECT_EQ(gear->powerLabel->getString(), f.power);
        EXPECT_EQ(gear->getChildByTag(GearScene::kPresetMenuTag) != nullptr, f.presets);
        EXPECT_EQ(gear->cellFrames[196] != nullptr && h().isShown(gear->cellFrames[196]), f.cells);
        EXPECT_EQ(gear->isBuilt(), f.presets);
    }
}

// A touch, the back key or a popup's hand-off while the screen is being made makes it whole at
// once and does what it does on the whole screen.
TEST_F(GearTest, WhatComesWhileTheScreenIsMadeFindsItWhole) {
    loadList(gearReply({{11, 3, 2, 1}}));
    open(1, 0, 2);
    answer("gear2", Reply::ok(gearReply({{21, 7, 0, 1}})), 1);
    tap(790.f, 620.f);  // tab 2
    EXPECT_TRUE(gear->isBuilt());
    EXPECT_EQ(listsSent(2), 1);
    backToTown();

    loadList(gearReply({{11, 3, 2, 1}}));
    open(1, 0, 1);
    save.setrealtempvalue(1);
    h().step();
    EXPECT_TRUE(gear->isBuilt());
    EXPECT_TRUE(h().isShown(gear->equipFlash));
    EXPECT_EQ(gear->powerLabel->getString(), "0");
    backToTown();

    open(1, 0, 1);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "TownStandIn") << "the back key leaves as on the whole screen";
}

// ----- Equip ------------------------------------------------------------------------------------

struct FlashCase {
    int category;
    int auxiliarySlot;  // realtempvalue3
    engine::Vec2 at;
};

TEST_F(GearTest, AnEquipFlashesAtTheSlotOfTheCategory) {
    save.setnowstage(70);
    const FlashCase cases[] = {{1, 0, {69.f, 203.f}},  {2, 0, {182.f, 203.f}}, {3, 0, {295.f, 203.f}},
                               {4, 1, {408.f, 203.f}}, {4, 2, {521.f, 203.f}}, {5, 0, {99.f, 514.f}},
                               {6, 0, {69.f, 203.f}},  {7, 0, {182.f, 203.f}}, {8, 0, {295.f, 203.f}},
                               {9, 0, {408.f, 203.f}}, {10, 0, {521.f, 203.f}}};
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " / " << c.auxiliarySlot);
        open(c.category);
        save.setrealtempvalue3(c.auxiliarySlot);
        save.setrealtempvalue(1);
        h().step();
        EXPECT_TRUE(h().isShown(gear->equipFlash));
        EXPECT_EQ(gear->equipFlash->getPosition(), c.at);
        EXPECT_EQ(save.getrealtempvalue(), 0);
        if (c.category == 4) {
            EXPECT_EQ(save.getrealtempvalue3(), 0);
        }
        EXPECT_EQ(h().isShown(gear->powerText), c.category <= 5) << "crystals show no power change";
        backToTown();
    }
}

TEST_F(GearTest, AnEquipRedrawsTheSlotsTheStatsAndThePreviewAndShowsThePowerGain) {
    open();
    gm()->equipInProgress = 1;
    EXPECT_EQ(gear->powerLabel->getString(), "0");
    // 1399 + (2602 + 6 x 52) + 2 x (2602 + 9 x 52) + (1604 + 9 x 32) = 12345.
    const int codes[] = {30, 31, 31, 33, 0, 31};
    const int levels[] = {0, 6, 9, 9, 0, 9};
    for (int s = 0; s < 6; ++s) {
        wearOn(save, s + 1, codes[s]);
        save.setserverganghwa(s, levels[s]);
    }
    save.setrealtempvalue(1);
    h().step();
    EXPECT_EQ(gear->powerLabel->getString(), "12,345");
    EXPECT_EQ(pictureOf(gear->slotFrames[1]), "Gear/gearingframe7.png");
    EXPECT_EQ(pictureOf(gear->slotBadges[2]), "Popup/ganghwa9.png");
    EXPECT_EQ(gm()->equipInProgress, 0);
    EXPECT_EQ(gear->powerText->getString(), "up 12,345");
    EXPECT_EQ(gear->powerText->getTextColor(), engine::Color4B(0, 255, 0, 255));
    EXPECT_FLOAT_EQ(gear->powerText->getPositionY(), 482.f);
    EXPECT_FLOAT_EQ(gear->powerText->getPositionX(), 400.f);

    // The same power again shows no number, in grey; a lower one its loss in red.
    save.setrealtempvalue(1);
    h().step();
    EXPECT_EQ(gear->powerText->getString(), "globalstr598");
    EXPECT_EQ(gear->powerText->getTextColor(), engine::Color4B(150, 150, 150, 255));
    wearOn(save, 1, 0);
    save.setrealtempvalue(1);
    h().step();
    EXPECT_EQ(gear->powerText->getString(), "down 1,399");
    EXPECT_EQ(gear->powerText->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(gear->powerLabel->getString(), "10,946");
}

TEST_F(GearTest, AnEquipDressesThePreviewAgain) {
    open();
    wearOn(save, 1, 28);
    wearOn(save, 2, 21);
    wearOn(save, 3, 28);
    save.setrealtempvalue(1);
    h().step();
    // Dressed on the frame after the equip's.
    h().step();
    auto* hero = h().find<skeleton::SkeletonAnimation>(gear);
    ASSERT_NE(hero, nullptr);
    for (const auto& piece : CharacterDresser::dress(28, 21, 28, 0)) {
        EXPECT_EQ(hero->getAttachmentName(piece.slot), piece.attachment) << piece.slot;
    }
}

// An equip that asks for the list again, as the detail popups hand it over, is shown over three
// frames: the flash, the stats and the slots (the hand-off's flags cleared); the preview dressed
// in what was worn then; the list drawn again.
TEST_F(GearTest, AnEquipWithItsListIsShownOverThreeFrames) {
    loadList(gearReply({{1, 2, 0, 1}}));
    open();
    auto* hero = h().find<skeleton::SkeletonAnimation>(gear);
    ASSERT_NE(hero, nullptr);
    const auto dressed = [hero] {
        for (const auto& piece : CharacterDresser::dress(28, 21, 28, 0)) {
            if (hero->getAttachmentName(piece.slot) != piece.attachment) return false;
        }
        return true;
    };
    ASSERT_FALSE(dressed());
    for (int j = 0; j < 3; ++j) save.setrechavegear(0, j, 4);
    save.set_uid_gear(1, 8);
    save.set_uid_gear(2, 9);
    save.setrecgearcount(3);
    wearOn(save, 1, 28);
    wearOn(save, 2, 21);
    wearOn(save, 3, 28);
    gm()->equipInProgress = 1;
    save.setregearjung(1);
    save.setrealtempvalue(1);
    h().step();
    EXPECT_EQ(pictureOf(gear->slotImages[0]), "Item/1/3-6.png");
    EXPECT_TRUE(h().isShown(gear->equipFlash));
    EXPECT_EQ(gm()->equipInProgress, 0);
    EXPECT_EQ(save.getrealtempvalue(), 0);
    EXPECT_EQ(save.getregearjung(), 0);
    EXPECT_FALSE(dressed());
    EXPECT_EQ(gear->countLabel->getString(), "owned 1");
    wearOn(save, 2, 0);  // what was worn at the equip is dressed
    h().step();
    EXPECT_TRUE(dressed());
    EXPECT_EQ(gear->countLabel->getString(), "owned 1");
    h().step();
    EXPECT_EQ(gear->countLabel->getString(), "owned 3");
    EXPECT_TRUE(h().isShown(gear->cellFrames[198]));
}

TEST_F(GearTest, TheFlashAndThePowerTextRunTheirCourse) {
    open();
    wearOn(save, 1, 1);
    save.setrealtempvalue(1);
    h().step();
    // The flash shrinks from 1.3 by 0.04 a frame (1.26 in the equip's frame) to 1, holds 30
    // frames, then fades by 25 a frame.
    EXPECT_NEAR(gear->equipFlash->getScale(), 1.26f, 1e-4f);
    h().step(6);
    EXPECT_NEAR(gear->equipFlash->getScale(), 1.02f, 1e-4f);
    h().step();
    EXPECT_FLOAT_EQ(gear->equipFlash->getScale(), 1.f);
    h().step(29);
    EXPECT_EQ(gear->equipFlash->getOpacity(), 255);
    h().step();
    EXPECT_EQ(gear->equipFlash->getOpacity(), 230);
    h().step(9);
    EXPECT_EQ(gear->equipFlash->getOpacity(), 5);
    EXPECT_TRUE(h().isShown(gear->equipFlash));
    h().step();
    EXPECT_FALSE(h().isShown(gear->equipFlash));
    // The power text climbs 2 a frame from 482 (in the equip's frame); from above 567 on it
    // fades by 20 a frame, and goes once it is below 20.
    EXPECT_FLOAT_EQ(gear->powerText->getPositionY(), 482.f + 2.f * 47.f);
    EXPECT_EQ(gear->powerText->getOpacity(), 175) << "four frames from above 567";
    h().step(8);
    EXPECT_TRUE(h().isShown(gear->powerText));
    EXPECT_EQ(gear->powerText->getOpacity(), 15);
    h().step();
    EXPECT_FALSE(h().isShown(gear->powerText));
    EXPECT_FLOAT_EQ(gear->powerLabel->getScale(), 1.f) << "the power label's pulse is over";
}

// ----- Currencies -------------------------------------------------------------------------------

TEST_F(GearTest, ChangedCurrenciesPulseAndAreWrittenAgain) {
    const struct {
        int value;
        bool gold;
        bool dia;
    } cases[] = {{2, true, false}, {3, false, true}, {99, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        open();
        EXPECT_EQ(gear->goldLabel->getString(), "1,000");
        EXPECT_EQ(gear->diaLabel->getString(), "100");
        save.setmygoldvalue(1234567.0);
        save.setmydiavalue(1000);
        save.setmainvaluenew(c.value);
        h().step();
        EXPECT_EQ(save.getmainvaluenew(), 0);
        EXPECT_EQ(gear->goldLabel->getString(), "1,234,567");
        EXPECT_EQ(gear->diaLabel->getString(), "1,000");
        EXPECT_EQ(gear->goldLabel->getScale() > 1.f, c.gold);
        EXPECT_EQ(gear->diaLabel->getScale() > 1.f, c.dia);
        h().step(20);
        EXPECT_FLOAT_EQ(gear->goldLabel->getScale(), 1.f);
        EXPECT_FLOAT_EQ(gear->diaLabel->getScale(), 1.f);
        save.setmygoldvalue(1000.0);
        save.setmydiavalue(100);
        backToTown();
    }
    // 100 is the town's: it stays.
    open();
    save.setmainvaluenew(100);
    h().step(2);
    EXPECT_EQ(save.getmainvaluenew(), 100);
}

// ----- Presets ----------------------------------------------------------------------------------

class Presets : public GearTest {
public:
    RQMenuItem* presetButton(int preset) const {
        engine::Node* menu = gear->getChildByTag(GearScene::kPresetMenuTag);
        return menu ? dynamic_cast<RQMenuItem*>(menu->getChildByTag(GearScene::kPresetItemTag + preset)) : nullptr;
    }
    engine::Label* number(int preset) const {
        RQMenuItem* item = presetButton(preset);
        return item ? item->getChildByTag<engine::Label>(GearScene::kPresetNumberTag) : nullptr;
    }
    void tapPreset(int preset) {
        RQMenuItem* item = presetButton(preset);
        ASSERT_NE(item, nullptr);
        h().touch(worldCentre(item));
        h().step();
    }
};

TEST_F(Presets, AnAppliedPresetReloadsTheAccountAndTheListAndRebuildsTheScreenOnce) {
    gm()->activePreset = 1;
    openWindow(1520.f);  // the buttons answer where they are drawn on a wide window too
    answer("presetsetting", Reply::ok(R"([{"return":1}])"));
    answer("userallvalue9", Reply::ok(storedReply("userallvalue9.json")));
    answer("gear2", Reply::ok(gearReply({{1, 5, 0, 1}}, -1, {1}, 2)));
    GearScene* first = open(3);
    EXPECT_EQ(number(1)->getTextColor(), engine::Color4B::RED);
    EXPECT_EQ(number(2)->getTextColor(), engine::Color4B::WHITE);
    tapPreset(2);
    EXPECT_EQ(gear->touchLocked, 1);
    ASSERT_TRUE(h().stepUntil([&] { return engine::Director::getInstance()->getRunningScene() != first; }, 600));
    h().step(2);
    EXPECT_EQ(sent("presetsetting"), 1u);
    EXPECT_NE(lastBody("presetsetting").find("code=2"), std::string::npos);
    EXPECT_EQ(sent("userallvalue9"), 1u);
    EXPECT_EQ(sent("gear2"), 1u);
    EXPECT_NE(lastBody("gear2").find("category=1"), std::string::npos);
    auto* rebuilt = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return rebuilt->isBuilt(); }, kBuildFrames)) << "made under its cover";
    EXPECT_EQ(rebuilt->shownCategory, 1);
    EXPECT_EQ(gm()->presetAppliedNotice, 0);
    EXPECT_EQ(banners("applied 2"), 1u);
    gear = rebuilt;
    EXPECT_EQ(number(2)->getTextColor(), engine::Color4B::RED) << "the list names preset 2 active";
    h().step(5);
    EXPECT_EQ(banners("applied 2"), 1u) << "shown exactly once";
}

TEST_F(Presets, AnswerTwoMarksTheChosenNumber) {
    gm()->activePreset = 1;
    answer("presetsetting", Reply::ok(R"([{"return":2}])"), 1);
    open();
    tapPreset(3);
    ASSERT_TRUE(finishWaits());
    int red = 0;
    for (int p = 1; p <= 3; ++p) red += number(p)->getTextColor() == engine::Color4B::RED ? 1 : 0;
    EXPECT_EQ(red, 1);
    EXPECT_EQ(number(3)->getTextColor(), engine::Color4B::RED);
    EXPECT_EQ(banners("kept 3"), 1u);
    EXPECT_EQ(gear->touchLocked, 0);
    EXPECT_EQ(sent("userallvalue9"), 0u);
}

// Any answer but an applied (1) or a kept (2) preset is a failed request: the reload popup says
// so, the screen stays as it was, and the retry sends the choice again.
class PresetAnswers : public Presets, public ::testing::WithParamInterface<const char*> {};

TEST_P(PresetAnswers, OpenTheReloadPopup) {
    gm()->activePreset = 1;
    answer("presetsetting", Reply::ok(GetParam()), 1);
    open();
    tapPreset(3);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 240));
    EXPECT_TRUE(h().logContains("cannot be acted on"));
    EXPECT_EQ(gear->touchLocked, 0);
    EXPECT_EQ(number(1)->getTextColor(), engine::Color4B::RED) << "nothing else changes";
    EXPECT_EQ(sent("userallvalue9"), 0u);
    EXPECT_EQ(sent("gear2"), 0u);
    answer("presetsetting", Reply::ok(R"([{"return":2}])"), 1);
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("presetsetting"), 2u);
    EXPECT_NE(lastBody("presetsetting").find("code=3"), std::string::npos);
    EXPECT_EQ(number(3)->getTextColor(), engine::Color4B::RED);
}

INSTANTIATE_TEST_SUITE_P(Replies, PresetAnswers,
                         ::testing::Values(R"([{"return":0}])", R"([{"return":-5}])", R"([{"return":2147483647}])",
                                           R"([{"return":7}])"));

// Each list reply names the active preset: its number alone is red, whatever was marked before.
TEST_F(Presets, EachListReplyColoursTheActivePresetAlone) {
    gm()->activePreset = 1;
    answer("presetsetting", Reply::ok(R"([{"return":2}])"), 1);
    open();
    tapPreset(3);
    ASSERT_TRUE(finishWaits());
    ASSERT_EQ(number(3)->getTextColor(), engine::Color4B::RED);
    const struct {
        float tabX;
        int active;
    } replies[] = {{790.f, 1}, {926.f, 2}, {654.f, 0}};
    for (const auto& r : replies) {
        SCOPED_TRACE(r.active);
        answer("gear2", Reply::ok(gearReply({{1, 5, 0, 1}}, -1, {}, r.active)), 1);
        tap(r.tabX, 620.f);
        ASSERT_TRUE(finishWaits());
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(number(p)->getTextColor(), p == r.active ? engine::Color4B::RED : engine::Color4B::WHITE) << p;
        }
    }
}

TEST_F(Presets, NothingIsSentWhileADetailPopupIsOpenOrARequestRuns) {
    open();
    engine::Node* popup = engine::Node::create();
    gear->addChild(popup, 99999, GearScene::kDetailPopupTag);
    tapPreset(1);
    EXPECT_EQ(sent("presetsetting"), 0u);
    popup->removeFromParent();
    gear->touchLocked = 1;
    tapPreset(1);
    EXPECT_EQ(sent("presetsetting"), 0u);
}

TEST_F(Presets, TheCristalViewHasNoPresetsAndTheGearViewExactlyOne) {
    save.setnowstage(70);
    open();
    answer("gear2", Reply::ok(gearReply({})));
    tap(450.f, 680.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(gear->getChildByTag(GearScene::kPresetMenuTag), nullptr);
    for (int tag : {GearScene::kSwitchTag, GearScene::kPowerCaptionTag, GearScene::kPowerFrameTag}) {
        EXPECT_FALSE(h().isShown(gear->getChildByTag(tag))) << tag;
    }
    EXPECT_FALSE(h().isShown(gear->powerLabel));
    tap(80.f, 680.f);  // back: to the gear view
    ASSERT_TRUE(finishWaits());
    gear->showEquipGearing();
    int menus = 0;
    for (engine::Node* child : gear->getChildren()) menus += child->getTag() == GearScene::kPresetMenuTag ? 1 : 0;
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(h().isShown(gear->powerLabel));
}

// ----- Crystal separation handed over --------------------------------------------------------------

TEST_F(GearTest, ACristalSeparationHandedOverIsSentAndFinishedHere) {
    const struct {
        int verdict;
        int kind;
        bool listAgain;
    } cases[] = {{1, 171, true}, {10000, 191, false}, {3, 172, false}};
    save.setnowstage(70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        http->clearRequests();
        answer("cristalseperate2", Reply::ok("[{\"return\":" + std::to_string(c.verdict) + ",\"returngold\":900}]"), 1);
        open(7);
        gear->addChild(engine::Node::create(), 99999, GearScene::kDetailPopup2Tag);
        // What the crystal popup's confirmation leaves: the wait values, no runner.
        gm()->cristalSeparated = 1;
        ServerWait::start(114, 1);
        ASSERT_TRUE(h().stepUntil([this] { return sent("cristalseperate2") == 1; }, 5));
        ASSERT_TRUE(h().stepUntil([this] { return gear->getChildByTag(GearScene::kDetailPopup2Tag) == nullptr; }, 120));
        EXPECT_EQ(gm()->cristalSeparated, 0);
        EXPECT_EQ(banners(kindText(c.kind)), 1u);
        h().step(3);
        EXPECT_EQ(listsSent(7), c.listAgain ? 1 : 0);
        backToTown();
    }
}

TEST_F(GearTest, OnReEntryTheCristalViewReloadsAfterASeparationElsewhere) {
    save.setnowstage(70);
    open(8);
    // A screen pushed over this one separates crystals and pops.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    h().step();
    gm()->cristalSeparated = 1;
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(gm()->cristalSeparated, 0);
    EXPECT_EQ(save.getmainvaluenew(), 2);
    EXPECT_EQ(save.getwhatserverloading(), 29);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(listsSent(8), 1);

    // In the gear view the flag waits.
    backToTown();
    open(1);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    h().step();
    gm()->cristalSeparated = 1;
    engine::Director::getInstance()->popScene();
    h().step(2);
    EXPECT_EQ(gm()->cristalSeparated, 1);
    EXPECT_EQ(sent("gear2"), 1u);
}

// ----- Requests of other screens ------------------------------------------------------------------

TEST_F(GearTest, WhatThePopupsAskForIsDoneInTheTick) {
    loadList(gearReply({{1, 2, 0, 1}}));
    open();
    save.setbojogearcnt(1);
    save.setrealtempvalue17(98);
    h().step();
    EXPECT_EQ(save.getbojogearcnt(), 0);
    EXPECT_NE(h().find<BojoGearPopup>(gear), nullptr);
    EXPECT_EQ(banners(kindText(61)), 1u);
    EXPECT_EQ(save.getrealtempvalue17(), 0);

    // A message another screen left is shown once; a list read again is drawn.
    save.setalarmcnt(70);
    for (int j = 0; j < 3; ++j) save.setrechavegear(0, j, 4);
    save.set_uid_gear(1, 8);
    save.set_uid_gear(2, 9);
    save.setrecgearcount(3);
    save.setregearjung(1);
    h().step(2);
    EXPECT_EQ(banners("globalstr71"), 1u);
    EXPECT_EQ(save.getregearjung(), 0);
    EXPECT_TRUE(h().isShown(gear->cellFrames[198]));
    EXPECT_EQ(gear->countLabel->getString(), "owned 3");
}

TEST_F(GearTest, TheQuestShortcutsHintOutlivesTheScreensStart) {
    save.setrealtempvalue17(98);
    open();
    h().step();
    EXPECT_EQ(banners(kindText(61)), 1u);
    EXPECT_EQ(save.getrealtempvalue17(), 0);
}

TEST_F(GearTest, AFailedListIsRetriedThroughTheReloadPopup) {
    open();
    answer("gear2", Reply::failure(), 5);
    answer("gear2", Reply::ok(gearReply({{1, 2, 0, 1}})));
    tap(790.f, 620.f);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 900));
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(sent("gear2"), 5u) << "the first sending and four re-sends";
    ReloadPopup* reload = h().find<ReloadPopup>();
    h().touch(worldCentre(reload->rightButton()));
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("gear2"), 6u);
    EXPECT_EQ(gear->shownCategory, 2);
    EXPECT_TRUE(h().isShown(gear->cellFrames[196]));
    EXPECT_FALSE(h().isShown(gear->tabCovers[1])) << "tab 2 is the shown one";
}

}  // namespace
