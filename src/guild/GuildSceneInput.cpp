// The hub's input: one tracked finger on the street, the top-bar buttons, the back key, what
// each building asks of the server, and the ways out of the hub.
#include "battle/BATTLE_TYPE.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "guild/GuildButtons.h"
#include "guild/GuildMembership.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"
#include "net/ServerLoadingPopup.h"
#include "ui/ScreenRequests.h"

namespace {

// How far a finger may stray on either axis and still count as a press. The test in onTouchMoved
// is strict, so 29 units is a press and 30 is already a drag.
constexpr float kSlop = 30.f;
const engine::Color3B kLevelColour(255, 60, 0);

}  // namespace

// ----- the street --------------------------------------------------------------------------------

engine::Vec2 GuildScene::contentPoint(const engine::Vec2& windowPoint) const {
    // Only x is corrected, since the street scrolls sideways. With the inner container at x =
    // -400, a touch at window x 300 lands on street x 700.
    return engine::Vec2(windowPoint.x - townScroll->getInnerContainerPosition().x, windowPoint.y);
}

// Expects a point already passed through contentPoint; a raw window point would match only while
// the street is unscrolled.
bool GuildScene::hits(engine::Node* hall, const engine::Vec2& point) const {
    engine::Rect box = hall->getBoundingBox();
    if (hall == markHall) {
        // The rank hall reacts only well inside its picture. The box and the point are both
        // street coordinates, so the hall answers where it is drawn at every scroll offset.
        box = engine::Rect(box.origin.x + 75.f, box.origin.y + 175.f, box.size.width - 150.f, box.size.height - 350.f);
    }
    return box.containsPoint(point);
}

// Fills out with the buildings that exist and returns how many. The caller's array needs 13 slots,
// for seven World buildings and six guild ones. Null pointers are skipped, but hidden buildings
// are listed, so visibility is left to the caller. The order matters to onTouchBegan, where a
// later entry wins over an earlier one.
int GuildScene::pressOrder(engine::Node* out[13]) const {
    int count = 0;
    if (GameManager::getInstance()->lobbyMode == 1) {
        for (engine::Node* hall : {worldTower, worldGate, arenaHall, templeHall, raidGate, worldGuildGate, hellHall}) {
            if (hall) out[count++] = hall;
        }
    }
    for (engine::Node* hall : {markHall, infoHall, towerHall, shopHall, vsHall, vsRankHall}) {
        if (hall) out[count++] = hall;
    }
    return count;
}

// The remaining plates are finished before anything is tinted, so a touch during the first frames
// meets complete buildings.
bool GuildScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    finishBuild();
    // -1 means no finger is tracked. A second finger is accepted here, but its id does not match
    // touchId, so the other handlers ignore it and the first press goes on undisturbed.
    if (touchId != -1) return true;
    touchId = touch->getId();
    touchStart = touch->getLocation();
    const engine::Vec2 point = contentPoint(touchStart);
    engine::Node* order[13] = {};
    const int count = pressOrder(order);
    for (int i = 0; i < count; ++i) {
        engine::Node* hall = order[i];
        // The World town keeps some guild buildings hidden on its street and pressOrder still
        // lists them; without the visibility test they would take presses.
        if (!hall->isVisible() || !hits(hall, point)) continue;
        GuildButtons::tintGrey(hall);
        // There is no break: where two boxes overlap, the later building in pressOrder leaves its
        // tag here and is the one the release looks for.
        pressedTag = hall->getTag();
    }
    return true;
}

void GuildScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != touchId) return;
    const engine::Vec2 at = touch->getLocation();
    const float dx = touchStart.x - at.x;
    const float dy = touchStart.y - at.y;
    // Distance is measured from where the finger went down, not from its last position. From (500,
    // 300), a move to (529, 329) is still a press, while (530, 300) is a drag.
    const bool moved = !(dx > -kSlop && dx < kSlop && dy > -kSlop && dy < kSlop);
    // A drag drops the press for good: bringing the finger back to its starting point does not
    // restore the tag.
    if (moved) pressedTag = -1;
    const engine::Vec2 point = contentPoint(at);
    engine::Node* order[13] = {};
    const int count = pressOrder(order);
    for (int i = 0; i < count; ++i) {
        // Within the slop, a finger that slips off a building only loses the grey tint. The tag
        // stays, so sliding back and releasing inside still fires.
        if (moved || !hits(order[i], point)) GuildButtons::tintWhite(order[i]);
    }
}

void GuildScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != touchId) return;
    // The finger is let go before anything fires, so the next press is accepted whatever the
    // building's action starts.
    touchId = -1;
    const engine::Vec2 point = contentPoint(touch->getLocation());
    engine::Node* order[13] = {};
    const int count = pressOrder(order);
    for (int i = 0; i < count; ++i) {
        engine::Node* hall = order[i];
        // A release needs both the tag from the press and a point still inside the building,
        // measured with the scroll offset as it is now.
        if (hall->getTag() != pressedTag || !hits(hall, point)) continue;
        GuildButtons::tintWhite(hall);
        sound.normalbuttonsound();
        fire(hall);
    }
}

