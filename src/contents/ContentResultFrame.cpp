/*
 * Builds the parts around the result cards and steps their animations. The build methods hand
 * their nodes to the scene and keep raw pointers, so buildTitle and buildTips must come before the
 * calls that use them. A touch on the tips goes through tipRowAt to a row number, pressTip shows
 * that row's cover, and followTip and hideTipCover show or hide it afterwards. The two ways out to
 * other screens start the lobby music and store a flag before they leave.
 */
#include "contents/ContentResultFrame.h"

#include <algorithm>
#include <cstdint>

#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/director/Director.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

const engine::Vec2 kTitleAt(640.f, 635.f);
const engine::Color3B kLabelColour(235, 235, 235);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

void shadow(engine::Label* label) { label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f)); }

struct TipRow {
    float bottom, top;
    const char* cover;
};
// Rows run from top to bottom like the three texts: with the panel's corner at y 80, those lines
// stand at 450, 320 and 190 in the scene.
constexpr TipRow kTipRows[3] = {{387.f, 524.f, "ButtonCover/gameovertipcover1.png"},
                                {255.f, 386.f, "ButtonCover/gameovertipcover2.png"},
                                {120.f, 254.f, "ButtonCover/gameovertipcover3.png"}};

}  // namespace

void ContentResultFrame::buildTitle(engine::Node* scene, const Title& title) {
    GameManager* manager = GameManager::getInstance();
    titleImage = title.picture.empty() ? engine::Sprite::create()
                                       : engine::Sprite::create(manager->getLanguageString2("Popup", title.picture));
    titleImage->setPosition(kTitleAt);
    scene->addChild(titleImage, 100);
    if (ResultCardRules::textTitleLanguage(manager->language)) {
        // The picture is hidden, not left out, since titleStep scales it in these languages too.
        // In the others titleText stays null.
        titleImage->setVisible(false);
        titleText = engine::Label::createWithTTF(title.textKey.empty() ? "" : textOf(title.textKey), font(), 45.f);
        titleText->setColor(title.textColour);
        titleText->enableOutline(engine::Color4B::BLACK, 2);
        shadow(titleText);
        titleText->enableGlow(engine::Color4B::BLACK);
        titleText->setPosition(engine::Vec2(640.f, 645.f));
        scene->addChild(titleText, 100);
    }
    // An empty name still gives a sprite, so titleStep can turn the light without a null test.
    light = title.light.empty() ? engine::Sprite::create() : engine::Sprite::create(title.light);
    light->setPosition(kTitleAt);
    light->setVisible(false);
    scene->addChild(light, 1);
}

void ContentResultFrame::titleStep(int& phase) {
    if (phase == 0) {
        titleScale -= 0.3f;
        // A titleScale set above 1 beforehand makes the shrink visible: from 2 it passes 1.7, 1.4
        // and 1.1, and the fourth call falls below 1 and ends it.
        if (titleScale < 1.f) {
            titleScale = 1.f;
            light->setVisible(true);
            phase = 1;
        }
    }
    if (titleScale == 1.f) {
        ++lightAngle;
        light->setRotation(static_cast<float>(lightAngle));
    }
    titleImage->setScale(titleScale);
}

void ContentResultFrame::buildFlash(engine::Node* scene) {
    flash = engine::Sprite::create("MainScene/light.png");
    flash->setAnchorPoint(engine::Vec2(0.f, 0.f));
    flash->setPosition(engine::Vec2(-300.f, 0.f));
    flash->setScale(2.f);
    flash->setOpacity(static_cast<uint8_t>(flashOpacity));
    scene->addChild(flash, 999);
}

void ContentResultFrame::flashStep() {
    if (flashOpacity <= 0) return;
    // 255 comes down to 5 in 25 calls and the 26th stops at 0. Without the limit, -5 would become
    // 251 in the byte and light the flash up again.
    flashOpacity = std::max(flashOpacity - 10, 0);
    if (flash) flash->setOpacity(static_cast<uint8_t>(flashOpacity));
}

