/*
 * Runs the screen that raises the +level of a gear or a crystal: it draws the item, the material
 * slot, the stones or the expected result, and the price. init resets the shared save fields,
 * builds the layout and then fills it through firstFunction, which splits into a gear path and a
 * crystal path. After that, popups talk to the screen through save fields that scheduleFunction
 * polls each frame, clearing or marking each one once it is handled. Two flags record readiness:
 * jeryuonoff for a chosen material and stoneonoff for the stones.
 */
#include "gear/GanghwaScene.h"

#include <algorithm>
#include <cstdio>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/BackKeyGuard.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kGreen(0, 255, 0, 255);
const char* const kNumberFont = "fonts/nanum.otf";

// Indexed by star - 1, so a four-star gear costs 50000. The gear's +level plays no part in the
// price.
constexpr int kGearPrices[7] = {10000, 20000, 30000, 50000, 70000, 100000, 1000000};

void outlined(engine::Label* label) {
    label->enableOutline(kBlack, 1);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
}

void shadowed(engine::Label* label) { label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0); }

// The anchor is explicit because most of the layout is given by lower left corners, which lets the
// press regions reuse the same numbers.
engine::Sprite* placed(engine::Node* parent, const char* path, const Vec2& at, const Vec2& anchor, int z) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// The same offset of 5 between category and crystal kind that GanghwaPopup uses for its cell
// pictures.
CRISTAL_KIND kindOf(int category) { return static_cast<CRISTAL_KIND>(category - 5); }

}  // namespace

GanghwaScene* GanghwaScene::createScene() { return engine::createNode<GanghwaScene>(); }

// Drops a pick that the tick has not consumed, so that it is not left in the save data after this
// screen is gone.
GanghwaScene::~GanghwaScene() { savedata.setrealtempvalue20(0); }

void GanghwaScene::onEnterTransitionDidFinish() { engine::Scene::onEnterTransitionDidFinish(); }

bool GanghwaScene::isCristal() const { return GearItem::isCristal(savedata.getgardeptouchcnt()); }