// A touch the system takes away ends the tracked touch: nothing fires, the next press is taken.
void GuildScene::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != touchId) return;
    touchId = -1;
    pressedTag = -1;
    engine::Node* order[13] = {};
    const int count = pressOrder(order);
    for (int i = 0; i < count; ++i) GuildButtons::tintWhite(order[i]);
}

// The gate to pass before starting a request. The running request's number is held in one saved
// value, 0 when idle, so a second request would overwrite the first one's wait. While 160 is
// stored, for instance, a press on another building is only logged.
bool GuildScene::startsNothing() const {
    if (fadingOut) {
        engine::log("!!!! GuildScene: fading out, nothing else is started");
        return true;
    }
    const int running = savedata.getwhatserverloading();
    if (running == 0) return false;
    engine::log("!!!! GuildScene: request %d still running, nothing else is started", running);
    return true;
}

// Turns a released building into its action. The gate is checked once here, because the button
// methods and show methods below do not check it themselves; questShortcut, which calls two of
// them directly, makes the same check first.
void GuildScene::fire(engine::Node* hall) {
    if (startsNothing()) return;
    GameManager* manager = GameManager::getInstance();
    switch (hall->getTag()) {
        case kWorldTowerTag: showTop(); return;
        case kWorldGateTag:
            sound.normalbuttonsound();
            manager->guildPendingAction = 0;
            manager->lobbyMode = 0;
            GuildSceneOpeners::replaceWithMainScene(true);
            return;
        case kArenaHallTag: showVs(); return;
        case kTempleHallTag: showPure(); return;
        case kRaidGateTag: showRaid(); return;
        case kWorldGuildGateTag: goToWorldGuildScene(); return;
        case kMarkHallTag: onGuildRankBtn(); return;
        case kInfoHallTag: onGuildInfoBtn(); return;
        case kTowerHallTag: onGuildDefTopBtn(); return;
        case kShopHallTag: onGuildShopBtn(); return;
        case kVsHallTag:
            // Membership is tested before any state changes, so a player without a guild gets the
            // alarm and no mode or request number is left behind.
            if (!GuildMembership::stored().inGuild()) return alarm(136);
            manager->guildVsMode = 1;
            if (manager->lobbyMode == 3) {
                worldMatchDone = 0;
                // The world-guild town does not go through send: it stores request 160 and its
                // counters itself, then puts up the spinner that works from them. The values have
                // to be in place before the spinner is created.
                savedata.setwhatserverloading(160);
                savedata.setfullloadingcnt(1);
                savedata.setnowloadingcnt(0);
                addAtOrigin(ServerLoadingPopup::create(), 100000);
            } else {
                savedata.setwhatrankcnt(3);
                send(137);
            }
            return;
        case kVsRankHallTag:
            if (!GuildMembership::stored().inGuild()) return alarm(136);
            send(manager->lobbyMode == 3 ? 165 : 125);
            return;
        default:
            // This hall is recognised by its pointer rather than by a tag. Any other unknown tag
            // does nothing.
            if (hall == hellHall) showHell();
            return;
    }
}

// ----- the building actions ------------------------------------------------------------------

void GuildScene::onGuildRankBtn() {
    // Request 90 is shared by several buttons, and guildPendingAction records which one asked:
    // 3001 here, 3000, 3002, 3003 and 3010 below, 0 for the back button. It must be set before the
    // send, and a new button needs a number of its own.
    GameManager::getInstance()->guildPendingAction = 3001;
    send(90);
}

void GuildScene::onGuildInfoBtn() {
    GameManager::getInstance()->guildPendingAction = 3000;
    send(90);
}

void GuildScene::onGuildDefTopBtn() {
    GameManager::getInstance()->guildPendingAction = 3002;
    send(90);
}

void GuildScene::onGuildShopBtn() {
    GameManager* manager = GameManager::getInstance();
    // In the world-guild town the shop opens directly, without request 90 and without touching
    // guildPendingAction.
    if (manager->lobbyMode == 3) return GuildSceneOpeners::pushGuildShopScene(false);
    manager->guildPendingAction = 3003;
    send(90);
}

void GuildScene::showTop() { send(138); }

void GuildScene::showVs() {
    // The versus and pure halls both send 127; this value, 1 or 2, is what tells them apart.
    savedata.setvspuretouchcnt(1);
    send(127);
}

void GuildScene::showPure() {
    savedata.setvspuretouchcnt(2);
    send(127);
}

void GuildScene::showRaid() { send(144); }

void GuildScene::showHell() {
    savedata.setwhatrankcnt(5);
    send(133);
}

void GuildScene::goToWorldGuildScene() {
    // Besides marking request 90, 3010 is picked up by onEnterTransitionDidFinish: if it is still
    // set when the hub is entered with no request running, it is cleared and leads to 159, or to
    // alarm 136 without a guild.
    GameManager::getInstance()->guildPendingAction = 3010;
    send(90);
}

// ----- the top bar -----------------------------------------------------------------------------

