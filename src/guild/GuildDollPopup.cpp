#include "guild/GuildDollPopup.h"

#include <string>

#include "boot/BootRequests.h"
#include "boot/IdChangePopup.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/WorldWarKit.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/LayerListeners.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float W = 760.f;
constexpr float H = 620.f;
constexpr int kLanguageRussian = 7;
constexpr int kMaster = 1;
constexpr int kWorldGuildTown = 3;
constexpr int kDone = 1;
constexpr int kRefusedBalance = 10000;
constexpr int kPanelZ = 100000;
constexpr float kValueWidth = 200.f;
const Color4B kYellow(255, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

GameManager* manager() { return GameManager::getInstance(); }

float dollScale(int index) { return index < 5 ? 1.f : index <= 10 ? 0.8f : 0.77f; }

}  // namespace

GuildDollPopup* GuildDollPopup::create() { return engine::createNode<GuildDollPopup>(); }

GuildDollPopup* GuildDollPopup::openOn(engine::Node* guildPanel) {
    if (!guildPanel) return nullptr;
    GuildDollPopup* popup = create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(Vec2(0.f, 0.f));
    popup->setPosition(Vec2(0.f, 0.f));
    guildPanel->addChild(popup, kPanelZ, kTag);
    return popup;
}

void GuildDollPopup::refreshOn(engine::Node* guildPanel) {
    if (!guildPanel) return;
    if (auto* doll = dynamic_cast<GuildDollPopup*>(guildPanel->getChildByTag(kTag))) doll->refreshDoll();
}

int64_t GuildDollPopup::shownHp() {
    const GameManager* gm = manager();
    const int64_t grown = Saturate::wideMultiply(gm->dollHpIncrement, Saturate::wideSubtract(gm->dollHpLevel, 1));
    const int64_t hp = Saturate::wideAdd(gm->dollHp, grown);
    return hp < 0 ? 0 : hp;
}

int GuildDollPopup::shownValue(int base, int increment, int level) {
    return Saturate::add(base, Saturate::wideMultiply(increment, Saturate::wideSubtract(level, 1)));
}

GuildDollPopup::~GuildDollPopup() = default;

bool GuildDollPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* gm = manager();
    gm->blackSpriteCreate(this, 150);

    panel = engine::Scale9Sprite::create("Popup/gachapersentpopup.png", engine::Rect(0.f, 0.f, 859.f, 500.f),
                                         engine::Rect(70.f, 70.f, 700.f, 400.f));
    panel->setContentSize(Size(W, H));
    gm->addChild_WindowCenterOffset(this, panel, 1, 0, -30);

    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setPosition(Vec2(713.f, 577.f));
    closeCover->setVisible(false);
    panel->addChild(closeCover, 100);

    engine::Label* title = WorldWarKit::label(WorldWarKit::text("globalstr2090"), 28.f, 1, true);
    gm->addChild_LayerCenterOffset(panel, title, 3, 0, 230);
    gm->setPosition_LayerTopOffset(panel, title, 0, gm->language == kLanguageRussian ? -5 : -15, 0.5f, 1.f);

    schedule(&GuildDollPopup::scheduleFunction);
    createDoll();
    return true;
}

void GuildDollPopup::createDoll() {
    for (int tag = kFigureTag; tag <= kNameTag; ++tag) panel->removeChildByTag(tag);
    GameManager* gm = manager();
    drawnDoll = gm->worldGuildState;

    if (skeleton::SkeletonAnimation* figure = WorldWarKit::dollFigure(drawnDoll)) {
        figure->setAnchorPoint(Vec2(0.5f, 0.f));
        figure->setPosition(Vec2(W * 0.5f, 220.f));
        panel->addChild(figure, 12, kFigureTag);
        figure->setScale(dollScale(drawnDoll));
    }

    engine::Label* name = WorldWarKit::label(gm->dollName, 28.f, 1, true);
    name->setTextColor(kWhite);
    name->setAnchorPoint(Vec2(0.5f, 0.f));
    name->setPosition(Vec2(W * 0.5f, 200.f));
    panel->addChild(name, 12, kNameTag);

    struct Part {
        int tag;
        std::string text;
        bool value;
        float gap;
    };
    const Part parts[] = {
        {kHpCaptionTag, WorldWarKit::text("globalstr297"), false, 0.f},
        {kHpTag, WorldWarKit::grouped(shownHp()), true, 10.f},
        {kAttackCaptionTag, WorldWarKit::text("globalstr299"), false, 30.f},
        {kAttackTag, WorldWarKit::grouped(shownValue(gm->dollAttack, gm->dollAttackIncrement, gm->dollAttackLevel)),
         true, 10.f},
        {kDefenceCaptionTag, WorldWarKit::text("globalstr298"), false, 30.f},
        {kDefenceTag,
         WorldWarKit::grouped(shownValue(gm->dollDefence, gm->dollDefenceIncrement, gm->dollDefenceLevel)), true, 10.f},
    };
    float x = 30.f;
    for (const Part& part : parts) {
        engine::Label* label = WorldWarKit::label(part.text, part.value ? 22.f : 28.f, 1, true);
        label->setTextColor(part.value ? kWhite : kYellow);
        label->setAnchorPoint(Vec2(0.f, 0.f));
        x += part.gap;
        label->setPosition(Vec2(x, 150.f));
        panel->addChild(label, 12, part.tag);
        if (part.value) WorldWarKit::fit(label, 22.f, kValueWidth);
        x += label->getContentSize().width;
    }

    createButtons();
}

