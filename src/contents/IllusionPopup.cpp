// The illusion trial: its frame and buttons, the entry, the restore of a stored run, the
// difficulty with its reward table, the start of the battle, the tick and the ways out.
#include "contents/IllusionPopup.h"

#include <algorithm>
#include <memory>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/ResultCardRules.h"
#include "contents/IllusionRewardPopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "shop/DiaPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kEnter = 104;
constexpr int kRewardTable = 113;
constexpr int kSuccess = 0;
constexpr int kRefused = 10000;
constexpr int kPopupZ = 99999;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kLight(235, 235, 235);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
GameManager* gm() { return GameManager::getInstance(); }
std::string textOf(const std::string& key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }

// Outline and shadow are chosen separately by the caller; both are black, the shadow offset 2 to
// the right and 2 down.
engine::Label* makeLabel(const std::string& text, float size, bool outline, bool shadow) {
    engine::Label* label = engine::Label::createWithTTF(text, font(), size);
    if (outline) label->enableOutline(engine::Color4B::BLACK, 1);
    if (shadow) label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    return label;
}

// The label starts empty because fitLabel receives the real text together with the width it has to
// keep to. The colour is applied last, on the finished label.
engine::Label* fittedLabel(const std::string& text, float size, float width, const engine::Color3B& colour) {
    engine::Label* label = makeLabel("", size, false, true);
    ResultCardRules::fitLabel(label, text, font(), size, width);
    label->setColor(colour);
    return label;
}

// The position is in the parent's own coordinates and refers to the anchor, the middle of the
// child unless another is given. With an anchor of (0, 0), x and y are therefore the child's lower
// left corner.
void place(engine::Node* parent, engine::Node* child, float x, float y, int z,
           engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    child->setAnchorPoint(anchor);
    child->setPosition(at(x, y));
    parent->addChild(child, z);
}

// Both states use the same picture and the press zoom is off, so the grey tint on the pressed
// renderer is what marks a press. That renderer may be null, hence the test before it is coloured.
engine::ui::Button* makeButton(const std::string& picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressTint);
    return button;
}

// The languages whose entry line takes the smaller size.
bool smallEntryLanguage(int language) { return language == 0 || ResultCardRules::textTitleLanguage(language); }

void clearBanner(SaveData& savedata) {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

}  // namespace

IllusionPopup* IllusionPopup::createScene() { return create(); }

IllusionPopup::~IllusionPopup() = default;

// The order matters. serverFunction and buildFrame come before buildControls, which ends by
// calling whatpopupFunction, and that reads the entry counts and writes to entriesLabel.
// restoreRun comes after buildControls because it hides the enter button and shows the offer nodes
// made there. When the base scene fails to initialise, nothing is built.
bool IllusionPopup::init() {
    if (!engine::Scene::init()) return false;
    setName("IllusionPopup");
    revealedSteps.clear();
    revealLock = false;
    // These codes live in the GameManager and outlast the popup, so what an earlier start button
    // press put there is cleared on each opening.
    for (int& code : gm()->illusionEntry) code = 0;
    entriesUsed = entryPrice = entriesAllowed = 0;
    savedata.setloadingcnt(0);
    savedata.setwhatsendtouchcnt(9);
    // Sized before restoreRun, which writes the stored levels by index and does not grow the
    // vector.
    setLevels.assign(kSlots, 0);
    // A zero-based slot index, or kSlots when every slot has a stored choice. restoreRun tests it
    // before it shows any offers, so it has to be set by then.
    selectStep = getFindEmptyEquip();
    serverFunction();
    gm()->blackSpriteCreate(this, 150);
    buildFrame();

    powerBefore = powerAfter = 0;
    risingY = 0;
    risingOpacity = 255;
    risingOn = 0;
    skillBonus.fill(0);
    savedata.setrecgearingcnt(0);
    savedata.setrealtempvalue17(0);
    savedata.setrealtempvalue3(0);
    savedata.setrealtempvalue(0);
    savedata.setbojogearcnt(0);
    savedata.setgeartouchcnt(0);
    savedata.setgeardeptouchcnt(0);
    savedata.setregearjung(0);
    savedata.settempranklv(9999);

    buildControls();
    LayerListeners::keys(this);
    LayerListeners::touches(this, false);
    restoreRun();

    // Copied only after restoreRun has put the stored choices into chosenCodes. A slot without one
    // carries the code 1, so setCodes has six entries whether or not a run exists.
    setCodes.assign(chosenCodes.begin(), chosenCodes.end());
    buildPowerRow();
    // The offer frames and select buttons are visible once built, so without a run they have to be
    // hidden here.
    if (!runActive) showOffers(false);
    gearvaluenumberFunction();
    miniitemposition();
    gm()->wearFunction(setCodes, preview);

    engine::Label* note = fittedLabel(textOf("globalstr1994"), 18.f, 600.f, engine::Color3B(255, 0, 0));
    place(framePanel, note, 20.f, 270.f, 12, at(0.f, 0.f));
    // From here on scheduleFunction runs on every frame; it is what notices the replies to
    // requests and moves the animations.
    schedule(&IllusionPopup::scheduleFunction);
    savedata.setrecsangdegear(6, savedata.getwhatitemgearing7());
    savedata.setrecsangdegear(7, savedata.getwhatitemgearing8());
    savedata.setrecsangdegear(8, savedata.getwhatitemgearing9());
    savedata.setrecsangdegear(9, savedata.getwhatitemgearing10());
    savedata.setrecsangdegear(10, savedata.getwhatitemgearing11());
    return true;
}

