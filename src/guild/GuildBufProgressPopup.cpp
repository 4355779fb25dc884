/*
 * Draws one buff's progress a single time, from the guild's donation in the saved data. init turns
 * the tag in `GameManager::guildReplyValue` into an index, then loads the buff list and makes the
 * panel; buildBar needs all three and so comes after them. Later calls leave the bar and its
 * labels as they are. The close button, the close cover and the back key all end in closePopup.
 */
#include "guild/GuildBufProgressPopup.h"

#include <algorithm>
#include <cstdio>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "guild/GuildEconomyKit.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildEconomyKit;

const engine::Color3B kGrey(130, 130, 130);
// The least room between two percentages on one line, in the bar's points.
constexpr float kPercentGap = 4.f;

GameManager* gm() { return GameManager::getInstance(); }

const char* nameKeyOf(int index) {
    switch (index) {
        case 0: return "globalstr299";
        case 1: return "globalstr298";
        case 2: return "globalstr297";
        default: return "";
    }
}

std::string percentText(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", value);
    return text;
}

}  // namespace

GuildBufProgressPopup::~GuildBufProgressPopup() = default;

bool GuildBufProgressPopup::init() {
    if (!engine::Layer::init()) return false;
    // Tags 101, 102 and 103 become 0, 1 and 2. A value under 101 ends creation here, before any
    // listener is attached; an index past the list is let through, and buildBar then leaves the
    // bar empty.
    bufIndex = gm()->guildReplyValue - kFirstIconTag;
    if (bufIndex < 0) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    bufList = GuildBufPopup::readBufList();

    GameManager* manager = gm();
    background = Kit::panel(this, engine::Size(900.f, 400.f), 0);
    const std::string name = *nameKeyOf(bufIndex) ? Kit::text(nameKeyOf(bufIndex)) : std::string();
    engine::Label* title = Kit::label(name + " " + Kit::text("globalstr805"), 28.f);
    title->setName("title");
    manager->addChild_LayerCenterOffset(background, title, 103, 0, 170);
    closeCover = Kit::closeCover(background, engine::Vec2(880.f, 420.f));

    engine::ui::Button* ok = ScreenWidgets::makeButton("Button/okbutton.png", 0,
                                                     [this](engine::Ref* s, TouchEventType t) { onClickCloseBtn(s, t); });
    ok->setName("okButton");
    manager->addChild_LayerCenterOffset(background, ok, 103, 0, -130);
    manager->addChild_LayerCenterOffset(ok, Kit::label(Kit::text("globalstr464"), 28.f), 1, 0, 0);

    buildBar();
    schedule(&GuildBufProgressPopup::scheduleFunction);
    return true;
}

