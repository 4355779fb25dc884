/*
 * Builds a grid of framed doll figures on the panel, each frame holding either the mark of the
 * current doll or a choose button. A press stores the wanted doll in GameManager::dollChoice and
 * starts the change request; the scheduled function waits for the answer. On success it copies
 * dollChoice into worldGuildState and rebuilds just the two slots that differ, so between press
 * and answer the choice lives in GameManager and not in this popup.
 */
#include "guild/GuildDollChangePopup.h"

#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollPopup.h"
#include "guild/WorldWarKit.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenRequests.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr int kDone = 1;
constexpr int kRefusedBalance = 10000;

GameManager* manager() { return GameManager::getInstance(); }

// Takes the grid position counted from 0, not the doll number: positions 0 to 4 get 0.5, 5 to 10
// get 0.4 and 11 to 13 get 0.37.
float figureScale(int i) { return i < 5 ? 0.5f : i <= 10 ? 0.4f : 0.37f; }


}  // namespace

GuildDollChangePopup* GuildDollChangePopup::create() { return engine::createNode<GuildDollChangePopup>(); }

GuildDollChangePopup::~GuildDollChangePopup() = default;

bool GuildDollChangePopup::init() {
    if (!buildFrame(Size(1280.f, 750.f), -30, Vec2(1200.f, 700.f), "globalstr2093")) return false;
    schedule(&GuildDollChangePopup::scheduleFunction);
    createDolls();
    return true;
}

void GuildDollChangePopup::createDolls() {
    for (int i = 0; i < kDolls; ++i) {
        // Position 9 gives row 1 and column 2, the third frame of the lower row.
        const int row = i / kColumns;
        const int column = i % kColumns;
        engine::Sprite* frame = engine::Sprite::create("MainScene/frame.png");
        frame->setAnchorPoint(Vec2(0.f, 0.f));
        const float width = frame->getContentSize().width;
        frame->setPosition(Vec2(40.f + static_cast<float>(column) * (width + 20.f), row == 0 ? 360.f : 40.f));
        panel->addChild(frame, 100, kFirstFrameTag + i);
        // A doll without a figure still gets its frame and its slot below, so it can be chosen all
        // the same.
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
    // A worldGuildState of 0 reaches this as position -1 when the old mark is redrawn, and is
    // skipped here.
    if (i < 0 || i >= kDolls) return;
    engine::Node* frame = panel->getChildByTag(kFirstFrameTag + i);
    if (!frame) return;
    // Mark and menu share one tag, so a repeated call replaces what the slot held instead of
    // stacking on it.
    frame->removeChildByTag(kSlotTag);
    const Vec2 slot(frame->getContentSize().width * 0.5f, 60.f);
    if (manager()->worldGuildState == i + 1) {
        engine::Sprite* mark = engine::Sprite::create("Button/suryungendbutton.png");
        mark->setAnchorPoint(Vec2(0.5f, 0.5f));
        mark->setPosition(slot);
        frame->addChild(mark, 100, kSlotTag);
        WorldWarKit::caption(mark, "globalstr2095");
        return;
    }
    RQMenuItem* choose = RQMenuItem::create("Button/movebutton.png", "Button/movebutton.png",
                                            [this](engine::Ref* sender) { onClickButton(sender); });
    choose->m_bScaleEffect = true;
    // The tag is the grid position; onClickButton adds 1 to get the doll number.
    choose->setTag(i);
    choose->setAnchorPoint(Vec2(0.5f, 0.5f));
    choose->setPosition(slot);
    WorldWarKit::caption(choose, "globalstr1678");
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
    if (!ScreenRequests::isDone(kChangeRequest)) return;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    // On a refusal worldGuildState is left as it was, so the mark stays on the old doll.
    if (verdict != kDone) {
        WorldWarKit::message(this, verdict == kRefusedBalance ? 191 : 70);
        return;
    }
    GameManager* gm = manager();
    // Kept before it is overwritten, because its slot needs a button again. Going from doll 3 to
    // doll 8 rebuilds position 2 with a button and position 7 with the mark.
    const int old = gm->worldGuildState;
    gm->worldGuildState = gm->dollChoice;
    createMenus(old - 1);
    createMenus(gm->dollChoice - 1);
    // Has to follow the assignment above: the doll panel compares worldGuildState with the doll it
    // drew to decide whether it must read again.
    GuildDollPopup::refreshOn(gm->liveGuildInfoPopup);
}