void GuildScene::onClickBtn(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    GameManager* manager = GameManager::getInstance();
    const int tag = button->getTag();
    // In the world-guild town the ticket label shows worldGuildPoint instead, so button 2 is dead
    // in every phase: no ticket panel and no purchase popup.
    if (tag == 2 && manager->lobbyMode == 3) return;
    switch (event) {
        case TouchEventType::BEGAN:
            if (tag == 1 || tag == 2) topButtonHeld = 1;
            if (tag == 2) {
                ticketInfoLabel->setVisible(true);
                ticketInfoPanel->setVisible(true);
            }
            GuildButtons::tintGrey(button);
            levelLabel->setColor(kLevelColour);
            return;
        case TouchEventType::MOVED:
            // Sliding off the button takes back the grey tint at once, and for button 2 the ticket
            // panel that BEGAN opened.
            if (GuildButtons::leftButton(button)) {
                GuildButtons::tintWhite(button);
                if (tag == 2) {
                    ticketInfoLabel->setVisible(false);
                    ticketInfoPanel->setVisible(false);
                }
            }
            levelLabel->setColor(kLevelColour);
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }
    GuildButtons::tintWhite(button);
    sound.normalbuttonsound();
    if (topButtonHeld == 1) {
        ticketInfoLabel->setVisible(false);
        ticketInfoPanel->setVisible(false);
    }
    topButtonHeld = 0;
    // Until the tutorial counter reaches 999, a release only raises alarm 65. The check comes
    // after the tint and panel are undone, so the bar is back to normal either way.
    if (savedata.gettutorialcnt() != 999) {
        alarm(65);
        if (tag == 1) levelLabel->setColor(kLevelColour);
        return;
    }
    switch (tag) {
        case 1:
            resetMessageValues();
            GuildSceneOpeners::openSettingPopup(this);
            levelLabel->setColor(kLevelColour);
            return;
        case 2:
            resetMessageValues();
            GuildSceneOpeners::openTicketBuyPopup(this, 99999);
            return;
        case 3:
            resetMessageValues();
            GuildSceneOpeners::openGoldBuyPopup(this);
            return;
        case 4:
            savedata.setpopuptouchcnt(0);
            resetMessageValues();
            GuildSceneOpeners::openDiaPopup(this);
            return;
        case 5:
            // Of the five buttons only this one sends a request, so only it asks the gate; the
            // popups of the others open even while a request runs.
            if (startsNothing()) return;
            resetMessageValues();
            savedata.setsendrankcnt(1);
            // Both world towns ask for the world ranking with 132, marked by rank value 7 and
            // worldRankRequested; the guild town sends 37.
            if (manager->lobbyMode == 1 || manager->lobbyMode == 3) {
                savedata.setwhatrankcnt(7);
                worldRankRequested = 1;
                send(132);
            } else {
                send(37);
            }
            return;
        default: return;
    }
}

// ----- the back key and the ways out -------------------------------------------------------------

void GuildScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // One nonzero flag, an unfinished tutorial or a loading overlay is enough to make the key do
    // nothing.
    if (savedata.getbackbuttoncnt() != 0 || savedata.gettutorialcnt() != 999 || savedata.getbackbuttoninapponoff() != 0 ||
        GameManager::getInstance()->loadingOverlayShown != 0) {
        return;
    }
    engine::log("onUnityAdsFinish isVideoStillOnScreen: %d", isVideoStillOnScreen);
    if (key != engine::KeyCode::KEY_BACK || isVideoStillOnScreen != 0) return;
    // The hub's request that gave up waits for the popup's retry: leaving would take the popup
    // away and leave its wait on the town, where no screen ends it.
    if (ScreenRequests::reloadStandsOn(this)) return;
    savedata.setloadingcnt(0);
    fadeTo(&GuildScene::goToMainScene);
    sound.normalbuttonsound();
}

void GuildScene::buttonMainScene(engine::Ref* sender, TouchEventType event) {
    if (!GuildButtons::released(sender, event)) return;
    sound.normalbuttonsound();
    if (startsNothing()) return;
    // Unlike the back key, this button does not fade out itself: it sends 90 with the pending
    // action cleared, so that a number left by a building is not taken for this press.
    GameManager::getInstance()->guildPendingAction = 0;
    send(90);
}

// Goes back one level: the world-guild town (3) returns to the World town (1), and any other mode
// goes to the main scene with mode 0. The mode is written before the hub is replaced because the
// new hub picks its street and bar by it.
void GuildScene::goToMainScene() {
    GameManager* manager = GameManager::getInstance();
    manager->guildVsMode = 0;
    if (manager->lobbyMode == 3) {
        manager->lobbyMode = 1;
        GuildSceneOpeners::replaceWithGuildScene();
    } else {
        manager->lobbyMode = 0;
        GuildSceneOpeners::replaceWithMainScene(false);
    }
}

// The battle is pushed, not swapped in, so the hub stays beneath it and onEnterTransitionDidFinish
// can handle what the battle left waiting.
void GuildScene::goToVsScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_GUILDVS,
                                  [](engine::Scene* battle) { engine::Director::getInstance()->pushScene(battle); });
}