void IllusionPopup::buildFrame() {
    // Nine-slice picture: the inner rectangle stretches while the borders keep their size, 50 on
    // the left and 635 - 50 - 550 = 35 on the right. The frame can so grow to 1280 by 650 without
    // distorted corners.
    framePanel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                              engine::Rect(50.f, 50.f, 550.f, 380.f));
    framePanel->setPreferredSize(engine::Size(1280.f, 650.f));
    gm()->addChild_WindowCenterOffset(this, framePanel, 1, 0, -5);
    // Read after the preferred size is set, since the title and close button are placed from it.
    // With 1280 by 650 the close button's right edge lands at x 1295, 15 beyond the frame, and its
    // middle at y 635.
    const engine::Size size = framePanel->getContentSize();

    engine::ui::Button* closeButton = makeButton("Button/xBtn2.png");
    closeButton->setName("closeButton");
    closeButton->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickCloseBtn(s, t); });
    place(framePanel, closeButton, size.width + 15.f, size.height - 15.f, 106, at(1.f, 0.5f));
    place(framePanel, makeLabel(textOf("globalstr1672"), 28.f, true, true), size.width / 2.f, size.height - 33.f, 6);

    engine::Sprite* backdrop = engine::Sprite::create("MainScene/tempbackground.png");
    backdrop->setTextureRect(engine::Rect(0.f, 90.f, 1257.f, 572.f));
    place(framePanel, backdrop, 12.f, 15.f, 1, at(0.f, 0.f));
    auto panel = [this](float w, float h, float x, float y, int z) {
        engine::Scale9Sprite* box = engine::Scale9Sprite::create("MainScene/alarmpopup3.png", engine::Rect(0.f, 0.f, 300.f, 55.f),
                                                                 engine::Rect(5.f, 5.f, 5.f, 5.f));
        box->setPreferredSize(engine::Size(w, h));
        box->setOpacity(200);
        place(framePanel, box, x, y, z, at(0.f, 0.f));
    };
    panel(600.f, 245.f, 650.f, 330.f, 2);
    panel(554.f, 120.f, 17.f, 18.f, 1);

    // The fixed width and height make long translations wrap inside the box, starting from its top
    // left, instead of running on in one line.
    auto boxed = [](const std::string& text, float w, float h) {
        engine::Label* label = engine::Label::createWithTTF(text, font(), 22.f, engine::Size(w, h),
                                                            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        label->enableOutline(engine::Color4B::BLACK, 1);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        return label;
    };
    place(framePanel, boxed(textOf("globalstr1674"), 550.f, 100.f), 700.f, 560.f, 12, at(0.f, 1.f));
    // The text set here is provisional: whatpopupFunction replaces it with the entry counts before
    // init returns.
    entriesLabel = makeLabel(textOf("globalstr527"), 22.f, true, true);
    place(framePanel, entriesLabel, 700.f, 440.f, 12, at(0.f, 1.f));
    const std::string best = textOf("globalstr1210") + " : " + std::to_string(savedata.getillusionbest());
    place(framePanel, makeLabel(best, 22.f, true, true), 700.f, 480.f, 12, at(0.f, 1.f));
    engine::Label* mark = makeLabel("!", 22.f, true, true);
    mark->setTextColor(engine::Color4B(255, 22, 22, 255));
    place(framePanel, mark, 700.f, 400.f, 12, at(0.f, 1.f));
    engine::Label* warning = boxed(textOf("globalstr1675"), 500.f, 100.f);
    warning->setTextColor(engine::Color4B(255, 99, 99, 255));
    warning->setLineSpacing(0.f);
    place(framePanel, warning, 715.f, 400.f, 12, at(0.f, 1.f));
}

