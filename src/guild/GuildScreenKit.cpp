/*
 * Gives the guild screens one look and one way to ask the server, largely by passing calls on to
 * shared helpers. It keeps no state of its own: a screen calls startRequest(), then
 * followFailures() and answered() from its tick, and the request itself lives in the global wait
 * values. Texts, the default font and the portrait choice depend on the current language in
 * GameManager.
 */
#include "guild/GuildScreenKit.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "guild/GuildPopupKit.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

constexpr int kChineseFace = 28;
constexpr int kChinese = 1;

GameManager* gm() { return GameManager::getInstance(); }

}  // namespace

std::string GuildScreenKit::text(const std::string& key) { return gm()->getLanguageString(key); }

engine::Label* GuildScreenKit::label(const std::string& text, float size, const std::string& font) {
    engine::Label* made = engine::Label::createWithTTF(text, font.empty() ? gm()->getLanguageString3() : font, size);
    made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    made->enableOutline(engine::Color4B::BLACK, 1);
    made->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    return made;
}

void GuildScreenKit::shrinkToWidth(engine::Label* label, float size, float maxWidth) {
    ScreenWidgets::shrinkToWidth(label, size, maxWidth);
}

void GuildScreenKit::banner(engine::Node* parent, const std::string& text, int z) {
    if (!parent) return;
    AlarmPopup* made = AlarmPopup::create();
    if (!made) return;
    ScreenWidgets::addPopup(parent, made, z);
    made->setNameLabel(text, engine::Color3B::WHITE, 100);
}

void GuildScreenKit::message(engine::Node* parent, int kind, int z) { ScreenRequests::showAlarm(parent, kind, z); }

void GuildScreenKit::resetMessage() { ListPopupChores::resetMessage(); }

void GuildScreenKit::startRequest(engine::Node* owner, int code) { ScreenRequests::start(owner, code, 1); }

// Asking uses up the reply: the wait is cleared along with a true, so a second call for the same
// reply gives false.
bool GuildScreenKit::answered(int code) {
    if (!ScreenRequests::isDone(code)) return false;
    ServerWait::clear();
    return true;
}

void GuildScreenKit::followFailures(engine::Node* owner) {
    // A retry ends the turn, so the same call can't bring up the reload popup as well.
    if (ScreenRequests::retryWhenAsked(owner)) return;
    ScreenRequests::reloadWhenGivenUp(owner);
}

std::string GuildScreenKit::faceFile(int face) {
    const std::string number = std::to_string(face);
    if (face == kChineseFace && gm()->language == kChinese) return "Face/" + number + "_2.png";
    return "Face/" + number + ".png";
}

std::string GuildScreenKit::markFile(int mark) { return GuildPopupKit::markPicture(mark); }

engine::Rect GuildScreenKit::closeArea(const engine::Sprite* cover) {
    if (!cover) return {};
    const engine::Vec2 at = cover->getPosition();
    const engine::Size size = cover->getContentSize();
    // A 60 by 60 cover at (800, 600) gives x 710 to 950 and y 590 to 830: 90 more on each side, 10
    // below and 170 above. The position is taken as the lower left corner, so the cover needs the
    // anchor (0, 0) that closeCover() sets.
    return {at.x - 90.f, at.y - 10.f, size.width + 180.f, size.height + 180.f};
}

engine::Sprite* GuildScreenKit::closeCover(engine::Node* parent, const engine::Vec2& at, int z) {
    engine::Sprite* cover = engine::Sprite::create("ButtonCover/xcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(at);
    cover->setVisible(false);
    parent->addChild(cover, z);
    return cover;
}
