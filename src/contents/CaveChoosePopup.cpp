/*
 * Builds the cave selector popup and turns a touch on an open tile into the entry confirmation.
 * init reads the progress and the widget offset once, makes the panel and its close button, then
 * has caveSelecterCreate lay the tiles, which depend on all three. Both touch callbacks pass
 * through followPress, which handles the tint and lets them act only on the end of a touch. A
 * chosen tile's tag travels as the cave number into the saved values, where the confirmation and
 * later the result scene find it. The close button and the back key both end by removing the popup
 * from its parent.
 */
#include "contents/CaveChoosePopup.h"

#include "battle/ResultCardRules.h"
#include "contents/CaveOkPopup.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/BackKeyGuard.h"

namespace {

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kLight(235, 235, 235);
// Out of 255, so a shifted widget is practically unseen while its face picture is drawn elsewhere.
constexpr int kShiftedOpacity = 1;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// One picture serves both states: the press zoom is off, and the pressed renderer is darkened
// instead.
engine::ui::Button* makeButton(const char* picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressTint);
    return button;
}

// A shadowed label of a key made smaller, a point at a time, while wider than 200.
engine::Label* caveText(const std::string& key, float size) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size);
    ResultCardRules::fitLabel(label, textOf(key), font(), size, 200.f);
    label->setColor(kLight);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    return label;
}

}  // namespace

CaveChoosePopup::~CaveChoosePopup() = default;

bool CaveChoosePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("CaveChoosePopup");
    GameManager* manager = GameManager::getInstance();
    // Read once here, so the tiles keep the lock state of the moment the popup was built.
    progress = savedata.getnowstage();
    // Must be set before the first faceOf call and before the tiles are laid, since both place
    // things by it.
    widgetShift = manager->liveMainScene ? 0 : manager->winWidthOffset;

    LayerListeners::keys(this);
    manager->blackSpriteCreate(this, 150);

    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setPreferredSize(engine::Size(900.f, 650.f));
    manager->addChild_WindowCenterOffset(this, panel, 1, 0, -5);
    // Taken after the preferred size is set, so the height is 650: the close button then lies 325
    // - 15 = 310 above the middle and the title 325 - 33 = 292.
    const engine::Size size = panel->getContentSize();

    engine::ui::Button* close = makeButton("Button/xBtn2.png");
    close->setName("closeButton");
    close->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onClickClosebtn(sender, type); });
    manager->addChild_LayerRightOffset(panel, close, 106, 15 + widgetShift, static_cast<int>(size.height / 2.f) - 15,
                                       1.f, 0.5f);
    faceOf(close, "Button/xBtn2.png");

    engine::Label* title = engine::Label::createWithTTF(textOf("globalstr454"), font(), 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    manager->addChild_LayerCenterOffset(panel, title, 6, 0, static_cast<int>(size.height / 2.f) - 33);

    for (int n = 1; n <= CaveRules::kCaves; ++n) caveSelecterCreate(n);
    schedule(&CaveChoosePopup::scheduleFunction);
    return true;
}

// Callers hang their pictures and labels on the returned node, so the same code works shifted or
// not. The widget passed in has to be a Button, because the cast below is unchecked.
engine::Node* CaveChoosePopup::faceOf(engine::ui::Widget* widget, const char* picture) {
    if (widgetShift == 0) return widget;
    auto* button = static_cast<engine::ui::Button*>(widget);
    // The widget itself all but vanishes; its face, a plain picture, stands in its place.
    for (engine::Node* renderer : {static_cast<engine::Node*>(button->getRendererNormal()),
                                   static_cast<engine::Node*>(button->getRendererClicked()),
                                   static_cast<engine::Node*>(button->getRendererDisabled())})
        if (renderer) renderer->setOpacity(kShiftedOpacity);
    // The opacity above went on the renderers and not on the widget, so this child keeps its full
    // strength. With an offset of 100, tile 1 lies at 118 in the panel and its face at 118 - 100 =
    // 18.
    engine::Sprite* face = engine::Sprite::create(picture);
    face->setAnchorPoint(at(0.f, 0.f));
    face->setPosition(at(static_cast<float>(-widgetShift), 0.f));
    widget->addChild(face, 12);
    return face;
}