void IllusionPopup::buildControls() {
    static const char* const kStatKeys[5] = {"globalstr297", "globalstr298", "globalstr299", "globalstr1213",
                                             "globalstr1214"};
    // The first three rows form the left column, at y 110, 74 and 38. Rows 3 and 4 form the right
    // one: 200 - 90 = 110 and 200 - 120 = 80. Names and values share this layout and differ only
    // in the x they pass.
    auto statRow = [](int i, float xLow, float xHigh) {
        return i < 3 ? at(xLow, 110.f - 36.f * static_cast<float>(i)) : at(xHigh, 200.f - 30.f * static_cast<float>(i));
    };
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 p = statRow(i, 70.f, 366.f);
        place(framePanel, fittedLabel(textOf(kStatKeys[i]), 20.f, 60.f, engine::Color3B(169, 196, 239)), p.x, p.y, 13);
    }

    // The icon, price and captions below are children of this button, so hiding the button when a
    // run is active hides them too.
    enterButton = makeButton("Popup/mirrorpopup_1.png");
    enterButton->setName("enterButton");
    enterButton->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickEnterBtn(s, t); });
    place(framePanel, enterButton, 780.f, 75.f, 225, at(0.f, 0.f));
    diamondIcon = engine::Sprite::create("Popup/pvpbuydia.png");
    place(enterButton, diamondIcon, 4.f, 4.f, 14, at(0.f, 0.f));
    priceLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 23.f);
    place(enterButton, priceLabel, 230.f, 42.f, 13);
    spareLabel = engine::Label::createWithTTF("", font(), 20.f);
    place(enterButton, spareLabel, 115.f, 30.f, 11);
    captionA = fittedLabel(textOf("globalstr1676"), 25.f, 300.f, kLight);
    place(enterButton, captionA, 159.f, 57.f, 13);
    captionB = fittedLabel(textOf("globalstr1369"), 25.f, 300.f, kLight);
    place(enterButton, captionB, 159.f, 57.f, 13);
    // Needs all the button's labels to exist, as it writes to them without null checks. It also
    // settles which of the two captions, both placed at the same spot above, is shown and where.
    whatpopupFunction();

    preview = skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    preview->setAnimation(0, "idle", true);
    preview->setPosition(at(365.f, 280.f));
    framePanel->addChild(preview, 1);
    place(framePanel, engine::Sprite::create("Ingame/shadow2.png"), 371.f, 307.f, -2);

    // Slots 0 to 4 stand in a row 113 apart, at x 16, 129, 242, 355 and 468; slot 5 stands alone
    // higher up at (46, 411). The sprites are created without a picture.
    for (int w = 0; w < kSlots; ++w) {
        SlotNodes& slot = slots[w];
        slot.button = makeButton("Gear/gearingframe1.png");
        // All six buttons share one handler, and the tag carries the zero-based slot number.
        slot.button->setTag(w);
        slot.button->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickGearInfoMiniBtn(s, t); });
        const float x = w == 5 ? 46.f : 16.f + 113.f * static_cast<float>(w);
        place(framePanel, slot.button, x, w == 5 ? 411.f : 150.f, 1, at(0.f, 0.f));
        slot.frame = engine::Sprite::create();
        place(slot.button, slot.frame, 0.f, 0.f, 2, at(0.f, 0.f));
        slot.item = engine::Sprite::create();
        place(slot.button, slot.item, 5.f, 101.f, 3);
        slot.star = engine::Sprite::create();
        place(slot.button, slot.star, 6.f, 6.f, 4);
        slot.badge = engine::Sprite::create();
        place(slot.button, slot.badge, 85.f, 89.f, 130);
    }
    for (int i = 0; i < 5; ++i) {
        statLabels[i] = engine::Label::createWithTTF("", "fonts/nanum.otf", 20.f);
        const engine::Vec2 p = statRow(i, 105.f, 395.f);
        place(framePanel, statLabels[i], p.x, p.y, 121, at(0.f, 0.5f));
    }
    for (engine::Label*& label : bonusLabels) {
        label = engine::Label::createWithTTF("", font(), 17.f);
        place(framePanel, label, 0.f, 0.f, 121, at(0.f, 0.5f));
    }

    static const char* const kDifficulties[3] = {"MainScene/easy.png", "MainScene/normal.png", "MainScene/hard.png"};
    // Each difficulty has a picture button for its reward table and a start button beneath it,
    // with the same tag from 0 to 2. The pairs are 206 apart: pictures at x 650, 856 and 1062,
    // start buttons at 664, 870 and 1076. Both kinds are built hidden.
    for (int d = 0; d < 3; ++d) {
        engine::ui::Button* button = makeButton(kDifficulties[d]);
        button->setScale(0.8f);
        button->setTag(d);
        button->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickDifficultyBtn(s, t); });
        const engine::Size size = button->getContentSize();
        place(button, engine::Sprite::create("Button/mulumbutton.png"), size.width - 6.f, size.height - 23.f, 30,
              at(1.f, 0.5f));
        place(framePanel, button, 650.f + 206.f * static_cast<float>(d), 124.f, 2, at(0.f, 0.f));
        button->setVisible(false);
        difficultyButtons[d] = button;

        engine::ui::Button* start = makeButton("Button/movebutton.png");
        start->setTag(d);
        start->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickDiffSelectBtn(s, t); });
        const engine::Size startSize = start->getContentSize();
        place(start, makeLabel(textOf("globalstr1219"), 22.f, true, true), startSize.width / 2.f, startSize.height / 2.f,
              108);
        place(framePanel, start, 664.f + 206.f * static_cast<float>(d), 55.f, 3, at(0.f, 0.f));
        start->setVisible(false);
        startButtons[d] = start;
    }

    // Three columns 180 apart, at x 700, 880 and 1060. The effect (z 3) and the light (z 5) lie
    // over the frame (z 2) and start hidden, while the frame and select button start visible and
    // are switched by showOffers.
    for (int g = 0; g < kOffers; ++g) {
        OfferNodes& offer = offers[g];
        const float x = 700.f + 180.f * static_cast<float>(g);
        offer.effect = engine::Sprite::create("Button/randomGearEffect1.png");
        offer.effect->setVisible(false);
        place(framePanel, offer.effect, x, 150.f, 3, at(0.f, 0.f));
        offer.light = engine::Sprite::create("Button/randomGearEffectLight1.png");
        offer.light->setVisible(false);
        place(framePanel, offer.light, x, 150.f, 5, at(0.f, 0.f));
        offer.frame = makeButton("Gear/gearframe.png");
        // The frame and the select button of a column carry the same offer number, from 0 to 2, as
        // their tag.
        offer.frame->setTag(g);
        offer.frame->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickGearInfoBtn(s, t); });
        place(framePanel, offer.frame, x, 150.f, 2, at(0.f, 0.f));
        offer.name = makeLabel("1", 1.f, false, true);
        place(offer.frame, offer.name, 77.f, 18.f, 2);
        offer.star = engine::Sprite::create();
        place(offer.frame, offer.star, 77.f, 52.f, 3);
        offer.item = engine::Sprite::create();
        place(offer.frame, offer.item, 4.f, 170.f, 2, at(0.f, 1.f));
        offer.badge = engine::Sprite::create();
        place(offer.frame, offer.badge, 133.f, 155.f, 111);
        offer.select = makeButton("Button/movebutton.png");
        offer.select->setTag(g);
        offer.select->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickSelectBtn(s, t); });
        const engine::Size selectSize = offer.select->getContentSize();
        place(offer.select, makeLabel(textOf("globalstr1678"), 20.f, false, true), selectSize.width / 2.f,
              selectSize.height / 2.f, 5);
        place(framePanel, offer.select, 702.f + 180.f * static_cast<float>(g), 75.f, 2, at(0.f, 0.f));
    }
}

