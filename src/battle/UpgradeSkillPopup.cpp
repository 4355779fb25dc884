/*
 * Shows a skill raised to a new grade: two icons for the grade before and after, a line on what
 * the new grade brings, and an OK button. init takes the skill number and the new grade from the
 * save data and has whatpopupFunction fill resultText before the label is built from it. A tick
 * then pulses the light, fades the opening flash and counts down the back-key hold. The touch
 * handlers share pressedButton, so OK counts only when a touch both begins and ends on it. OK and
 * the back key both end by removing the popup from its parent.
 */
#include "battle/UpgradeSkillPopup.h"

#include <algorithm>
#include <string>

#include "battle/LabelFit.h"
#include "battle/SkillScreenText.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kBackKeyHold = 3;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string font() { return SkillScreenText::font(); }

float offset() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

engine::Label* heading(engine::Node* panel, int key, float x, float y, float size, float limit,
                       const engine::Color4B& colour, const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size);
    LabelFit::fitToWidth(label, SkillScreenText::of(key), font(), size, limit);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    label->setTextColor(colour);
    label->setPosition(at(x, y));
    panel->addChild(label, 3, name);
    return label;
}

}  // namespace

UpgradeSkillPopup::~UpgradeSkillPopup() = default;

bool UpgradeSkillPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("UpgradeSkillPopup");
    centerX = GameManager::getInstance()->winWidthOffset + 658;
    centerY = 364;
    pressedButton = 0;
    lightPhase = 0;
    lightScale = 1.f;
    flashAlpha = 255;
    whatpopupFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(at(0.f, 0.f));
    cover->setPosition(at(-300.f, 0.f));
    cover->setOpacity(150);
    cover->setScale(2.f);
    addChild(cover, -1, std::string("blackCover"));
    panel = engine::Sprite::create("Popup/upgradeskillpopup.png");
    panel->setPosition(at(static_cast<float>(centerX), static_cast<float>(centerY)));
    addChild(panel, 1, std::string("panel"));
    heading(panel, 1367, 460.f, 661.f, 35.f, 90.f, engine::Color4B(255, 245, 130, 255), "heading0");
    heading(panel, 464, 460.f, 323.f, 25.f, 190.f, engine::Color4B(235, 235, 235, 255), "heading1");
    light = engine::Sprite::create("Popup/lvuppopuplight.png");
    light->setPosition(at(static_cast<float>(centerX), static_cast<float>(centerY)));
    addChild(light, 0, std::string("light"));
    pressCover = engine::Sprite::create("ButtonCover/okcover2.png");
    pressCover->setAnchorPoint(at(0.f, 0.f));
    pressCover->setPosition(at(offset() + 538.f, 146.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100, std::string("pressCover"));

    const int s = savedata.getrealtempvalue2();
    const int g = savedata.gettouchwhatskillLv();
    // The counts are indexed by s - 1, so only skills 1 to 5 may read them; the fallback 1 draws
    // no badge.
    const int u = s >= 1 && s <= 5 ? savedata.getserverskillupcnt(s - 1) : 1;
    for (int i = 0; i < 2; ++i) {
        skillIcon[i] = engine::Sprite::create("Ingame/skillButton" + std::to_string(s) + ".png");
        // An empty sprite stands in for a picture that gave none, because the badge and the edge
        // are attached to this node.
        if (!skillIcon[i]) skillIcon[i] = engine::Sprite::create();
        skillIcon[i]->setAnchorPoint(at(0.f, 0.f));
        skillIcon[i]->setScale(0.7f);
        skillIcon[i]->setPosition(at(304.f + 220.f * static_cast<float>(i), 487.f));
        panel->addChild(skillIcon[i], 2, "skillIcon" + std::to_string(i));
        // The left icon shows the old grade and the right one the new: with g at 4 the edges are
        // skillEdge3 and skillEdge4.
        const int grade = g - 1 + i;
        gradeBadge[i] = engine::Sprite::create();
        if (u == 2 || u == 3) {
            gradeBadge[i]->initWithFile((u == 2 ? "Popup/skillup" : "Popup/skillup2-") + std::to_string(grade) + ".png");
        }
        gradeBadge[i]->setPosition(at(66.f, 66.f));
        skillIcon[i]->addChild(gradeBadge[i], 5, std::string("gradeBadge"));
        engine::Sprite* edge = engine::Sprite::create("Ingame/skillEdge" + std::to_string(grade) + ".png");
        if (!edge) edge = engine::Sprite::create();
        edge->setAnchorPoint(at(0.f, 0.f));
        edge->setPosition(at(0.f, 0.f));
        skillIcon[i]->addChild(edge, 15, std::string("skillEdge"));
    }

    const std::string text = g <= 5 ? TextFormat::fill(SkillScreenText::of(1307), {resultText}) : resultText;
    resultLabel = engine::Label::createWithTTF(text, font(), 18.f);
    resultLabel->setColor(engine::Color3B(255, 193, 74));
    resultLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    if (g == 6) {
        resultLabel->setAnchorPoint(at(0.5f, 0.5f));
        resultLabel->setPosition(at(461.f, 438.f));
    } else {
        resultLabel->setAnchorPoint(at(0.f, 0.5f));
        // Centres the text by hand for its left anchor. A width of 187 gives (387 - 187) * 0.5 +
        // 230 = 330, placed at 380, so the middle is at 473.5; a wider text starts further left
        // around the same middle, give or take the rounding.
        const int x = static_cast<int>((387.f - resultLabel->getContentSize().width) * 0.5f + 230.f);
        resultLabel->setPosition(at(static_cast<float>(x + 50), 438.f));
    }
    panel->addChild(resultLabel, 3, std::string("result"));

    flash = engine::Sprite::create("MainScene/lightlvup.png");
    flash->setAnchorPoint(at(0.f, 0.f));
    flash->setPosition(at(-300.f, 0.f));
    flash->setScale(2.f);
    addChild(flash, 999, std::string("flash"));
    schedule(&UpgradeSkillPopup::scheduleFunction);
    return true;
}

