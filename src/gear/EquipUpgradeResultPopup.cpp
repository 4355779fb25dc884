/*
 * Builds a scene around one frame, fills it with the upgraded item and then runs on its tick. The
 * tick drives the light's pulse, looks after the list request and, once that has been answered,
 * leaves for the equipment screen. The close button and the back key do not leave by themselves;
 * they only start the request. SaveData still holds the code from before the upgrade, so the item
 * shown is worked out by adding to it.
 */
#include "gear/EquipUpgradeResultPopup.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

}  // namespace

EquipUpgradeResultPopup* EquipUpgradeResultPopup::createScene() { return engine::createNode<EquipUpgradeResultPopup>(); }

EquipUpgradeResultPopup::~EquipUpgradeResultPopup() = default;

bool EquipUpgradeResultPopup::init() {
    if (!engine::Scene::init()) return false;
    setName("EquipUpgradeResultPopup");
    pulsePhase = 0;
    pulseScale = 1.f;
    LayerListeners::keys(this);
    sound.card0sound();
    GameManager* manager = GameManager::getInstance();
    // Laid out on the 1280-wide design, centred on wider windows.
    setPosition(engine::Vec2(static_cast<float>(manager->winWidthOffset), 0.f));

    engine::Sprite* backdrop = engine::Sprite::create("MainScene/tempbackground.png");
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    backdrop->setPosition(engine::Vec2(640.f, 0.f));
    addChild(backdrop, -1);

    engine::Sprite* plate = engine::Sprite::create("Popup/gachaname.png");
    plate->setPosition(engine::Vec2(630.f, 635.f));
    addChild(plate, 1);
    engine::Label* title = Kit::fitted(Kit::text("globalstr1649"), 34.f, 220.f);
    title->setTextColor(engine::Color4B(240, 253, 255, 255));
    title->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
    title->setPosition(engine::Vec2(470.f, 42.f));
    plate->addChild(title, 3);

    engine::Scale9Sprite* board = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                                               engine::Rect(50.f, 50.f, 550.f, 380.f));
    board->setContentSize(engine::Size(700.f, 550.f));
    // Nearly transparent on the scale of 0 to 255: the board serves to place the frame and the
    // close button.
    board->setOpacity(1);
    board->setPosition(engine::Vec2(640.f, 355.f));
    addChild(board, 1);

    engine::ui::Button* close = Kit::tintedButton("Button/closebutton.png");
    // Here the button's own picture is what shows, as no separate sprite is laid over it.
    close->setOpacity(255);
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickClosebtn(sender, type); });
    engine::Label* caption = engine::Label::createWithTTF(Kit::text("globalstr1130"), Kit::font(), 28.f);
    manager->addChild_LayerCenterOffset(close, caption, 7, 0, 0);
    manager->addChild_LayerCenterOffset(board, close, 106, 0, -300);

    frame = engine::Sprite::create("Gear/gearframe.png");
    manager->addChild_LayerCenterOffset(board, frame, 100, 0, 13);
    itemSprite = Kit::holder(frame, engine::Vec2(4.f, 170.f), 101);
    nameLabel = engine::Label::createWithTTF("", Kit::font(), 18.f);
    nameLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    nameLabel->setPosition(engine::Vec2(77.f, 18.f));
    frame->addChild(nameLabel, 110);
    starSprite = Kit::holder(frame, engine::Vec2(77.f, 52.f), 130);
    light = engine::Sprite::create("Popup/lightEffect_2.png");
    // A z-order of -1 under the frame draws the light behind it.
    manager->addChild_LayerCenterOffset(frame, light, -1, -5, 20);

    // Comes after the frame's children are created, since both branches write into them. The
    // crystal branch sets neither name nor star.
    if (GearItem::isCristal(savedata.getgardeptouchcnt())) {
        firstFunction2();
    } else {
        firstFunction();
    }
    schedule(&EquipUpgradeResultPopup::scheduleFunction);
    return true;
}

void EquipUpgradeResultPopup::firstFunction() {
    const int code = savedata.getgeartouchcnt();
    const int category = savedata.getgardeptouchcnt();
    const int star = GearItem::starOf(code);
    const int item = GearItem::itemOf(code);
    // The book entry of the gear one star higher, marked new once.
    if (star >= 1 && star < 7 && savedata.getbooknewonoff(category, star, item - 1) == 0) {
        savedata.setbooknewonoff(category, star, item - 1, 1);
        savedata.setnewredonoff(1, 1);
        savedata.setmainvaluenew(9);
    }
    // Fills nameText, which the next line fits into the label.
    whatnameFunction(category, star + 1, item);
    Kit::refit(nameLabel, nameText, 18.f, 140.f);
    itemSprite->setTexture(GearItem::imagePath(category, code + 5));
    itemSprite->setAnchorPoint(engine::Vec2(0.f, 1.f));
    starSprite->setTexture("Gear/star" + std::to_string(star + 1) + ".png");
}

void EquipUpgradeResultPopup::firstFunction2() {
    // Category 6 is kind 1. The crystal is drawn one step further and at level 0, the same way the
    // confirmation popup drew its right frame.
    const auto kind = static_cast<CRISTAL_KIND>(savedata.getgardeptouchcnt() - 5);
    CristalManager::getInstance()->setImageSprite(itemSprite, kind, savedata.getgeartouchcnt() + 1, 0, true, 0, false,
                                                  true);
    itemSprite->setAnchorPoint(engine::Vec2(0.f, 1.f));
}

void EquipUpgradeResultPopup::whatnameFunction(int category, int star, int item) {
    if (category > 5) return;
    nameText = GameManager::getInstance()->getLanguageString(GearItem::textKey(category, star, item));
}

// Shared by the close button and the back key. The scene stays up until the tick sees the request
// done, so a failed request can still be retried from here.
void EquipUpgradeResultPopup::startRefresh() { Kit::startRequest(this, kListCode); }

void EquipUpgradeResultPopup::onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!Kit::followTint(sender, event)) return;
    sound.normalbuttonsound();
    savedata.setgearbackbuttononoff(1);
    startRefresh();
}

void EquipUpgradeResultPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A back key still on hold from the previous screen is ignored, so one press cannot close two
    // screens.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    startRefresh();
}

void EquipUpgradeResultPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // The light's pulse, worked in double precision and kept as float.
    if (pulsePhase % 2 == 0) {
        pulseScale = static_cast<float>(static_cast<double>(pulseScale) - 0.003);
        if (pulseScale <= 0.93f) {
            pulseScale = 0.93f;
            ++pulsePhase;
        }
    }
    if (pulsePhase % 2 == 1) {
        pulseScale = static_cast<float>(static_cast<double>(pulseScale) + 0.003);
        if (pulseScale >= 1.f) {
            pulseScale = 1.f;
            ++pulsePhase;
        }
    }
    light->setScale(pulseScale);
    // Both run ahead of the test for the answer, so a request that failed is handled on ticks
    // where nothing is done yet.
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (!ScreenRequests::isDone(kListCode)) return;
    ServerWait::clear();
    // The values the equipment screen starts from are written before it is built: the category to
    // open on, the hold on the back key and the way back. The last is set here again because the
    // back key path does not set it.
    savedata.setfirstgeardep(savedata.getgardeptouchcnt());
    savedata.setbackbuttoncnt(3);
    savedata.setgearbackbuttononoff(1);
    GearScene::returnOverFrames();
}