// Each ten steps of progress are worth five stones, and the table spreads the first four of them
// over the ten. Progress 27 gives 5 * 2 + 4 = 14; the fifth stone comes with the next ten, so 30
// gives 15. Negative progress returns 0 before it can index the table.
int GanghwaScene::bestStoneOf(int progress) {
    static constexpr int kWithinChapter[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    if (progress < 0) return 0;
    return 5 * (progress / 10) + kWithinChapter[progress % 10];
}

void GanghwaScene::beststageFunction() { beststone = bestStoneOf(savedata.getnowstage_2()); }

bool GanghwaScene::collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

bool GanghwaScene::init() {
    if (!engine::Scene::init()) return false;
    setName("GanghwaScene");
    GameManager* manager = GameManager::getInstance();
    // The whole scene is shifted by the width offset, so children can use the fixed design
    // coordinates at any window width.
    setPosition(Vec2(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));

    buttontouchcnt = NONE;
    jeryuonoff = 0;
    stoneonoff = 0;
    // coveropacity and basex are read by buildLayout, so they must be set before it runs.
    coveropacity = 255;
    basex = 345;

    savedata.setnormalstrongcnt(2);
    savedata.setrealtempvalue21(0);
    savedata.setconformcnt(2);
    savedata.setconformcnt2(0);
    savedata.setmainvaluenew(0);
    Kit::dismissMessages();
    // Overrides the 2 stored above, so this line has to stay below it.
    if (isCristal()) savedata.setconformcnt(4);
    beststageFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    buildLayout();
    buildCaptions();
    if (!isCristal()) buildSettingButton();
    buildButtons();
    // Cleared before firstFunction, because countStones then writes only the stones that the step
    // needs. A step with one stone leaves the other two entries at 0.
    for (int i = 0; i < 3; ++i) savedata.setrecganghwabagjeryu(i, 0);

    // Comes after all the building, since it writes into labels and pictures and adds the stone
    // regions to the buttons.
    firstFunction();
    schedule(&GanghwaScene::scheduleFunction);
    return true;
}

void GanghwaScene::buildLayout() {
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const Vec2 lowerLeft(0.f, 0.f);
    // The negative offset cancels the shift of the scene, so the background starts at the left
    // edge of the window.
    placed(this, "MainScene/tempbackground.png", Vec2(-offset, 0.f), lowerLeft, -5);
    placed(this, "Popup/scenecover.png", Vec2(0.f, 720.f), Vec2(0.f, 1.f), 1);
    placed(this, "Popup/ganghwapopup.png", Vec2(0.f, 0.f), lowerLeft, 1);
    // Starts opaque above the rest of the layout and is faded out by scheduleFunction.
    fadecover = placed(this, "Popup/popupblackcover.png", Vec2(-300.f, 0.f), lowerLeft, 99999);
    fadecover->setScale(2.f);
    fadecover->setOpacity(static_cast<uint8_t>(coveropacity));
    backbutton = placed(this, "Button/backbutton.png", Vec2(10.f, 716.f), Vec2(0.f, 1.f), 10);
    // Must come before any region is added to buttons, which fillGear does for the stones.
    buttons.build(this, 11);
    placed(this, "Popup/golddiaframe.png", Vec2(772.f, 653.f), lowerLeft, 10);

    titlelabel = engine::Label::createWithTTF(Kit::text("globalstr593"), Kit::font(), 28.f);
    outlined(titlelabel);
    titlelabel->setAnchorPoint(Vec2(0.f, 0.5f));
    titlelabel->setPosition(Vec2(158.f, 683.f));
    addChild(titlelabel, 3);

    for (int k = 0; k < 2; ++k) {
        // With basex 345 the two frames start at x 401 and 728: the item itself on the left, the
        // material or its placeholder on the right.
        itemframe[k] = placed(this, "Gear/gearframe.png", Vec2(static_cast<float>(basex + 56 + 327 * k), 436.f), lowerLeft, 10);
        itempicture[k] = Kit::holder(itemframe[k], Vec2(4.f, 170.f), 10, Vec2(0.f, 1.f));
        itemnamelabel[k] = engine::Label::createWithTTF("", Kit::font(), 18.f);
        shadowed(itemnamelabel[k]);
        itemnamelabel[k]->setPosition(Vec2(77.f, 18.f));
        itemframe[k]->addChild(itemnamelabel[k], 11);
        itemstar[k] = Kit::holder(itemframe[k], Vec2(77.f, 52.f), 13);
    }

    goldlabel = engine::Label::createWithTTF("", kNumberFont, 27.f);
    dialabel = engine::Label::createWithTTF("", kNumberFont, 27.f);
    const float counterX[2] = {995.f, 1218.f};
    engine::Label* counters[2] = {goldlabel, dialabel};
    for (int i = 0; i < 2; ++i) {
        outlined(counters[i]);
        counters[i]->setAnchorPoint(Vec2(1.f, 0.5f));
        counters[i]->setPosition(Vec2(counterX[i], 684.f));
        addChild(counters[i], 11);
    }
    // Both redraws write into the labels made just above, so they cannot be moved before them.
    redrawGold();
    redrawDiamonds();

    levelbadge = Kit::holder(itemframe[0], Vec2(133.f, 155.f), 20);

    for (int i = 0; i < 3; ++i) {
        // The three frames start at x 391, 561 and 731. fillGear repeats this formula for the
        // press regions, so the two have to change together.
        stoneframe[i] = placed(this, "Gear/gearframe.png", Vec2(static_cast<float>(basex + 46 + 170 * i), 143.f), lowerLeft, 10);
        placed(stoneframe[i], "Gear/gearnumbercover.png", Vec2(0.f, 0.f), lowerLeft, 3);
        stonecountlabel[i] = engine::Label::createWithTTF("", kNumberFont, 18.f);
        stonecountlabel[i]->setAnchorPoint(Vec2(1.f, 0.5f));
        stonecountlabel[i]->setPosition(Vec2(147.f, 157.f));
        stoneframe[i]->addChild(stonecountlabel[i], 3);
        stonepicture[i] = Kit::holder(stoneframe[i], Vec2(0.f, 0.f), 1, lowerLeft);
        stonenamelabel[i] = engine::Label::createWithTTF("", Kit::font(), 24.f);
        shadowed(stonenamelabel[i]);
        stonenamelabel[i]->setPosition(Vec2(77.f, 18.f));
        stoneframe[i]->addChild(stonenamelabel[i], 11);
    }

    pricelabel = engine::Label::createWithTTF("", kNumberFont, 23.f);
    outlined(pricelabel);
    pricelabel->setAnchorPoint(Vec2(0.f, 0.5f));
    pricelabel->setPosition(Vec2(static_cast<float>(basex + 415), 74.f));
    addChild(pricelabel, 3);

    // The title starts at x 158, so adding its width and 163 puts the button 5 points after the
    // end of the text, whatever the language. The title must therefore have its text by now.
    infobutton = placed(this, "Button/mulumbutton.png",
                        Vec2(titlelabel->getContentSize().width + 163.f, 664.f), lowerLeft, 10);
    ratelabel = engine::Label::createWithTTF("", Kit::font(), 23.f);
    ratelabel->setPosition(Vec2(640.f, 395.f));
    addChild(ratelabel, 3);
}

void GanghwaScene::buildCaptions() {
    struct Caption {
        const char* gearKey;
        const char* cristalKey;  // null: hidden in the crystal view
        engine::Color4B colour;
        float width;
        Vec2 at;
        Vec2 anchor;
        float size;
    };
    static const Caption kCaptions[5] = {
        {"globalstr1277", "globalstr1773", engine::Color4B(0, 255, 0, 255), 240.f, {479.f, 627.f}, {0.5f, 0.5f}, 21.f},
        {"globalstr1278", "globalstr1278", engine::Color4B(255, 20, 20, 255), 200.f, {805.f, 627.f}, {0.5f, 0.5f}, 21.f},
        {"globalstr1279", nullptr, engine::Color4B(169, 196, 239, 255), 530.f, {640.f, 335.f}, {0.5f, 0.5f}, 21.f},
        {"globalstr1280", "globalstr1130", engine::Color4B(235, 235, 235, 255), 190.f, {475.f, 74.f}, {0.5f, 0.5f}, 24.f},
        {"globalstr1652", "globalstr1652", engine::Color4B(235, 235, 235, 255), 110.f, {705.f, 74.f}, {1.f, 0.5f}, 24.f},
    };
    const bool cristal = isCristal();
    for (int i = 0; i < 5; ++i) {
        const Caption& c = kCaptions[i];
        const char* key = cristal ? c.cristalKey : c.gearKey;
        // A caption without a crystal key is still created, empty and hidden, so each entry of
        // captionlabel points to a real label in both views.
        captionlabel[i] = Kit::fitted(key ? Kit::text(key) : std::string(), c.size, c.width);
        captionlabel[i]->setTextColor(c.colour);
        shadowed(captionlabel[i]);
        captionlabel[i]->setAnchorPoint(c.anchor);
        captionlabel[i]->setPosition(c.at);
        captionlabel[i]->setVisible(key != nullptr);
        addChild(captionlabel[i], 3);
    }
}

// The button stands where its picture is drawn, (1050, 550) of the design, on every window.
void GanghwaScene::buildSettingButton() {
    settingbutton = Kit::tintedButton("Button/setting.png");
    // The callback keeps a bare pointer to the scene, which fits because the button is the scene's
    // own child.
    settingbutton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickSetting(sender, type); });
    engine::Sprite* picture = Kit::picture("Button/setting.png");
    settingbutton->addChild(picture, 12);
    settingbutton->setAnchorPoint(Vec2(0.5f, 0.5f));
    settingbutton->setPosition(Vec2(1050.f, 550.f));
    addChild(settingbutton, 10);
}

