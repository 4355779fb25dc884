// The member sheet's touches, back key, the master's buttons, the challenge and the tick.
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildSheetLinks.h"
#include "lobby/PersentInformationPopup.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "pvp/SheetGearSquares.h"
#include "ui/ConformPopup.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr int kVerdictDone = 1;
constexpr int kNoBalance = 10000;
// A verdict other than these three falls through to message 70 in challengeReply.
constexpr int kClosed = 11000;
const Color3B kPressTint(130, 130, 130);
const Color3B kWhite(255, 255, 255);

GameManager* gm() { return GameManager::getInstance(); }
// Touches arrive in window coordinates while the sheet stands at this x-offset, so handlers
// subtract it before testing a position.
float offset() { return static_cast<float>(gm()->winWidthOffset); }

}  // namespace

int GuildCharInfoPopup::targetAt(float x, float y, bool edgesOut) const {
    const float s = static_cast<float>(sheetX);
    if (x >= 0.f && x <= 160.f && y >= 620.f && y <= 720.f) return BACK;
    // This area moves with the sheet: at sheetX 345 it spans x 652 to 823. The back area above is
    // fixed.
    if (x >= s + 307.f && x <= s + 478.f && y >= 0.f && y <= 71.f) return INFO;
    // The squares are made on the sheet's second frame: before, there is nothing to press.
    if (builtParts < 2) return NONE;
    const int square = SheetGearSquares::squareAt(x, y, sheetX, petFrameX, petFrameY, edgesOut);
    // Squares are numbered from 1, so square 4 becomes target 6. onTouchBegan and act undo this
    // with target - SLOT1 + 1.
    return square == 0 ? NONE : SLOT1 + square - 1;
}

// The info button is tinted together with its caption, whose normal colour is 235 grey rather than
// white. Other targets share the one pressCover, which onTouchBegan has already placed, so here it
// is only shown or hidden.
void GuildCharInfoPopup::showPress(int target, bool shown) {
    if (target == INFO) {
        infoButton->setColor(shown ? kPressTint : kWhite);
        infoButtonCaption->setColor(shown ? kPressTint : Color3B(235, 235, 235));
        return;
    }
    pressCover->setVisible(shown);
}

bool GuildCharInfoPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    const int target = targetAt(at.x - offset(), at.y, false);
    // Even a touch on nothing is answered with true; touchState stays NONE, and the later handlers
    // do nothing with it.
    if (target == NONE) return true;
    touchState = target;
    if (target == INFO) {
        showPress(INFO, true);
        return true;
    }
    SheetGearSquares::showPressCover(pressCover, target == BACK ? 0 : target - SLOT1 + 1, sheetX, petFrameX, petFrameY);
    return true;
}

void GuildCharInfoPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchState == NONE) return;
    const Vec2 at = touch->getLocation();
    // Compares with the target the touch began on, so sliding off removes the press look and
    // sliding back restores it. Sliding onto another target does not select that one.
    showPress(touchState, targetAt(at.x - offset(), at.y, touchState == SLOT6) == touchState);
}

void GuildCharInfoPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const Vec2 at = touch->getLocation();
    const int target = touchState;
    // Acts only when the finger lifts on the target it began on, which lets a player cancel by
    // sliding away.
    if (target != NONE && targetAt(at.x - offset(), at.y, false) == target) act(target);
    if (target == INFO) showPress(INFO, false);
    touchState = NONE;
}

void GuildCharInfoPopup::act(int target) {
    if (target >= SLOT1 && target <= SLOT6) {
        SheetGearSquares::open(this, target - SLOT1 + 1, gearCodes, slotPlus);
        return;
    }
    if (target == INFO) {
        sound.normalbuttonsound();
        ListPopupChores::resetMessage();
        PersentInformationPopup::openOn(this, Vec2(0.f, 0.f));
        return;
    }
    if (target == BACK) {
        sound.normalbuttonsound();
        ListPopupChores::resetMessage();
        engine::Director::getInstance()->popScene();
    }
}

void GuildCharInfoPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A non-zero count means a recent back press is still being guarded. Setting it to 3 below
    // makes further releases do nothing until it is 0 again.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    saveData.setbackbuttoncnt(3);
    engine::Director::getInstance()->popScene();
}

// ----- the master's buttons -------------------------------------------------------------------

void GuildCharInfoPopup::onClickGuildPassBtn(engine::Ref* sender, TouchType type) { masterButton(sender, type, 8); }