void IllusionPopup::buildPowerRow() {
    place(framePanel, fittedLabel(textOf("globalstr1178"), 22.f, 120.f, kLight), 45.f, 556.f, 123, at(0.f, 0.5f));
    powerLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
    place(framePanel, powerLabel, 216.f, 555.f, 11);
    place(framePanel, engine::Sprite::create("Popup/powerframe1.png"), 20.f, 555.f, 9, at(0.f, 0.5f));
    // The rising label and the flash are built once, hidden, and reused. tickRising and tickFlash
    // move and fade them, and tickRising also scales powerLabel.
    risingLabel = engine::Label::createWithTTF("", font(), 27.f);
    risingLabel->setVisible(false);
    place(framePanel, risingLabel, 400.f, 0.f, 99);
    flashSprite = engine::Sprite::create("Gear/gearani.png");
    flashSprite->setVisible(false);
    place(framePanel, flashSprite, 0.f, 0.f, 999);

    persentButton = makeButton("Gear/persentbutton.png");
    persentButton->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onClickPersentInformationBtn(s, t); });
    const engine::Size size = persentButton->getContentSize();
    place(persentButton, fittedLabel(textOf("globalstr805"), 18.f, 100.f, kLight), size.width / 2.f - 10.f,
          size.height / 2.f, 5);
    place(framePanel, persentButton, 337.f, 25.f, 12, at(0.f, 0.f));
}