// For category 6 the star argument carries a stone code, which is filled into globalstr558, and
// item is ignored. Any other category outside 1 to 5 leaves nametext as the previous call set it.
void GanghwaScene::whatnameFunction(int category, int star, int item) {
    namefontsize = 18;
    if (category >= 1 && category <= 5) {
        nametext = Kit::text(GearItem::textKey(category, star, item));
    } else if (category == 6) {
        nametext = TextFormat::fill(Kit::text("globalstr558"), {star});
    }
}

void GanghwaScene::numbercommaFunction(int value) { numbertext = Kit::numbercomma(value); }

// The price comes last because for a gear it depends on starcnt, which fillGear sets.
void GanghwaScene::firstFunction() {
    if (isCristal()) {
        fillCristal();
    } else {
        fillGear();
    }
    priceFunction();
}

void GanghwaScene::fillGear() {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    // The rate is looked up with the current +level, whereas the stones below are looked up with
    // the level to be reached.
    ratelabel->setString(TextFormat::fill(Kit::text("globalstr594"), {valuedata.ganghwarandvalue(level)}));
    Kit::refit(ratelabel, ratelabel->getString(), 23.f, 530.f);
    outlined(ratelabel);

    starcnt = GearItem::starOf(code);
    whatnameFunction(category, starcnt, GearItem::itemOf(code));
    namefontsize = static_cast<int>(Kit::refit(itemnamelabel[0], nametext, static_cast<float>(namefontsize), 140.f));
    // The right slot starts with a placeholder text and picture; pickGearMaterial replaces both
    // once a copy is chosen.
    Kit::refit(itemnamelabel[1], Kit::text("globalstr595"), 24.f, 140.f);

    itempicture[0]->setTexture(GearItem::imagePath(category, code));
    itempicture[1]->setTexture("Item/mulum.png");
    const std::string star = "Gear/star" + std::to_string(starcnt) + ".png";
    for (int k = 0; k < 2; ++k) {
        itempicture[k]->setAnchorPoint(Vec2(0.f, 1.f));
        itemstar[k]->setTexture(star);
    }
    levelbadge->setTexture(GearItem::ganghwaBadgePath(level));

    // Clamped to 3 because the count indexes the stone arrays of three entries.
    stonekindcnt = std::clamp(valuedata.getGanghwaStoneNeddCount(code, level + 1), 0, 3);
    for (int i = 0; i < 3; ++i) stoneframe[i]->setVisible(i < stonekindcnt);
    for (int i = 0; i < stonekindcnt; ++i) {
        // The first region spans x 391 to 547 and y 143 to 317, matching the frame drawn there.
        // Regions are added on each call, so fillGear is meant to run once per screen.
        buttons.add({STONE0 + i, static_cast<float>(basex + 46 + 170 * i), static_cast<float>(basex + 202 + 170 * i),
                     143.f, 317.f, "ButtonCover/gearframecover.png", Vec2(static_cast<float>(basex + 46 + 170 * i), 143.f)});
    }
    countStones(true);
}