// Caves 1 to 4 form the upper row and the rest the lower one, 218 apart. Cave 1 gives 218 - 200 =
// 18 and cave 5 gives 1090 - 1072 = 18, so both rows start at the same left edge.
void CaveChoosePopup::caveSelecterCreate(int n) {
    GameManager* manager = GameManager::getInstance();
    const bool upper = n <= 4;
    const int x = upper ? 218 * n - 200 : 218 * n - 1072;
    const int dy = upper ? 117 : -166;

    engine::ui::Button* tile = makeButton("Popup/boxIcon.png");
    // The tag is the cave number that onClickSelectCaveBtn reads back.
    tile->setTag(n);
    // Closed by default; only the progress test at the end opens the tile.
    tile->setEnabled(false);
    tile->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onClickSelectCaveBtn(sender, type); });
    manager->addChild_LayerLeftOffset(panel, tile, 5, x + widgetShift, dy, 0.f, 0.5f);
    engine::Node* face = faceOf(tile, "Popup/boxIcon.png");

    engine::Sprite* picture = engine::Sprite::create("Popup/monster/" + std::to_string(n) + "-6.png");
    picture->setScale(0.9f);
    manager->addChild_LayerCenterOffset(face, picture, 1, 0, 12);
    manager->addChild_LayerCenterOffset(face, caveText("caveText" + std::to_string(n), 21.f), 10, 0, -104);

    engine::Sprite* lock = engine::Sprite::create("ButtonCover/cavebongin1.png");
    // The cover is a plain sprite on the panel, so it takes x without the widget offset and lands
    // on the visible face. Its z of 20 puts it above the tile's 5.
    manager->addChild_LayerLeftOffset(panel, lock, 20, x, dy, 0.f, 0.5f);
    engine::Label* lockText = caveText("caveLock" + std::to_string(n), 22.f);
    const int language = manager->language;
    lockText->setLineSpacing(language == 20 || language == 1 ? -3.f : 5.f);
    manager->addChild_LayerCenterOffset(lock, lockText, 21, 0, -45);

    // Strictly greater: for cave 3 a progress of 30 leaves the tile locked and 31 opens it.
    if (progress > 10 * n) {
        tile->setEnabled(true);
        lock->setVisible(false);
    }
}

// Only ENDED returns true. Leaving the widget while pressing clears the tint, and moving back in
// does not restore it until the next press.
bool CaveChoosePopup::followPress(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    GameManager* manager = GameManager::getInstance();
    switch (type) {
        case TouchEventType::BEGAN: manager->FindChildNodeSetColor(button, kPressTint); return false;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0))
                manager->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return false;
        case TouchEventType::ENDED:
            sound.normalbuttonsound();
            manager->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return true;
        default: return false;
    }
}

void CaveChoosePopup::onClickClosebtn(engine::Ref* sender, TouchEventType type) {
    // The removal may destroy this popup, so it is the last thing done and no member is touched
    // after it.
    if (followPress(sender, type)) removeFromParent();
}

void CaveChoosePopup::onClickSelectCaveBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    // followPress has returned true only for a sender that is a widget, which is why this cast
    // needs no check.
    openConfirmation(static_cast<engine::Node*>(sender)->getTag());
}

void CaveChoosePopup::openConfirmation(int cave) {
    // Stored before the confirmation is created, so the value is in place while that popup builds
    // itself. CaveEndScene reads the same value as its cave.
    savedata.setrealtempvalue7(cave);
    if (CaveOkPopup* confirmation = CaveOkPopup::create()) {
        confirmation->setAnchorPoint(at(0.f, 0.f));
        confirmation->setPosition(at(0.f, 0.f));
        addChild(confirmation, 99999);
    }
}

void CaveChoosePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A count other than 0 means a back press was handled a moment ago, so this one is ignored.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Raised before the removal, so that a handler testing this count, as the one here does, does
    // not take the same press again.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void CaveChoosePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