// ----- Entry values and texts -------------------------------------------------------------------

void IllusionPopup::serverFunction() {
    // The count of entries used is read first because the price depends on it, and the allowance
    // follows from the VIP level that the VIP points give. Calling this again replaces entryPrice,
    // which is why openRun books the price paid before openRunPart gets here.
    entriesUsed = savedata.gettodaycontentsuse(CONTENTS_ILLUSION);
    entriesAllowed = valuedata.vipaddbuycnt(valuedata.vipcntFunction(savedata.getmyvippoint(), 1), CONTENTS_ILLUSION);
    entryPrice = valuedata.todaycontentsprice(CONTENTS_ILLUSION, entriesUsed);
}

// Shows the counts that serverFunction last read, so a caller that wants fresh ones calls that
// first. With 5 entries allowed and 2 used, the line is filled with 3 and 5.
void IllusionPopup::whatpopupFunction() {
    const std::string line = TextFormat::fill(textOf("globalstr899"), {entriesAllowed - entriesUsed, entriesAllowed});
    entriesLabel->initWithTTF(line, font(), smallEntryLanguage(gm()->language) ? 19.f : 21.f);
    entriesLabel->enableOutline(engine::Color4B::BLACK, 1);
    entriesLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    entriesLabel->setAnchorPoint(at(0.f, 1.f));
    spareLabel->setVisible(false);
    // With entries left the button shows the diamond, the price and one caption. Otherwise price
    // and icon go and two captions stand one above the other, at y 57 and 27. Each branch sets
    // every visibility and position it depends on, because the same labels switch back and forth.
    if (entriesAllowed > entriesUsed) {
        priceLabel->initWithTTF(std::to_string(entryPrice), "fonts/nanum.otf", 23.f);
        priceLabel->enableOutline(engine::Color4B::BLACK, 1);
        priceLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        priceLabel->setAnchorPoint(at(0.f, 0.5f));
        priceLabel->setVisible(true);
        diamondIcon->setVisible(true);
        ResultCardRules::fitLabel(captionA, textOf("globalstr1219"), font(), 25.f, 300.f);
        captionA->setPosition(at(100.f, 40.f));
        captionB->setVisible(false);
    } else {
        priceLabel->setVisible(false);
        diamondIcon->setVisible(false);
        ResultCardRules::fitLabel(captionA, textOf("globalstr1389"), font(), 19.f, 300.f);
        captionA->setPosition(at(159.f, 57.f));
        ResultCardRules::fitLabel(captionB, textOf("globalstr1369"), font(), 20.f, 300.f);
        captionB->setPosition(at(159.f, 27.f));
        captionB->setVisible(true);
    }
}

// Saved slots count from 1 but the result counts from 0: with choices stored for slots 1 and 2 and
// a 0 in slot 3, it returns 2. When no slot holds 0 it returns kSlots, one past the last index, so
// callers compare against that before using it as a slot.
int IllusionPopup::getFindEmptyEquip() const {
    for (int k = 1; k <= kSlots; ++k)
        if (savedata.getillusionSelectItem(k) == 0) return k - 1;
    return kSlots;
}

// Reads the level of each of the five skills and counts its switched-on runes (0 to 6), then
// derives the five bonuses from them. The levels and counts have to be complete first, since the
// bonus formulas mix several skills.
void IllusionPopup::firstserverFunction() {
    for (int s = 1; s <= 5; ++s) {
        skillLevel[s - 1] = savedata.getskilllv(s);
        int runes = 0;
        for (int j = 0; j < 6; ++j) runes += savedata.getskilllunonoff(s, j) != 0 ? 1 : 0;
        skillRunes[s - 1] = runes;
    }
    using Line = float (ValueData::*)(int, int, int, int) const;
    // One member function per skill, in skill order, so that p can pick the formula by number.
    static const Line kLines[5] = {&ValueData::skillpersentvalue1, &ValueData::skillpersentvalue2,
                                   &ValueData::skillpersentvalue3, &ValueData::skillpersentvalue4,
                                   &ValueData::skillpersentvalue5};
    // Skills are numbered from 1 here, while the arrays and the server's count of skill upgrades
    // start at 0, hence n - 1 throughout. The argument t selects which of the skill's values is
    // wanted.
    auto p = [this](int n, int runes, int t) {
        return (valuedata.*kLines[n - 1])(skillLevel[n - 1], runes, t, savedata.getserverskillupcnt(n - 1));
    };
    auto r = [this](int n) { return skillRunes[n - 1]; };
    // Converting a NaN or a float beyond the int range is undefined, so both become 0; v == v is
    // false only for NaN. Other values lose their fraction towards zero.
    auto whole = [](float v) { return v == v && v < 2.1e9f && v > -2.1e9f ? static_cast<int>(v) : 0; };
    // The parts are added as floats and cut once at the end, so fractions can add up: 1.5 and 1.5
    // give 3, not 2. The values with t 6 are asked for with 0 runes, whatever the skill has.
    skillBonus[0] = whole(p(4, r(4), 2) + p(4, r(4), 4) + p(4, 0, 6));
    skillBonus[1] = whole(p(5, r(5), 2) + p(5, 0, 6));
    skillBonus[2] = whole(p(5, r(5), 4) + p(1, 0, 6));
    skillBonus[3] = whole(p(2, 0, 6));
    skillBonus[4] = whole(p(3, 0, 6));
}

