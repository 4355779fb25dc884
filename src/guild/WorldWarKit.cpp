/*
 * Small stateless helpers for texts, labels, button covers, messages and requests. Texts and the
 * font come from GameManager, and the label helpers build on each other: closeButton() uses
 * caption(), which uses label(). The three cover functions share one hit test, so pressing and
 * releasing agree on the area. Messages and requests are passed on to ListPopupChores and
 * ScreenRequests.
 */
#include "guild/WorldWarKit.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TextFormat.h"
#include "core/ValueData.h"
#include "guild/GuildPopupKit.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenRequests.h"

namespace {

GameManager* manager() { return GameManager::getInstance(); }

}  // namespace

std::string WorldWarKit::text(const std::string& key) { return manager()->getLanguageString(key); }

std::string WorldWarKit::font() { return manager()->getLanguageString3(); }

engine::Label* WorldWarKit::label(const std::string& text, float size, int outline, bool shadow,
                                  const engine::Size& box, engine::TextHAlignment h, engine::TextVAlignment v) {
    engine::Label* made = engine::Label::createWithTTF(text, font(), size, box, h, v);
    // An outline of 0 means none. The shadow falls 2 to the right and 2 down, without blur.
    if (outline > 0) made->enableOutline(engine::Color4B(0, 0, 0, 255), outline);
    if (shadow) made->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    return made;
}

engine::Label* WorldWarKit::caption(engine::Node* button, const std::string& key, bool effects) {
    // One switch for both effects: a one-point outline and the shadow, or neither.
    engine::Label* made = label(text(key), 28.f, effects ? 1 : 0, effects);
    made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    made->setPosition(engine::Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
    button->addChild(made, 13);
    return made;
}

void WorldWarKit::closeButton(engine::Node* parent, const engine::Vec2& at,
                              const std::function<void(engine::Ref*)>& callback) {
    RQMenuItem* close = RQMenuItem::create("Button/closebutton.png", "Button/closebutton.png", callback);
    close->m_bScaleEffect = true;
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(at);
    caption(close, "globalstr1130");
    RQMenu* menu = RQMenu::create(close, nullptr);
    // With the menu at the parent's origin, the given place counts in the parent's own
    // coordinates.
    menu->setPosition(engine::Vec2(0.f, 0.f));
    parent->addChild(menu, 100);
}

void WorldWarKit::fit(engine::Label* label, float size, float width) {
    if (!label) return;
    // The text is copied first, because fitting works on the same label it was read from.
    const std::string shown = label->getString();
    LabelFit::fitToWidth(label, shown, font(), size, width);
}

std::string WorldWarKit::grouped(int64_t value) { return ListPopupChores::separated(value); }

std::string WorldWarKit::withText(const std::string& key, const std::string& value) {
    return TextFormat::fill(text(key), {value});
}

std::string WorldWarKit::withNumber(const std::string& key, int value) { return TextFormat::fill(text(key), {value}); }

skeleton::SkeletonAnimation* WorldWarKit::dollFigure(int index) {
    const std::string name = "MainScene/monster" + ValueData().getIndexMonster(index);
    skeleton::SkeletonAnimation* figure =
        skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.f);
    // The figure can be null, and is then returned as it is, so callers have to check it before
    // adding it.
    if (figure) figure->setAnimation(0, "idle", true);
    return figure;
}

// Any mark outside 1 to kLastMark becomes 1, so 0 or a negative mark still names a picture.
int WorldWarKit::shownMark(int mark) { return mark >= 1 && mark <= kLastMark ? mark : 1; }

std::string WorldWarKit::markPicture(int mark) { return GuildPopupKit::markPicture(shownMark(mark)); }

std::string WorldWarKit::rankText(int rank) {
    // kUnranked itself already counts as unranked; every lower value, 0 included, is written as a
    // number.
    return rank < kUnranked ? withNumber("globalstr170", rank) : text("globalstr684");
}

std::string WorldWarKit::serverText(int server) { return withText("globalstr1967", std::to_string(server)); }

bool WorldWarKit::inCover(engine::Node* cover, const engine::Vec2& point) {
    return manager()->containsPointWorld(cover, point, kCoverMargin);
}

void WorldWarKit::followCover(engine::Node* cover, const engine::Vec2& point) {
    // Works both ways: the cover goes out when the finger leaves and lights again when it returns.
    if (cover) cover->setVisible(inCover(cover, point));
}

bool WorldWarKit::releaseCover(engine::Node* cover, const engine::Vec2& point) {
    if (!cover) return false;
    // The cover is put out wherever the finger lifts; the result tells only whether that point was
    // on the button.
    cover->setVisible(false);
    return inCover(cover, point);
}

void WorldWarKit::dismissMessages() { ListPopupChores::resetMessage(); }

void WorldWarKit::message(engine::Node* parent, int kind) {
    // Without a parent the message is dropped silently.
    if (parent) ScreenRequests::showAlarm(parent, kind, kPopupZ);
}

void WorldWarKit::startRequest(engine::Node* owner, int code) { ScreenRequests::start(owner, code, 1); }