void GuildCharInfoPopup::onClickGuildBanBtn(engine::Ref* sender, TouchType type) { masterButton(sender, type, 9); }

// Shared by both master buttons, which differ only in the check type they pass on, 8 or 9. A
// sender that is not a Button is ignored.
void GuildCharInfoPopup::masterButton(engine::Ref* sender, TouchType type, int checkType) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    switch (type) {
        case TouchType::BEGAN: gm()->FindChildNodeSetColor(button, kPressTint); break;
        case TouchType::MOVED:
            if (!gm()->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                gm()->FindChildNodeSetColor(button, kWhite);
            }
            break;
        case TouchType::ENDED:
            sound.normalbuttonsound();
            gm()->FindChildNodeSetColor(button, kWhite);
            // The negative offset cancels the sheet's own, so the check lines up with the window:
            // a sheet at x 100 gets a child at -100.
            GuildSheetLinks::openGuildCheck(this, checkType, Vec2(-offset(), 0.f));
            break;
        case TouchType::CANCELED: gm()->FindChildNodeSetColor(button, kWhite); break;
    }
}

// ----- the challenge ----------------------------------------------------------------------------

void GuildCharInfoPopup::onClickButton(engine::Ref*) {
    sound.normalbuttonsound();
    const int guild = saveData.getserverGuildIndex();
    // The checks run in order and the first failure decides the message: no guild, then the
    // viewer's own guild as target, then no tickets left.
    if (guild < 1 || saveData.getserverGuildCode() == 0) {
        ListPopupChores::showMessage(this, 136);
        return;
    }
    if (guild == gm()->guildVsTargetGuild) {
        ListPopupChores::showMessage(this, 182);
        return;
    }
    if (gm()->guildVsTickets > 0) {
        saveData.setLoseRecodeIndex(0);
        // The tag is how challengeReply finds this confirmation again to remove it.
        ConformPopup::open(this, 6, kChallengeTag, true);
        return;
    }
    ListPopupChores::showMessage(this, 183);
}

void GuildCharInfoPopup::challengeReply() {
    // The wait is cleared before the verdict is looked at, so a refusal ends it as well.
    ServerWait::clear();
    const int verdict = saveData.getserverreturnvalue();
    // A refusal shows over the confirmation, which stays until its own buttons close it.
    if (verdict != kVerdictDone) {
        ListPopupChores::showMessage(this, verdict == kNoBalance ? 191 : verdict == kClosed ? 192 : 70);
        return;
    }
    // The confirmation may already be gone, hence the null test.
    if (engine::Node* confirmation = getChildByTag(kChallengeTag)) confirmation->removeFromParent();
    saveData.setTempVsSangdae(gm()->guildSelectIndex);
    // The loading overlay gets the member's first three gear codes, so they are stored before it
    // is added.
    saveData.setloadingwhatgear1(saveData.getrecsangdegear(0));
    saveData.setloadingwhatgear2(saveData.getrecsangdegear(1));
    saveData.setloadingwhatgear3(saveData.getrecsangdegear(2));
    // The overlay covers the window: the sheet itself stands at the x-offset.
    LoadingPopup::addOverFrames(this, Vec2(-offset(), 0.f));
}

// Building comes first in the tick, so the remaining parts are made while the cover is still dark:
// three ticks bring it from 255 only to 195.
void GuildCharInfoPopup::scheduleFunction(float) {
    if (!isBuilt()) buildNextPart();
    if (ListPopupChores::answered(kChallengeRequest)) challengeReply();
    if (saveData.getloadingcnt() == 1) {
        // Reset at once so that the fade to battle starts once and not again on the next tick.
        saveData.setloadingcnt(0);
        LoadingPopup::fadeToBattle(this, [this] { goToVsScene(); });
    }
    ListPopupChores::backGuardStep();
    ListPopupChores::retryOrGiveUp(this);
    if (coverOpacity >= 1) {
        // The cover reaches 15 after 12 ticks and 0 on the 13th. Without the clamp it would be -5,
        // which the cast to uint8_t turns into a nearly opaque 251.
        coverOpacity = std::max(0, coverOpacity - 20);
        blackCover->setOpacity(static_cast<uint8_t>(coverOpacity));
    }
}

// Runs as the callback given to fadeToBattle, not directly from the challenge reply.
void GuildCharInfoPopup::goToVsScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_GUILDVS);
}