// Keeps each slot's offers twice: packed in the GameManager and split in offerCodes and
// offerLevels. Because completed runs first, the split tables hold gear codes even for a slot with
// nothing stored. A stored 0 for slot 2 becomes 240230250, which is codes 24, 23 and 25 at level
// 0.
void IllusionPopup::servervalueFunction() {
    GameManager* manager = gm();
    for (int i = 0; i < kSlots; ++i) {
        manager->illusionOffers[i] = IllusionOffer::completed(savedata.getillusionRandomItem(i + 1), i + 1);
        const IllusionOffer::Unpacked unpacked = IllusionOffer::unpack(manager->illusionOffers[i]);
        for (int g = 0; g < kOffers; ++g) {
            offerCodes[i][g] = unpacked.codes[g];
            offerLevels[i][g] = unpacked.levels[g];
        }
    }
}

// ----- A run: restored, opened -------------------------------------------------------------------

void IllusionPopup::restoreRun() {
    // A run exists when some slot has a chosen code of 2 or more, or when any offers are stored.
    // Every slot is reset to code 1 on the way, so only real choices override it.
    runActive = false;
    for (int k = 1; k <= kSlots; ++k) {
        chosenCodes[k - 1] = 1;
        const int c = savedata.getillusionSelectItem(k);
        engine::log("!!!! illusion save gearIndex : %d", c);
        if (c >= 2) {
            chosenCodes[k - 1] = c;
            runActive = true;
            setLevels[k - 1] = savedata.getillusionSelectgangwha(k);
        }
    }
    // Offers without a single choice mean that an entry was opened and nothing taken yet; that run
    // is resumed as well.
    for (int k = 1; k <= kSlots; ++k)
        if (savedata.getillusionRandomItem(k) != 0) runActive = true;
    // Without a run the enter button stays visible, and init hides the offers.
    if (!runActive) return;

    // The saved offers are unpacked before anything shows them, and the counts are read before the
    // text that displays them.
    firstserverFunction();
    servervalueFunction();
    enterButton->setVisible(false);
    randomGearInit();
    serverFunction();
    whatpopupFunction();
    // With all six slots chosen selectStep equals kSlots, which is no slot, so there is nothing to
    // reveal.
    if (selectStep < kSlots) {
        showOffers(true);
        aniEffectStart();
    }
}

void IllusionPopup::openRun() {
    runActive = true;
    firstserverFunction();
    servervalueFunction();
    // The diamonds spent count as VIP points (the price before the reply).
    savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), entryPrice));
    // The rest is made over the frames after the reply, the screen standing still: the first
    // slot's three offers one a frame, then the screen shows them, and the reveal begins.
    engine::RefPtr<IllusionPopup> self(this);
    // The counter is shared because the callable may be copied and every copy has to see the same
    // progress. The self pointer in both callables keeps the popup alive until the work is done,
    // even if it is closed meanwhile.
    auto part = std::make_shared<int>(0);
    // The counter is raised after use, so the parts run 0, 1, 2, 3. The first three fill one offer
    // each and return true to ask for another; part 3 shows the result and returns false.
    engine::Director::getInstance()->buildOverFrames([self, part] { return self->openRunPart((*part)++); },
                                                     [self] { self->aniEffectStart(); });
}

// Until the screen shows them the offers are hidden, so filling them before the screen shows
// them and the entry button goes is the same to see as the other way round; only a full set
// (which a new run never has) hides them again, and it takes the old order.
bool IllusionPopup::openRunPart(int part) {
    // All six slots chosen: everything is done in this one part, and false ends the sequence at
    // once.
    if (getFindEmptyEquip() == kSlots) {
        showOffers(true);
        enterButton->setVisible(false);
        randomGearInit();
        serverFunction();
        whatpopupFunction();
        return false;
    }
    if (part < kOffers) {
        setOffer(part);
        return true;
    }
    showOffers(true);
    enterButton->setVisible(false);
    serverFunction();
    whatpopupFunction();
    return false;
}

