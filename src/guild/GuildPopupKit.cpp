/*
 * Gives the guild popups their shared banners, labels and mark pictures. The label helpers hand
 * back the label they were given, so calls can be nested around its creation. Banners go through
 * ScreenRequests or ScreenWidgets, and the badge helpers build small node trees that belong to the
 * parent passed in.
 */
#include "guild/GuildPopupKit.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "pvp/ListPopupChores.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {
constexpr int kRefusedVerdict = 10000;
constexpr int kRefusedNowKind = 191;
constexpr int kFailedKind = 70;
constexpr int kTextFrames = 100;
}  // namespace

void GuildPopupKit::showAlarm(engine::Node* parent, int kind, int z) {
    if (parent) ScreenRequests::showAlarm(parent, kind, z);
}

// Without a parent or a banner nothing is shown, and the caller is not told.
void GuildPopupKit::showText(engine::Node* parent, const std::string& text, int z) {
    if (!parent) return;
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    banner->setNameLabel(text, engine::Color3B(255, 255, 255), kTextFrames);
    ScreenWidgets::addPopup(parent, banner, z);
}

void GuildPopupKit::resetHandoff() { ListPopupChores::resetMessage(); }

int GuildPopupKit::refusalKind(int verdict) { return verdict == kRefusedVerdict ? kRefusedNowKind : kFailedKind; }

std::string GuildPopupKit::text(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

engine::Label* GuildPopupKit::label(const std::string& text, float size, const std::string& font) {
    // An empty font name stands for the language's font, which is looked up on each call, so a
    // label made after a language change gets the new one.
    return engine::Label::createWithTTF(text, font.empty() ? GameManager::getInstance()->getLanguageString3() : font,
                                        size);
}

engine::Label* GuildPopupKit::outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    return shadowed(label);
}

engine::Label* GuildPopupKit::shadowed(engine::Label* label) {
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    return label;
}

void GuildPopupKit::shrinkToWidth(engine::Label* label, float size, float width) {
    ScreenWidgets::shrinkToWidth(label, size, width);
}

std::string GuildPopupKit::markPicture(int mark) { return "GuildScene/mark/mark" + std::to_string(mark) + ".png"; }

// The parent must not be null. The label is returned so that the caller can change the level
// later; it belongs to the badge and goes with it.
engine::Label* GuildPopupKit::levelBadge(engine::Node* parent, const engine::Vec2& at, int z, int level) {
    engine::Sprite* badge = engine::Sprite::create("MainScene/lvframe.png");
    badge->setAnchorPoint(engine::Vec2(0.f, 0.f));
    badge->setPosition(at);
    parent->addChild(badge, z);
    engine::Label* text = label(std::to_string(level), 24.f, "fonts/nanum.otf");
    text->setColor(engine::Color3B(255, 60, 0));
    text->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    text->setPosition(engine::Vec2(24.f, 24.f));
    badge->addChild(text, 25);
    return text;
}

void GuildPopupKit::markWithLevel(engine::Node* row, int mark, const engine::Vec2& at, int level) {
    engine::Sprite* picture = engine::Sprite::create(markPicture(mark));
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setPosition(at);
    row->addChild(picture, 1);
    // The badge is a child of the picture, not of the row. Its position (43, -10) and z 3
    // therefore count within the picture, and it follows when the mark moves.
    levelBadge(picture, engine::Vec2(43.f, -10.f), 3, level);
}