// Without the shown buff, without levels or with a last threshold of 0 the bar stays empty and
// every value reads 0: nothing is read outside the list and nothing is divided by zero.
void GuildBufProgressPopup::buildBar() {
    GameManager* manager = gm();
    engine::Sprite* frame = engine::Sprite::create("Ingame/hpbarframe.png");
    frame->setFlippedX(true);
    frame->setScale(1.3f);
    frame->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    frame->setPosition(70.f, background->getContentSize().height / 2.f + 10.f);
    frame->setName("barFrame");
    background->addChild(frame, 11);

    barFill = engine::Sprite::create("Ingame/hpbar.png");
    barFill->setName("barFill");
    // Measured before setTextureRect cuts the picture further down: markers and percentages need
    // the width of the full bar, not of the filled part.
    const engine::Size full = barFill->getContentSize();
    fillWidth = static_cast<int>(full.width);
    frame->addChild(barFill, 12);

    const std::vector<sBufInfoStruct>* levels =
        bufIndex < static_cast<int>(bufList.size()) ? &bufList[bufIndex].info : nullptr;
    const float donated = static_cast<float>(savedata.getMyGuildDonationValue(bufIndex));
    // The last level stands for the full bar, so the thresholds must rise through the list for the
    // markers to stay on it.
    const float top = levels && !levels->empty() ? static_cast<float>(levels->back().needGold) : 0.f;
    const bool drawable = top > 0.f;

    if (drawable) {
        // The right edge of the last percentage on each of the two lines under the bar.
        float lineEnds[2] = {-1e9f, -1e9f};
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const sBufInfoStruct& level = (*levels)[i];
            // A threshold of 500 under a last one of 2000, on a fill 400 wide, stands at 100.
            const float x = static_cast<float>(level.needGold) / top * static_cast<float>(fillWidth);
            engine::Sprite* marker = engine::Sprite::create("MainScene/shotLine.png");
            marker->setRotation(90.f);
            marker->setScaleX(0.22f);
            marker->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            marker->setPosition(static_cast<float>(static_cast<int>(x)), full.height / 2.f + 90.f);
            barFill->addChild(marker, 30);
            levelMarkers.push_back(marker);

            // The step's value times its number, not a running sum: a stat of 5 on the third level
            // (i = 2) shows 15%. The product is taken in 64 bits and clamped before it is narrowed
            // to int.
            const int64_t shown = static_cast<int64_t>(level.stat) * static_cast<int64_t>(i + 1);
            engine::Label* label = Kit::label(percentText(static_cast<int>(std::clamp<int64_t>(shown, -2147483647 - 1, 2147483647))), 20.f);
            label->setColor(donated >= static_cast<float>(level.needGold) ? Kit::kWhite : kGrey);
            label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            const int halfWidth = static_cast<int>(label->getContentSize().width) / 2;
            // Centres the label on its marker: at x = 100 a label 41 wide has a half width of 20
            // and starts at 80.
            const float left = static_cast<float>(static_cast<int>(x - static_cast<float>(halfWidth)));
            // Steps nearer than a percentage is wide: the one that would run into the one before
            // stands a line lower.
            const int line = left < lineEnds[0] + kPercentGap ? 1 : 0;
            // Only the line used moves its end. If the first line ends at 120, a label starting at
            // 122 is within kPercentGap and goes to the second; the next label is still measured
            // against 120.
            lineEnds[line] = left + label->getContentSize().width;
            label->setPosition(left, full.height / 2.f - 40.f - static_cast<float>(line) * label->getContentSize().height);
            barFill->addChild(label, 32);
            levelLabels.push_back(label);
        }
    }
    const float fraction = drawable ? std::min(donated / top, 1.f) : 0.f;
    // Cutting the picture instead of scaling it leaves the markers and labels, which are its
    // children, at their size: 500 of 2000 shows a quarter. The cap of 1 keeps a larger donation
    // from reaching past the picture.
    barFill->setTextureRect(engine::Rect(0.f, 0.f, fraction * static_cast<float>(fillWidth), kFillHeight));
    barFill->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    barFill->setPosition(16.f, 26.f);

    // Stays 0 once the donation meets each threshold. With thresholds 500, 1200 and 2000 and a
    // donation of 700, the walk stops at 1200 and 500 is still needed.
    int stillNeeded = 0;
    if (drawable) {
        for (const sBufInfoStruct& level : *levels) {
            if (donated < static_cast<float>(level.needGold)) {
                stillNeeded = static_cast<int>(static_cast<float>(level.needGold) - donated);
                break;
            }
        }
    }
    needed = Kit::label(TextFormat::fill("%s : %s", {Kit::text("globalstr1537"), Kit::separated(stillNeeded)}), 26.f);
    needed->setName("neededLine");
    manager->addChild_LayerCenterOffset(background, needed, 3, 0, 90);
}

void GuildBufProgressPopup::scheduleFunction(float) {
    Kit::countDownBackKey();
    Kit::retryOrGiveUp(this);
}

void GuildBufProgressPopup::onClickCloseBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    closePopup();
}

// removeFromParent comes last: it can drop the last reference to the popup, so no member may be
// touched after it.
void GuildBufProgressPopup::closePopup() {
    sound.normalbuttonsound();
    Kit::clearBanner();
    removeFromParent();
}

// Claims each touch, so that the moved and ended calls follow; the ended one decides whether the
// popup closes.
bool GuildBufProgressPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Kit::coverBegan(closeCover, touch);
    return true;
}

void GuildBufProgressPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { Kit::coverMoved(closeCover, touch); }

void GuildBufProgressPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (Kit::coverEnded(closeCover, touch)) closePopup();
}

void GuildBufProgressPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (Kit::takeBackKey(static_cast<int>(key))) closePopup();
}