// Name, star, picture and badge are children of the frame and follow it. The effect and light
// sprites hang on framePanel instead, so this leaves them as they are.
void IllusionPopup::showOffers(bool shown) {
    for (OfferNodes& offer : offers) {
        offer.frame->setVisible(shown);
        offer.select->setVisible(shown);
    }
}

// ----- Buttons ------------------------------------------------------------------------------------

bool IllusionPopup::followPress(engine::Ref* sender, TouchEventType type) {
    // Callers act only on true, which comes from ENDED alone. The other touch types just update
    // the colour, and a sender that is no widget is ignored.
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    switch (type) {
        case TouchEventType::BEGAN: gm()->FindChildNodeSetColor(button, kPressTint); return false;
        case TouchEventType::MOVED:
            // Leaving the button takes the tint off. Moving back on does not restore it, since
            // only BEGAN sets it.
            if (!gm()->containsPointWorld(button, button->getTouchMovePosition(), 0))
                gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return false;
        case TouchEventType::ENDED:
            gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            sound.normalbuttonsound();
            return true;
        default: return false;
    }
}

void IllusionPopup::onClickCloseBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    close();
}

// Removing the popup from its parent may destroy it, so the banner values are written first and
// nothing that uses a member may come after the removal.
void IllusionPopup::close() {
    clearBanner(savedata);
    removeFromParent();
}

void IllusionPopup::onClickEnterBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    // With entries left this only sends the request; the run opens later, when scheduleFunction
    // sees the answer. With none left the diamond popup opens instead and no request goes out.
    if (entriesAllowed > entriesUsed) {
        request.start(this, kEnter);
    } else {
        savedata.setpopuptouchcnt(1);
        clearBanner(savedata);
        DiaPopup::openOn(this);
    }
    whatpopupFunction();
}

void IllusionPopup::onClickDifficultyBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    // The difficulty is stored before the request starts, so it is in place when the reply brings
    // up the reward table. The plain cast relies on followPress, which returns true only for a
    // widget.
    gm()->selectedTag = static_cast<engine::ui::Widget*>(sender)->getTag();
    request.start(this, kRewardTable);
}

void IllusionPopup::onClickDiffSelectBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    GameManager* manager = gm();
    // The difficulty and the six chosen codes are handed over through the GameManager because this
    // popup does not outlast the change to the battle scene.
    manager->guildSecondArg = static_cast<engine::ui::Widget*>(sender)->getTag();
    for (int k = 0; k < kSlots; ++k) manager->illusionEntry[k] = chosenCodes[k];
    savedata.setloadingcnt(0);
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setPosition(at(640.f, 360.f));
    // Starts fully transparent, since the fade brings it in over 0.2 seconds. Its z of 1000000
    // puts it above the popups shown at kPopupZ.
    cover->setOpacity(0);
    cover->setScale(2.f);
    addChild(cover, 1000000);
    BattleNodesAhead::makeOver(cover);
    // The sequence starts the battle only after the fade has finished, so the screen is covered by
    // the time the scene changes.
    cover->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                              engine::CallFunc::create([this] { goToIllusionScene(); })));
}

void IllusionPopup::goToIllusionScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_ILLUSION);
}

void IllusionPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Keys that the guard does not take are ignored; one that it takes closes the popup just as
    // the close button does.
    if (!BackKeyGuard::take(key)) return;
    close();
}

// ----- Replies and the tick -----------------------------------------------------------------------

void IllusionPopup::showAlarm(int kind) { ScreenRequests::showAlarm(this, kind, kPopupZ); }

void IllusionPopup::enterAnswered() {
    // Only success leads to openRun; the other branches show a message and leave the run, the
    // counts and the VIP points untouched.
    switch (savedata.getserverreturnvalue()) {
        case kSuccess: openRun(); break;
        case kRefused: showAlarm(191); break;
        case 101: showAlarm(3); break;
        case 100: showAlarm(5); break;
        default:
            engine::log("!!!! illusion entry answered %d: no run opened", savedata.getserverreturnvalue());
            showAlarm(70);
            break;
    }
}

void IllusionPopup::rewardTableAnswered() {
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kSuccess) {
        // If the table cannot be created nothing is shown, and the trial screen stays usable.
        if (IllusionRewardPopup* table = IllusionRewardPopup::create()) place(this, table, 0.f, 0.f, kPopupZ, at(0.f, 0.f));
        return;
    }
    engine::log("!!!! illusion reward table answered %d: not shown", verdict);
    // Unlike for an entry, 101 and 100 have no message of their own here and get 70 like other
    // failures.
    showAlarm(verdict == kRefused ? 191 : 70);
}