void GuildDollPopup::createButtons() {
    if (buttonsBuilt) return;
    if (savedata.getserverGuildCode() != kMaster || manager()->lobbyMode != kWorldGuildTown) return;
    buttonsBuilt = true;
    auto callback = [this](engine::Ref* sender) { onClickButton(sender); };
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    panel->addChild(menu, 100);
    const struct {
        int tag;
        const char* key;
        float side;
    } buttons[] = {{kChangeTag, "globalstr2093", -1.f}, {kRenameTag, "globalstr2094", 1.f}};
    for (const auto& button : buttons) {
        RQMenuItem* item = RQMenuItem::create("Button/allcheckbutton.png", "Button/allcheckbutton.png", callback);
        item->m_bScaleEffect = true;
        item->setTag(button.tag);
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        const Size size = item->getContentSize();
        item->setPosition(Vec2(W * 0.5f + button.side * (size.width * 0.5f + 50.f), size.height * 0.5f + 20.f));
        engine::Label* caption = WorldWarKit::label(WorldWarKit::text(button.key), 28.f, 0, false);
        caption->setAnchorPoint(Vec2(0.5f, 0.5f));
        caption->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        item->addChild(caption, 13);
        menu->addChild(item);
    }
}

void GuildDollPopup::refreshDoll() {
    if (manager()->worldGuildState == drawnDoll) {
        createDoll();
        return;
    }
    // Another doll now: its name and values come with a new read.
    WorldWarKit::startRequest(this, kDollRead);
}

void GuildDollPopup::scheduleFunction(float) {
    if (savedata.getwhatserverloading() != kDollRead) return;
    BootRequests::retryWhenAsked(this);
    BootRequests::reloadWhenGivenUp(this);
    if (!BootRequests::isDone(kDollRead)) return;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kDone) {
        createDoll();
    } else {
        WorldWarKit::message(this, verdict == kRefusedBalance ? 191 : 70);
    }
}

void GuildDollPopup::onClickButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item ? item->getTag() : -1;
    engine::log("onClickButton tag = %d", tag);
    if (tag == kChangeTag) {
        sound.normalbuttonsound();
        if (GuildDollChangePopup* change = GuildDollChangePopup::create()) {
            change->setAnchorPoint(Vec2(0.f, 0.f));
            change->setPosition(Vec2(0.f, 0.f));
            addChild(change, kPanelZ);
        }
    } else if (tag == kRenameTag) {
        sound.normalbuttonsound();
        if (IdChangePopup* rename = IdChangePopup::create()) {
            rename->setAnchorPoint(Vec2(0.f, 0.f));
            rename->setPosition(Vec2(0.f, 0.f));
            addChild(rename, WorldWarKit::kPopupZ);
        }
    }
}

bool GuildDollPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (WorldWarKit::inCover(closeCover, touch->getLocation())) closeCover->setVisible(true);
    return true;
}

void GuildDollPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    WorldWarKit::followCover(closeCover, touch->getLocation());
}

void GuildDollPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!WorldWarKit::releaseCover(closeCover, touch->getLocation())) return;
    sound.normalbuttonsound();
    close();
}

void GuildDollPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    close();
}

void GuildDollPopup::close() {
    WorldWarKit::dismissMessages();
    removeFromParent();
}
