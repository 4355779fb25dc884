/*
 * Shows two fixed drop-rate tables on a stretched panel and closes by its button or the back key.
 * init builds everything at once; addText and addLine hang each piece on background by its
 * distance from the centre, so background must exist before either is called. After that, the tick
 * only runs the back key's guard count.
 */
#include "shop/PackGearPersentPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearPopupKit.h"
#include "ui/BackKeyGuard.h"

namespace {
constexpr float kWidth = 900.f;
constexpr float kHeight = 540.f;
}  // namespace

bool PackGearPersentPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, false);
    GameManager* manager = GameManager::getInstance();

    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png", "Popup/popupblackcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(engine::Vec2(-300.f, 0.f));
    cover->setOpacity(150);
    cover->setScale(2.f);
    addChild(cover, -1);

    // The inner rectangle is the part that stretches. It leaves fixed borders of 50 on the left
    // and 635 - 50 - 550 = 35 on the right, so the picture's corners keep their shape at 900 by
    // 540.
    background = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                              engine::Rect(50.f, 50.f, 550.f, 380.f));
    background->setName("background");
    background->setContentSize(engine::Size(kWidth, kHeight));
    manager->addChild_WindowCenterOffset(this, background, 1, 0, -5);

    engine::ui::Button* close = GearPopupKit::tintedButton("Button/xBtn2.png");
    close->setOpacity(255);
    close->setName("close");
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickCloseBtn(sender, type); });
    manager->addChild_LayerRightOffset(background, close, 106, 15, static_cast<int>(kHeight) / 2 - 15, 1.f, 0.5f);

    addText(GearPopupKit::text("globalstr544"), 28.f, 0, static_cast<int>(kHeight) / 2 - 33, 6);
    addText(GearPopupKit::text("globalstr1411"), 21.f, 180, 177, 10);
    addText(GearPopupKit::text("globalstr1412"), 21.f, 330, 177, 10);
    // Each total stands level with the middle row of its table: 40 * 2 - 30 = 50 and 40 * 2 - 230
    // = -150.
    addText("100%", 22.f, 330, 50, 15);
    addText("100%", 22.f, 330, -150, 15);
    for (int i = 0; i < 5; ++i) {
        addText(GearPopupKit::text("stageDropItem" + std::to_string(26 + i)), 22.f, -200, 40 * i - 30, 10);
        addText(std::to_string(kFirstRates[i]) + "%", 22.f, 180, 40 * i - 30, 10);
        // A rule 20 above its row lies halfway to the next one, as rows are 40 apart. The top row,
        // at 130, has the wide rule at 150 under the headings instead.
        if (i < 4) {
            addLine(-70, 40 * i - 10, 0.85f, 11);
        } else {
            addLine(0, 150, 1.1f, 11);
        }
    }
    for (int j = 0; j < 5; ++j) {
        addText(GearPopupKit::text("itemname" + std::to_string(131 + j)), 22.f, -200, 40 * j - 230, 10);
        addText(std::to_string(kSecondRates[j]) + "%", 22.f, 180, 40 * j - 230, 10);
        if (j < 4) {
            addLine(-70, 40 * j - 210, 0.85f, 11);
        } else {
            // This wide rule parts the tables: it lies between the second one's top row at -70 and
            // the first one's bottom row at -30.
            addLine(0, -50, 1.2f, 11);
        }
    }
    for (int dx : {110, 250}) {
        engine::Sprite* rule = engine::Sprite::create("MainScene/line.png");
        rule->setRotation(90.f);
        rule->setScale(0.8f);
        // After setScale, which sets both axes and would undo it; turned by 90 degrees, the x
        // scale is the rule's height on the screen.
        rule->setScaleX(0.6f);
        manager->addChild_LayerCenterOffset(background, rule, 12, dx, -22);
    }
    schedule(&PackGearPersentPopup::scheduleFunction);
    return true;
}

void PackGearPersentPopup::addText(const std::string& text, float size, int dx, int dy, int z) {
    engine::Label* label = engine::Label::createWithTTF(text, GearPopupKit::font(), size);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    GameManager::getInstance()->addChild_LayerCenterOffset(background, label, z, dx, dy);
}

void PackGearPersentPopup::addLine(int dx, int dy, float scale, int z) {
    engine::Sprite* line = engine::Sprite::create("MainScene/line.png");
    line->setScale(scale);
    GameManager::getInstance()->addChild_LayerCenterOffset(background, line, z, dx, dy);
}

void PackGearPersentPopup::onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!GearPopupKit::followTint(sender, type)) return;
    removeFromParent();
}

void PackGearPersentPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

void PackGearPersentPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
