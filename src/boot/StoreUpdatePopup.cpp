/*
 * Builds a modal notice whose text and buttons depend on whether the servers are in maintenance.
 * The test is made once in init for the layout and again when OK is pressed for the page to open,
 * so the page follows the saved value at the moment of the press. Both button handlers pass
 * through followPress first, and a tick scheduled at the end of init counts the saved back-button
 * counter down.
 */
#include "boot/StoreUpdatePopup.h"

#include "boot/OutsidePages.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
constexpr int kMaintenance = 99999;
constexpr float kButtonRaise = 28.f;
}  // namespace

StoreUpdatePopup* StoreUpdatePopup::create() { return engine::createNode<StoreUpdatePopup>(); }

StoreUpdatePopup::StoreUpdatePopup() = default;
StoreUpdatePopup::~StoreUpdatePopup() = default;

// Static, so it cannot use the data member and reads through a temporary SaveData instead.
bool StoreUpdatePopup::isMaintenance() { return SaveData().getserverversion(0) == kMaintenance; }

bool StoreUpdatePopup::init() {
    if (!Layer::init()) return false;
    LayerListeners::keys(this);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/okpopup2.png");
    manager->addChild_WindowCenterOffset(this, panel, 99999, 0, 0);
    const engine::Size size = panel->getContentSize();

    okButton = ScreenWidgets::addPanelButton(
        panel, "Button/okbutton.png", 1, [this](engine::Ref* s, Widget::TouchEventType t) { onClickOKbtn(s, t); },
        "globalstr464", 1);
    closeButton = ScreenWidgets::addPanelButton(
        panel, "Button/closebutton.png", 2, [this](engine::Ref* s, Widget::TouchEventType t) { onClickClosebtn(s, t); },
        "globalstr463", -1);

    titleLabel = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr528"), 28.f);
    titleLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(titleLabel);
    // Anchored at its top middle, the title hangs from a point 13 below the panel's upper edge,
    // and a taller text grows downwards.
    titleLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    titleLabel->setPosition(size.width / 2.f, size.height - 13.f);
    panel->addChild(titleLabel, 3);

    if (!isMaintenance()) {
        bodyLabel = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1090"), 24.f);
    } else {
        // With close hidden, OK moves from its place in the pair to the middle of the panel.
        okButton->setPosition(size.width / 2.f, kButtonRaise);
        closeButton->setVisible(false);
        bodyLabel = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1091"), 24.f);
        engine::Label* extra = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1175"), 26.f);
        ScreenWidgets::shadow(extra);
        ScreenWidgets::shrinkToWidth(extra, 26.f, 190.f);
        extra->setPosition(318.f, 360.f);
        panel->addChild(extra, 3);
    }
    bodyLabel->setPosition(size.width / 2.f, size.height / 2.f + 20.f);
    bodyLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(bodyLabel);
    bodyLabel->setLineHeight(35.f);
    panel->addChild(bodyLabel, 3);

    schedule(&StoreUpdatePopup::scheduleFunction);
    return true;
}

void StoreUpdatePopup::onClickOKbtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    OutsidePages::open(isMaintenance() ? OutsidePages::communityPage() : OutsidePages::googlePlayPage());
}

void StoreUpdatePopup::onClickClosebtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // Must stay the last statement: leaving the parent can drop the last reference to the popup,
    // after which no member may be used.
    removeFromParent();
}

void StoreUpdatePopup::scheduleFunction(float) {
    // Falls by one a tick and stops at 0, so it never turns negative.
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}

void StoreUpdatePopup::onKeyReleased(engine::KeyCode, engine::Event*) {}
