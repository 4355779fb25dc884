#include "guild/GuildDollChangePopup.h"

#include "boot/BootRequests.h"
#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollPopup.h"
#include "guild/WorldWarKit.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/LayerListeners.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr int kLanguageRussian = 7;
constexpr int kDone = 1;
constexpr int kRefusedBalance = 10000;

GameManager* manager() { return GameManager::getInstance(); }

float figureScale(int i) { return i < 5 ? 0.5f : i <= 10 ? 0.4f : 0.37f; }

engine::Label* centredCaption(engine::Node* on, const char* key) {
    engine::Label* caption = WorldWarKit::label(WorldWarKit::text(key), 28.f, 1, true);
    caption->setAnchorPoint(Vec2(0.5f, 0.5f));
    caption->setPosition(Vec2(on->getContentSize().width * 0.5f, on->getContentSize().height * 0.5f));
    on->addChild(caption, 13);
    return caption;
}

}  // namespace

GuildDollChangePopup* GuildDollChangePopup::create() { return engine::createNode<GuildDollChangePopup>(); }

GuildDollChangePopup::~GuildDollChangePopup() = default;

bool GuildDollChangePopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* gm = manager();
    gm->blackSpriteCreate(this, 150);

    panel = engine::Scale9Sprite::create("Popup/gachapersentpopup.png", engine::Rect(0.f, 0.f, 859.f, 500.f),
                                         engine::Rect(70.f, 70.f, 700.f, 400.f));
    panel->setContentSize(Size(1280.f, 750.f));
    gm->addChild_WindowCenterOffset(this, panel, 1, 0, -30);

    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setPosition(Vec2(1200.f, 700.f));
    closeCover->setVisible(false);
    panel->addChild(closeCover, 100);

    engine::Label* title = WorldWarKit::label(WorldWarKit::text("globalstr2093"), 28.f, 1, true);
    gm->addChild_LayerCenterOffset(panel, title, 3, 0, 230);
    gm->setPosition_LayerTopOffset(panel, title, 0, gm->language == kLanguageRussian ? -5 : -15, 0.5f, 1.f);

    schedule(&GuildDollChangePopup::scheduleFunction);
    createDolls();
    return true;
}

void GuildDollChangePopup::createDolls() {
    for (int i = 0; i < kDolls; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        engine::Sprite* frame = engine::Sprite::create("MainScene/frame.png");
        frame->setAnchorPoint(Vec2(0.f, 0.f));
        const float width = frame->getContentSize().width;
        frame->setPosition(Vec2(40.f + static_cast<float>(column) * (width + 20.f), row == 0 ? 360.f : 40.f));
        panel->addChild(frame, 100, kFirstFrameTag + i);
        if (skeleton::SkeletonAnimation* figure = WorldWarKit::dollFigure(i + 1)) {
            figure->setAnchorPoint(Vec2(0.5f, 0.f));
            figure->setScale(figureScale(i));
            figure->setPosition(Vec2(width * 0.5f, 120.f));
            frame->addChild(figure, 12);
        }
        createMenus(i);
    }
}

void GuildDollChangePopup::createMenus(int i) {
    if (i < 0 || i >= kDolls) return;
    engine::Node* frame = panel->getChildByTag(kFirstFrameTag + i);
    if (!frame) return;
    frame->removeChildByTag(kSlotTag);
    const Vec2 slot(frame->getContentSize().width * 0.5f, 60.f);
    if (manager()->worldGuildState == i + 1) {
        engine::Sprite* mark = engine::Sprite::create("Button/suryungendbutton.png");
        mark->setAnchorPoint(Vec2(0.5f, 0.5f));
        mark->setPosition(slot);
        frame->addChild(mark, 100, kSlotTag);
        centredCaption(mark, "globalstr2095");
        return;
    }
    RQMenuItem* choose = RQMenuItem::create("Button/movebutton.png", "Button/movebutton.png",
                                            [this](engine::Ref* sender) { onClickButton(sender); });
    choose->m_bScaleEffect = true;
    choose->setTag(i);
    choose->setAnchorPoint(Vec2(0.5f, 0.5f));
    choose->setPosition(slot);
    centredCaption(choose, "globalstr1678");
    RQMenu* menu = RQMenu::create(choose, nullptr);
    menu->setPosition(Vec2(0.f, 0.f));
    frame->addChild(menu, 100, kSlotTag);
}

void GuildDollChangePopup::onClickButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    engine::log("onClickButton tag = %d", item->getTag());
    manager()->dollChoice = item->getTag() + 1;
    WorldWarKit::startRequest(this, kChangeRequest);
}

void GuildDollChangePopup::scheduleFunction(float) {
    if (!BootRequests::isDone(kChangeRequest)) return;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict != kDone) {
        WorldWarKit::message(this, verdict == kRefusedBalance ? 191 : 70);
        return;
    }
    GameManager* gm = manager();
    const int old = gm->worldGuildState;
    gm->worldGuildState = gm->dollChoice;
    createMenus(old - 1);
    createMenus(gm->dollChoice - 1);
    GuildDollPopup::refreshOn(gm->liveGuildInfoPopup);
}

bool GuildDollChangePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (WorldWarKit::inCover(closeCover, touch->getLocation())) closeCover->setVisible(true);
    return true;
}

void GuildDollChangePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    WorldWarKit::followCover(closeCover, touch->getLocation());
}

void GuildDollChangePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!WorldWarKit::releaseCover(closeCover, touch->getLocation())) return;
    sound.normalbuttonsound();
    close();
}

void GuildDollChangePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    close();
}

void GuildDollChangePopup::close() {
    WorldWarKit::dismissMessages();
    removeFromParent();
}
