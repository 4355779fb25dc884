/*
 * Helpers that guild popups share to build their nodes, follow touches on the close corner and run
 * server requests. They keep no state of their own: they work on the nodes passed in, on the
 * GameManager singleton and on values kept through SaveData. A popup calls panel() first, because
 * closeCover() needs that panel as its parent. After startRequest(), the owner's tick has to ask
 * answered() and retryOrGiveUp(), since nothing here calls back with a reply.
 */
#include "guild/GuildEconomyKit.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "ui/AlarmPopup.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenRequests.h"

namespace {
// The growth of the whole box, so 180 gives 90 on each side.
constexpr int kCoverGrowth = 180;

// Puts the child's lower left corner on the parent's, so a full-window popup covers a full-window
// parent.
void place(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(0.f, 0.f);
    parent->addChild(child, z);
}
}  // namespace

const engine::Color3B GuildEconomyKit::kWhite(255, 255, 255);

std::string GuildEconomyKit::text(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string GuildEconomyKit::font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Label* GuildEconomyKit::label(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font(), size);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    return label;
}

std::string GuildEconomyKit::separated(int64_t value) { return ListPopupChores::separated(value); }

engine::Scale9Sprite* GuildEconomyKit::panel(engine::Node* popup, const engine::Size& size, int dy) {
    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(popup, 150);
    // The middle 700 x 400 of the 859 x 500 picture stretches; the margins beside it (70 and 89
    // across, 70 and 30 down) keep their size.
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("Popup/gachapersentpopup.png",
                                                               engine::Rect(0.f, 0.f, 859.f, 500.f),
                                                               engine::Rect(70.f, 70.f, 700.f, 400.f));
    panel->setPreferredSize(size);
    panel->setName("panel");
    manager->addChild_WindowCenterOffset(popup, panel, 1, 0, dy);
    return panel;
}

engine::Sprite* GuildEconomyKit::closeCover(engine::Node* panel, const engine::Vec2& at) {
    engine::Sprite* cover = engine::Sprite::create("ButtonCover/xcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(at);
    cover->setVisible(false);
    cover->setName("closeCover");
    panel->addChild(cover, 100);
    return cover;
}

// A null cover or touch counts as not on it, so the touch phases below can run before the cover is
// made.
bool GuildEconomyKit::onCover(engine::Sprite* cover, engine::Touch* touch) {
    return cover && touch && GameManager::getInstance()->containsPointWorld(cover, touch->getLocation(), kCoverGrowth);
}

void GuildEconomyKit::clearBanner() { ListPopupChores::resetMessage(); }

void GuildEconomyKit::coverBegan(engine::Sprite* cover, engine::Touch* touch) {
    if (onCover(cover, touch)) cover->setVisible(true);
}

void GuildEconomyKit::coverMoved(engine::Sprite* cover, engine::Touch* touch) {
    if (cover) cover->setVisible(onCover(cover, touch));
}

// Only the release point decides; where the press began is not looked at.
bool GuildEconomyKit::coverEnded(engine::Sprite* cover, engine::Touch* touch) {
    if (!onCover(cover, touch)) return false;
    cover->setVisible(false);
    return true;
}

// The counter set here refuses further back keys until countDownBackKey() has run three times (3,
// 2, 1, 0).
bool GuildEconomyKit::takeBackKey(int key) {
    SaveData data;
    if (key != static_cast<int>(engine::KeyCode::KEY_BACK) || data.getbackbuttoncnt() != 0) return false;
    data.setbackbuttoncnt(3);
    return true;
}

bool GuildEconomyKit::worldGuildTown() { return GameManager::getInstance()->lobbyMode == 3; }

// With no parent or no popup nothing is asked, and onYes is not called.
void GuildEconomyKit::confirm(engine::Node* parent, int z, const std::string& title, const std::string& body,
                              const std::function<void(bool)>& onYes) {
    if (!parent) return;
    CheckPopup* check = CheckPopup::create();
    if (!check) return;
    place(parent, check, z);
    check->conformPopup(title, body, onYes, false, "globalstr464", "globalstr463", nullptr);
}

void GuildEconomyKit::banner(engine::Node* parent, const std::string& text, int z) {
    if (!parent) return;
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    place(parent, banner, z);
    banner->setNameLabel(text, kWhite, 100);
}

void GuildEconomyKit::alarm(engine::Node* parent, int kind, int z) {
    if (parent) ScreenRequests::showAlarm(parent, kind, z);
}

void GuildEconomyKit::startRequest(engine::Node* owner, int code) { ScreenRequests::start(owner, code, 1); }

void GuildEconomyKit::addRunner(engine::Node* owner) { ScreenRequests::addRunner(owner); }

bool GuildEconomyKit::answered(int code) { return ScreenRequests::isDone(code); }

// Both steps run on each call, but the answer is the second one's alone: a retry that was started
// is not reported.
bool GuildEconomyKit::retryOrGiveUp(engine::Node* owner) {
    ScreenRequests::retryWhenAsked(owner);
    return ScreenRequests::reloadWhenGivenUp(owner);
}

// Stops at 0, because takeBackKey() accepts exactly 0 and a negative count would keep refusing the
// key.
void GuildEconomyKit::countDownBackKey() {
    SaveData data;
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}