// The row the new grade opens, or at grade 6 the grade-6 bonus with the tier applied.
void UpgradeSkillPopup::whatpopupFunction() {
    resultText.clear();
    const int s = savedata.getrealtempvalue2();
    const int g = savedata.gettouchwhatskillLv();
    // Leaves resultText empty for other skills and keeps the index s - 1 below in range.
    if (s < 1 || s > 5) return;
    if (g >= 2 && g <= 5) {
        // The keys lie 16 apart per skill: skill 3 at grade 4 reads 936 + 32 + 4 = 972.
        resultText = SkillScreenText::of(936 + 16 * (s - 1) + g);
        return;
    }
    if (g != 6) return;
    const int u = savedata.getserverskillupcnt(s - 1);
    double v = 0.0;
    switch (s) {
        case 1: v = valuedata.skillpersentvalue1(6, 0, 6, u); break;
        case 2: v = valuedata.skillpersentvalue2(6, 0, 6, u); break;
        case 3: v = valuedata.skillpersentvalue3(6, 0, 6, u); break;
        case 4: v = valuedata.skillpersentvalue4(6, 0, 6, u); break;
        default: v = valuedata.skillpersentvalue5(6, 0, 6, u); break;
    }
    // The keys lie 6 apart per skill, the first for tier 1 and the next for any other tier: skill
    // 2 at tier 3 reads 909 + 6 + 1 = 916.
    resultText = SkillScreenText::filled(909 + 6 * (s - 1) + (u == 1 ? 0 : 1), v);
}

void UpgradeSkillPopup::scheduleFunction(float) {
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    double scale = lightScale;
    if (lightPhase % 2 == 0) {
        scale -= 0.005;
        if (scale <= 0.9) {
            scale = 0.9;
            ++lightPhase;
        }
    }
    // Tested after the shrink block, so the tick that clamps to 0.9 already grows to 0.905; the
    // turn at 1.0 waits for the next tick to shrink.
    if (lightPhase % 2 == 1) {
        scale += 0.005;
        if (scale >= 1.0) {
            scale = 1.0;
            ++lightPhase;
        }
    }
    lightScale = static_cast<float>(scale);
    light->setScale(lightScale);
    if (flashAlpha >= 1) {
        // From 255 the flash reaches 0 on the 26th tick and is then left alone. Without the max
        // that step would give -5, which the cast would turn into 251.
        flashAlpha = std::max(0, flashAlpha - 10);
        flash->setOpacity(static_cast<uint8_t>(flashAlpha));
    }
}

bool UpgradeSkillPopup::inOk(const engine::Vec2& point) const {
    // The limits are written for an offset of 0; with an offset of 100 the button spans 639 to 842
    // on screen.
    const float x = point.x - offset();
    return x >= 539.f && x <= 742.f && point.y >= 146.f && point.y <= 221.f;
}

bool UpgradeSkillPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (inOk(touch->getLocation())) {
        pressCover->setVisible(true);
        pressedButton = 1;
    }
    // Touches off the button are accepted too, so the popup keeps them to itself.
    return true;
}

void UpgradeSkillPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == 1) pressCover->setVisible(inOk(touch->getLocation()));
}

void UpgradeSkillPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const bool pressed = pressedButton == 1;
    // Reset before close, which removes the popup and may destroy it, so no member may be touched
    // after that call.
    pressedButton = 0;
    if (pressed && inOk(touch->getLocation())) close();
}

void UpgradeSkillPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // The hold has to be stored before the removal, since savedata belongs to this popup.
    savedata.setbackbuttoncnt(kBackKeyHold);
    removeFromParent();
}

void UpgradeSkillPopup::close() {
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    removeFromParent();
}