// Counts the held stones of the step; the first count draws their names and pictures too. A
// recount only ever makes the step possible.
void GanghwaScene::countStones(bool firstCount) {
    if (firstCount) stoneonoff = 0;
    // A step that needs no stones is ready at once.
    if (stonekindcnt == 0) {
        stoneonoff = 1;
        return;
    }
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int target = savedata.gettempganghwacnt() + 1;
    bool allHeld = true;
    for (int i = 0; i < stonekindcnt; ++i) {
        const int stone = valuedata.ganghwastonevalue(category, code, target, i + 1);
        stonecode[i] = stone;
        // Stone codes run from 1 to 35 and the bag counts from 0, so stone 14 is read at index 13.
        // A code outside the range, or a negative stored count, is treated as none held.
        const int held = stone >= 1 && stone <= 35 ? std::max(0, savedata.getbagvalue_2(stone - 1)) : 0;
        // Stores the stone code and not the number held, and does so on recounts as well.
        savedata.setrecganghwabagjeryu(i, stone);
        char count[24];
        std::snprintf(count, sizeof count, "%i/1", held);
        stonecountlabel[i]->setString(count);
        stonecountlabel[i]->setTextColor(held < 1 ? kRed : kGreen);
        allHeld = allHeld && held >= 1;
        // A recount stops here, since only the numbers can have changed and the names and pictures
        // are already drawn.
        if (!firstCount) continue;
        whatnameFunction(6, stone, 0);
        Kit::refit(stonenamelabel[i], nametext, 24.f, 140.f);
        if (stone >= 1) {
            // Pictures are named by group and place, five to a group: stone 14 gives 13 / 5 + 1 =
            // 3 and 13 % 5 + 1 = 4, hence Item/7/3-4.png.
            stonepicture[i]->setTexture("Item/7/" + std::to_string((stone - 1) / 5 + 1) + "-" +
                                        std::to_string((stone - 1) % 5 + 1) + ".png");
            stonepicture[i]->setAnchorPoint(Vec2(0.f, 0.f));
        }
    }
    if (allHeld) stoneonoff = 1;
}