void ContentResultFrame::buildTips(engine::Node* scene, int offsetX, bool shown) {
    tipOffsetX = offsetX;
    const engine::Vec2 corner(static_cast<float>(offsetX) + 90.f, 80.f);
    // The cover is made even when no tips are shown, so that followTip and hideTipCover have a
    // node to act on.
    tipCover = engine::Sprite::create();
    tipCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    tipCover->setPosition(corner);
    tipCover->setVisible(false);
    scene->addChild(tipCover, 100);
    if (!shown) return;

    tipPanel = engine::Sprite::create("Popup/gameovertip.png");
    tipPanel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    tipPanel->setPosition(corner);
    scene->addChild(tipPanel, 12);
    engine::Label* heading = engine::Label::createWithTTF(textOf("globalstr1273"), font(), 26.f);
    shadow(heading);
    heading->setTextColor(engine::Color4B(255, 200, 200, 255));
    heading->setPosition(engine::Vec2(640.f, 556.f));
    scene->addChild(heading, 3);
    for (int i = 0; i < 3; ++i) {
        engine::Label* line = engine::Label::createWithTTF("", font(), 26.f);
        ResultCardRules::fitLabel(line, textOf("globalstr" + std::to_string(1274 + i)), font(), 26.f, 1080.f);
        line->setColor(kLabelColour);
        shadow(line);
        line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        line->setPosition(engine::Vec2(392.f, 370.f - 130.f * static_cast<float>(i)));
        tipPanel->addChild(line, 3);
    }
}

int ContentResultFrame::tipRowAt(float x, float y) const {
    const float left = static_cast<float>(tipOffsetX) + 340.f;
    // Edges count as inside. With offset 0 the strip is x 340 to 465, so (400, 300) gives row 2,
    // while y 386.5 lies between two rows and gives 0.
    if (x < left || x > left + 125.f) return 0;
    for (int row = 0; row < 3; ++row)
        if (y >= kTipRows[row].bottom && y <= kTipRows[row].top) return row + 1;
    return 0;
}

void ContentResultFrame::pressTip(int row) {
    if (row < 1 || row > 3) return;
    tipCover->setTexture(kTipRows[row - 1].cover);
    tipCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    tipCover->setVisible(true);
}

// The cover keeps the picture of the pressed row, so sliding to another row hides it and coming
// back shows it. Pass a row from 1 to 3: 0 would equal the answer for a point outside the rows and
// show the cover.
void ContentResultFrame::followTip(int row, float x, float y) { tipCover->setVisible(tipRowAt(x, y) == row); }

void ContentResultFrame::hideTipCover() { tipCover->setVisible(false); }

// The label is handed back through the reference but belongs to the button as its child, so its
// position counts from the button's corner.
engine::Sprite* ContentResultFrame::labelledButton(engine::Node* scene, const std::string& picture,
                                                   const std::string& textKey, float x, float y,
                                                   engine::Label*& label) {
    engine::Sprite* button = engine::Sprite::create(picture);
    button->setAnchorPoint(engine::Vec2(0.f, 0.f));
    button->setPosition(engine::Vec2(x, y));
    scene->addChild(button, 1);
    label = engine::Label::createWithTTF(textOf(textKey), font(), 26.f);
    label->setColor(kLabelColour);
    shadow(label);
    label->setPosition(engine::Vec2(101.f, 37.f));
    button->addChild(label, 3);
    return button;
}

namespace {

void backToLobbyMusic() {
    SaveData savedata;
    Sound sound;
    savedata.setbackmainsoundonoff(1);
    sound.backmainsound();
    sound.normalbuttonsound();
}

}  // namespace

void ContentResultFrame::openGearScreen() {
    backToLobbyMusic();
    SaveData().setgearbackbuttononoff(1);
    ResultLinks::openGearScreen();
}

void ContentResultFrame::openGachaHall() {
    backToLobbyMusic();
    SaveData().setgameovermovecnt(2);
    // gachaHall() runs as the argument of this call, so the flag is already stored when the hall
    // is made.
    engine::Director::getInstance()->replaceScene(ResultLinks::gachaHall());
}