void IllusionPopup::scheduleFunction(float) {
    // Replies are polled, not pushed: a request started by a button is picked up by one of the
    // answered tests in a later tick.
    if (request.answered(kRewardTable)) rewardTableAnswered();
    // Counts down by one per tick and stops at 0.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    tickFlash();
    if (risingOn == 1) tickRising();
    if (savedata.getregearjung() != 0) savedata.setregearjung(0);
    request.followFailures(this);
    if (request.answered(kEnter)) enterAnswered();
}

void IllusionPopup::tickFlash() {
    // An opacity of 0 means that no flash is running. Otherwise the sprite first shrinks to its
    // normal size, then holds, then fades.
    if (flashOpacity < 1) return;
    if (flashScale > 1.f) {
        // A flash starting at scale 1.5 needs 13 ticks to get down to 1; the clamp catches the
        // last step, which would end slightly below.
        flashScale -= 0.04f;
        if (flashScale <= 1.f) flashScale = 1.f;
    } else {
        flashScale = 1.f;
        // Counted from 0, the hold lasts 29 ticks and the fade begins on the 30th. From 255 it
        // goes down in steps of 25 to 5, and the eleventh step ends it. Testing for 24 or less
        // keeps the value from going negative, which would wrap round in the cast to uint8_t
        // below.
        if (flashHold >= 29) {
            if (flashOpacity <= 24) {
                flashOpacity = 0;
                flashSprite->setVisible(false);
            } else {
                flashOpacity -= 25;
            }
        }
        ++flashHold;
    }
    flashSprite->setScale(flashScale);
    flashSprite->setOpacity(static_cast<uint8_t>(flashOpacity));
}

void IllusionPopup::tickRising() {
    // Phase 0 grows the power number, phase 1 shrinks it and phase 2 leaves it at rest. Starting
    // from 1, the seventh step reaches 1.56 and is taken back to 1.48 at once, so no scale of 1.5
    // or more is drawn.
    if (pulsePhase == 0) {
        pulseScale += 0.08f;
        if (pulseScale >= 1.5f) {
            pulsePhase = 1;
            pulseScale -= 0.08f;
        }
    } else if (pulsePhase == 1) {
        if (pulseScale > 1.f) pulseScale -= 0.08f;
        // Clamped to exactly 1, so that rounding in the repeated steps does not leave the number
        // slightly off its normal size.
        if (pulseScale <= 1.f) {
            pulseScale = 1.f;
            pulsePhase = 2;
        }
    }
    powerLabel->setScale(pulseScale);

    // From 0 the label reaches full size in 8 ticks and stays there.
    risingScale = std::min(risingScale + 0.13f, 1.f);
    // The test uses the height before this tick's step. Once that is 568 or more the label fades
    // by 20 a tick while still rising: from 255 it is gone after 13 ticks. Clearing risingOn then
    // stops scheduleFunction from calling this method.
    const int y = risingY;
    risingY += 2;
    if (y >= 568) {
        if (risingOpacity <= 19) {
            risingOpacity = 0;
            risingOn = 0;
        } else {
            risingOpacity -= 20;
        }
    }
    // Laid out once for the powers it shows, not on every frame of its rise.
    if (powerAfter > powerBefore && !(risingLaidOut && risingLaidFor[0] == powerBefore && risingLaidFor[1] == powerAfter)) {
        risingLaidOut = true;
        risingLaidFor[0] = powerBefore;
        risingLaidFor[1] = powerAfter;
        // The subtraction is done in 64 bits, as the difference of two ints may not fit in one.
        // Powers of 12000 and 13500 give 1500, shown with a comma as 1,500.
        const std::string rise = gm()->insert_separator(std::to_string(static_cast<int64_t>(powerAfter) - powerBefore), ',', 3);
        risingLabel->initWithTTF(TextFormat::fill(textOf("globalstr597"), {rise}), font(), 27.f);
        risingLabel->setColor(engine::Color3B(0, 255, 0));
        risingLabel->enableOutline(engine::Color4B::BLACK, 1);
        risingLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    }
    // Position, opacity and scale change on every tick, so they are set even when the text is
    // kept.
    risingLabel->setPosition(at(400.f, static_cast<float>(risingY)));
    risingLabel->setOpacity(static_cast<uint8_t>(risingOpacity));
    risingLabel->setScale(risingScale);
}