// The crystal view has no stones, so their frames are hidden and stonekindcnt is 0. The space is
// used for a frame that stands for the result, with a placeholder picture until a material is
// picked.
void GanghwaScene::fillCristal() {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    CristalManager* cristals = CristalManager::getInstance();
    Kit::refit(ratelabel, Kit::text("globalstr1774"), 23.f, 530.f);
    outlined(ratelabel);

    itemnamelabel[0]->setVisible(false);
    Kit::refit(itemnamelabel[1], Kit::text("globalstr595"), 24.f, 140.f);
    cristals->setImageSprite(itempicture[0], kindOf(category), code, level, true, 17, false, true);
    itempicture[0]->setAnchorPoint(Vec2(0.f, 1.f));
    itempicture[1]->setTexture("Item/mulum.png");
    itempicture[1]->setAnchorPoint(Vec2(0.f, 1.f));
    for (engine::Sprite* star : itemstar) star->setVisible(false);
    for (engine::Sprite* frame : stoneframe) frame->setVisible(false);
    stonekindcnt = 0;

    engine::Sprite* result = placed(this, "Gear/gearframe.png", Vec2(640.f, 250.f), Vec2(0.5f, 0.5f), 10);
    // The tag lets pickCristalMaterial find this frame again and replace it with the real preview.
    result->setTag(kResultFrameTag);
    const engine::Size box = result->getContentSize();
    placed(result, "Item/mulum.png", Vec2(box.width / 2.f, box.height / 2.f), Vec2(0.5f, 0.5f), 2);
    engine::Label* label = Kit::fitted(Kit::text("globalstr1775"), 21.f, 140.f);
    shadowed(label);
    label->setAnchorPoint(Vec2(0.5f, 0.f));
    label->setPosition(Vec2(box.width / 2.f, 5.f));
    result->addChild(label, 3);
}

void GanghwaScene::priceFunction() {
    if (isCristal()) {
        ganghwaprice = CristalManager::getInstance()->getGangWhaPrice(
            kindOf(savedata.getgardeptouchcnt()), savedata.getgeartouchcnt(), savedata.gettempganghwacnt());
    } else {
        // A star outside 1 to 7 gives a price of 0 instead of reading past the table.
        ganghwaprice = starcnt >= 1 && starcnt <= 7 ? kGearPrices[starcnt - 1] : 0;
    }
    numbercommaFunction(ganghwaprice);
    pricelabel->setString(numbertext);
    // Gold is kept as a double, so the price is converted for the comparison. Holding exactly the
    // price still shows white.
    pricelabel->setTextColor(savedata.getmygoldvalue() < static_cast<double>(ganghwaprice) ? kRed
                                                                                            : engine::Color4B::WHITE);
}

void GanghwaScene::redrawGold() {
    char text[48];
    // Printed without decimals from the double, so amounts beyond the range of an int keep their
    // digits; the separators are put in afterwards.
    std::snprintf(text, sizeof text, "%.0f", savedata.getmygoldvalue());
    goldlabel->setString(GameManager::getInstance()->insert_separator(text, ',', 3));
}

void GanghwaScene::redrawDiamonds() {
    numbercommaFunction(savedata.getmydiavalue());
    dialabel->setString(numbertext);
}

// pick is the item number 1 to 5. The material has the star and category of the selected gear, so
// starcnt must already be set by fillGear.
void GanghwaScene::pickGearMaterial(int pick) {
    const int category = savedata.getgardeptouchcnt();
    jeryuonoff = 1;
    itemnamelabel[1]->setVisible(true);
    whatnameFunction(category, starcnt, pick);
    namefontsize = static_cast<int>(Kit::refit(itemnamelabel[1], nametext, static_cast<float>(namefontsize), 140.f));
    const int material = GearItem::codeOf(starcnt, pick);
    itempicture[1]->setTexture(GearItem::imagePath(category, material));
    itempicture[1]->setAnchorPoint(Vec2(0.f, 1.f));
    // For a gear this field receives an item code, whereas the crystal path stores the uid of one
    // owned copy in it.
    savedata.setrecweaponjeryu(material);
}

void GanghwaScene::pickCristalMaterial(int pick) {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    // The owned copy the pick stands for, other than the crystal itself and the one set aside;
    // without one nothing is chosen, so that no earlier material is sent in its name.
    const int selected = GameManager::getInstance()->selectedGearUid;
    const int setAside = savedata.getrealtempvalue23();
    int material = 0;
    bool found = false;
    // Looks through 200 entries and takes the first match. Entry 0 of a row is compared with the
    // code and entry 2 with the +level, so pick 3 looks for a copy at +2.
    for (int j = 0; j < 200 && !found; ++j) {
        const int uid = savedata.get_uid_gear(j);
        if (savedata.getrechavegear(0, j) != code || savedata.getrechavegear(2, j) != pick - 1) continue;
        if (uid == selected || uid == setAside) continue;
        material = uid;
        found = true;
    }
    if (!found) {
        engine::log("GanghwaScene: no other crystal %d at +%d to take as the material", code, pick - 1);
        // Returns before the flag, the pictures or the stored uid are touched, so they go on
        // describing the same choice as before.
        return;
    }
    CristalManager* cristals = CristalManager::getInstance();
    jeryuonoff = 1;
    itemnamelabel[1]->setVisible(false);
    cristals->setImageSprite(itempicture[1], kindOf(category), code, pick - 1, true, 17, false, true);
    itempicture[1]->setAnchorPoint(Vec2(0.f, 1.f));

    // The old frame goes first, so that only one child carries the tag and a second pick replaces
    // the first preview instead of covering it.
    removeChildByTag(kResultFrameTag);
    engine::Sprite* result = placed(this, "Gear/gearframe.png", Vec2(640.f, 250.f), Vec2(0.5f, 0.5f), 10);
    result->setTag(kResultFrameTag);
    const engine::Size box = result->getContentSize();
    engine::Sprite* next = engine::Sprite::create();
    // Previews the selected crystal one +level higher; the level of the material does not affect
    // this picture.
    cristals->setImageSprite(next, kindOf(category), code, level + 1, true, 17, false, true);
    next->setPosition(Vec2(box.width / 2.f, box.height / 2.f + 18.f));
    result->addChild(next, 100);
    savedata.setrecweaponjeryu(material);
}

void GanghwaScene::scheduleFunction(float) {
    // Checked before all other work, because leaving makes the rest of the tick pointless.
    if (savedata.getwhatserverloading() == 114) {
        Kit::dismissMessages();
        return leave();
    }
    const int refresh = savedata.getmainvaluenew();
    // 0, 99 and 100 ask for no redraw. Writing 99 afterwards marks the code as handled, otherwise
    // the counters would be redrawn every frame.
    if (refresh != 0 && refresh != 99 && refresh != 100) {
        // A code names the balance to pulse; a buy changes the other too (gold is bought with
        // diamonds), so both counters show what is stored.
        redrawGold();
        redrawDiamonds();
        savedata.setmainvaluenew(99);
    }
    // A nonzero value asks for the stones to be counted again, and it is cleared so that one
    // request gives one recount.
    if (savedata.getrealtempvalue21() != 0) {
        countStones(false);
        savedata.setrealtempvalue21(0);
    }
    const int pick = savedata.getrealtempvalue20();
    if (pick != 0) {
        if (isCristal()) {
            pickCristalMaterial(pick);
        } else if (pick >= 1 && pick <= 5) {
            pickGearMaterial(pick);
        }
        // Cleared even when the pick was out of range or no crystal matched, so a pick is tried
        // once and not on every frame.
        savedata.setrealtempvalue20(0);
    }
    BackKeyGuard::countDown();
    if (coveropacity > 0) {
        // From 255 in steps of 20 the cover is gone after 13 ticks; the max turns the last step
        // from 15 into 0 instead of -5, which would wrap in the cast to uint8_t.
        coveropacity = std::max(0, coveropacity - 20);
        fadecover->setOpacity(static_cast<uint8_t>(coveropacity));
    }
}
