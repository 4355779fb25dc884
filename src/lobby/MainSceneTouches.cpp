// One finger over the town: which building a touch presses, how the press shows, when a drag
// cancels it, and what each building opens when the finger lifts.
#include <cmath>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "lobby/TownContent.h"
#include "skeleton/SkeletonAnimation.h"

namespace {
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
// The limit is tested on each axis separately, not on the distance: a finger that moved 25 across
// and 25 up is about 35 away from its start and still holds its press.
constexpr float kDragCancel = 30.f;
}  // namespace

bool MainScene::collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

// Building boxes are in the scrolled content's coordinates, so the container's own offset is taken
// off x: with the container at -400, a touch at 300 lands on town position 700. Only x is
// corrected, so a town that also scrolled vertically would need the same for y.
engine::Vec2 MainScene::townPoint(const engine::Touch* touch) const {
    engine::Vec2 at = touch->getLocation();
    at.x -= townScroll->getInnerContainerPosition().x;
    return at;
}

// Gives null for a building that is not there as well as for an unknown tag such as -1 (nothing
// pressed), so callers test the result before using it.
engine::Node* MainScene::specialBuilding(int tag) const {
    switch (tag) {
        case kGuildHallTag: return street.guildSpine;
        case kTowerTag: return street.tower;
        case kWorldGateTag: return street.worldGate;
        default: return nullptr;
    }
}

// Decides only whether a building shows its press. The opening methods test the same thresholds
// again in their own form (above 14, 40 and 79), so a changed threshold has to be changed in both
// places.
bool MainScene::specialGateReached(int tag) const {
    switch (tag) {
        case kGuildHallTag: return savedata.getmainlv() >= 15;
        case kTowerTag: return savedata.getnowstage() >= 41;
        case kWorldGateTag: return savedata.getmainlv() >= 80;
        default: return false;
    }
}

void MainScene::tintSpecial(engine::Node* building, const engine::Color3B& color) {
    if (!building) return;
    building->setColor(color);
    GameManager::getInstance()->FindChildNodeSetColor(building, color);
}

bool MainScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch meets the whole town, also on the frames that are still making it.
    finishBuild();
    GameManager* manager = GameManager::getInstance();
    if (manager->promoCheckPending || manager->promoInProgress) return false;
    // A second finger is accepted but not followed: the other handlers compare the touch's id with
    // trackedTouch and ignore it. Only the end or the cancelling of the first finger sets the id
    // back to -1.
    if (trackedTouch != -1) return true;
    trackedTouch = touch->getId();
    touchStart = touch->getLocation();
    const engine::Vec2 at = townPoint(touch);

    if (street.guildSpine && street.guildSpine->getBoundingBox().containsPoint(at)) {
        if (specialGateReached(kGuildHallTag)) tintSpecial(street.guildSpine, kPressed);
        // Set even when the hall is still closed to the player. The press is then not tinted, but
        // lifting the finger must still reach onGuildMove, which shows the refusal.
        pressedTag = kGuildHallTag;
    }
    // While towerSceneOpen is set, the tower takes no new press, so its scene is not asked for
    // twice.
    if (street.tower && street.tower->isVisible() && street.tower->getBoundingBox().containsPoint(at) &&
        manager->towerSceneOpen == 0) {
        if (specialGateReached(kTowerTag)) tintSpecial(street.tower, kPressed);
        pressedTag = kTowerTag;
    }
    if (street.worldGate && street.worldGate->isVisible() && street.worldGate->getBoundingBox().containsPoint(at)) {
        pressedTag = kWorldGateTag;
        if (specialGateReached(kWorldGateTag)) {
            tintSpecial(street.worldGate, kPressed);
            // An open gate takes the touch for itself, and no content behind it is pressed. Below
            // level 80 the search goes on, so the same touch may press a content too.
            return true;
        }
    }

    touchRect.x = static_cast<int>(at.x);
    touchRect.y = static_cast<int>(at.y);
    // Contents are numbered from 1 while contentRects counts from 0. The first rectangle hit wins,
    // so where two overlap the lower number is pressed.
    for (int n = 1; n <= kContents; ++n) {
        if (!collision(contentRects[n - 1], touchRect)) continue;
        // Within the frames after a content fired, nothing is pressed.
        if (doubleTouchGuard != 0) break;
        if (!townScroll->isTouchEnabled()) townScroll->setTouchEnabled(true);
        pressedContent = n;
        tintContent(n, kPressed);
        break;
    }
    return true;
}

void MainScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != trackedTouch) return;
    const float dx = touchStart.x - touch->getLocation().x;
    const float dy = touchStart.y - touch->getLocation().y;
    const bool cancelled = std::fabs(dx) >= kDragCancel || std::fabs(dy) >= kDragCancel;
    // A cancelled press stays cancelled: only onTouchBegan sets the tag, so bringing the finger
    // back to the building does not arm it again.
    if (cancelled) pressedTag = -1;
    const engine::Vec2 at = townPoint(touch);
    for (int tag : {kGuildHallTag, kTowerTag, kWorldGateTag}) {
        engine::Node* building = specialBuilding(tag);
        // A building whose gate is not reached was never darkened, so there is nothing to undo.
        if (!building || !specialGateReached(tag)) continue;
        // Sliding off the box within the drag limit only removes the tint. The tag is kept, so
        // sliding back on and lifting there still opens the building.
        if (cancelled || !building->getBoundingBox().containsPoint(at)) tintSpecial(building, kWhite);
    }
    // A content's press ends by drag distance alone, without looking at its rectangle. Zeroing
    // pressedContent is what keeps onTouchEnded from opening it after the town was scrolled.
    if ((std::fabs(dx) > kDragCancel || std::fabs(dy) > kDragCancel) && pressedContent != 0) {
        restoreContent(pressedContent);
        pressedContent = 0;
    }
}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != trackedTouch) return;
    // Released before anything opens, so the next touch can be followed whatever the opening below
    // does.
    trackedTouch = -1;
    const engine::Vec2 at = townPoint(touch);
    // The tutorial points at none of the special buildings.
    if (street.guildSpine && street.guildSpine->getBoundingBox().containsPoint(at) && pressedTag == kGuildHallTag) {
        sound.normalbuttonsound();
        if (specialGateReached(kGuildHallTag)) tintSpecial(street.guildSpine, kWhite);
        if (!refusedByTutorial()) onGuildMove();
    }
    // Both conditions are needed: the tag says that the press began here and was not dragged away,
    // the box that the finger also lifts here. Visibility is not asked again, since the tag is
    // only set on a visible tower.
    if (street.tower && street.tower->getBoundingBox().containsPoint(at) && pressedTag == kTowerTag) {
        sound.normalbuttonsound();
        if (specialGateReached(kTowerTag)) tintSpecial(street.tower, kWhite);
        if (!refusedByTutorial()) onMoveMuhanTop();
    }
    if (street.worldGate && street.worldGate->getBoundingBox().containsPoint(at) && pressedTag == kWorldGateTag) {
        sound.normalbuttonsound();
        if (specialGateReached(kWorldGateTag)) tintSpecial(street.worldGate, kWhite);
        if (!refusedByTutorial()) goToWorldScene();
    }
    // No hit test is needed here: a finger that went beyond the drag limit has already set
    // pressedContent to 0.
    if (pressedContent != 0) {
        const int content = pressedContent;
        // Set before the content opens, and also when it turns out to be locked or refused. While
        // it is not 0, onTouchBegan presses no content, so a quick second tap cannot open another
        // one.
        doubleTouchGuard = 1;
        restoreContent(content);
        openContent(content);
        pressedContent = 0;
    }
}

// A touch the system takes away ends the press without opening anything, so the next touch is
// followed again.
void MainScene::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (touch->getId() != trackedTouch) return;
    trackedTouch = -1;
    if (pressedContent != 0) restoreContent(pressedContent);
    pressedContent = 0;
    // With pressedTag at -1 the lookup gives null and the tint is skipped.
    if (engine::Node* building = specialBuilding(pressedTag)) {
        if (specialGateReached(pressedTag)) tintSpecial(building, kWhite);
    }
    pressedTag = -1;
}

void MainScene::openContent(int content) {
    GameManager* manager = GameManager::getInstance();
    // Only the cases that ask for it heed the lock; contents 2, 3 and 4 open whatever contentOpen
    // holds for them.
    const bool locked = contentOpen[content - 1] == 0;
    // While the tutorial runs, only the building its step points at opens: the stage map at
    // steps 3, 4 and 12, the gacha hall at 6 to 8. The world gate's place opens nothing anyway.
    const int tutorial = savedata.gettutorialcnt();
    const bool pointedAt = (content == 3 && (tutorial == 3 || tutorial == 4 || tutorial == 12)) ||
                           (content == 4 && tutorial >= 6 && tutorial <= 8);
    // refusedByTutorial is asked last, so it is not called for content 6 or for the building
    // pointed at. At step 7, content 4 goes straight through, while content 3 has to ask.
    if (content != 6 && !pointedAt && refusedByTutorial()) return;
    switch (content) {
        case 1:
            if (locked) return showKind(15);
            sound.normalbuttonsound();
            resetMessageValues();
            openShopPopup();
            return;
        case 2:
            sound.normalbuttonsound();
            createVsPopup();
            return;
        case 3:
            sound.normalbuttonsound();
            resetMessageValues();
            openStageMapPopup();
            return;
        case 4:
            sound.voicesound(16);
            coverBlack();
            sound.normalbuttonsound();
            resetMessageValues();
            pushGachaBoxScene();
            return;
        case 5:
            if (locked) return showKind(19);
            savedata.setloadingbackgroundcnt(10);
            sound.normalbuttonsound();
            resetMessageValues();
            openMirrorPopup();
            return;
        case 7:
            if (locked) return showKind(21);
            sound.normalbuttonsound();
            resetMessageValues();
            // This flag also lights the gold mine's dot in newredFunction. Entering clears it, so
            // the dot goes out when that method next runs.
            if (savedata.getgoldmakenewonoff() == 1) {
                savedata.setgoldmakenewonoff(0);
                savedata.setmainvaluenew(9);
            }
            startRequest(116);
            return;
        case 8:
            if (locked) return showKind(22);
            savedata.setloadingbackgroundcnt(8);
            sound.normalbuttonsound();
            resetMessageValues();
            // Contents 8 and 10 differ in this value as well as in the request code: 1 goes with
            // 41, 2 with 42. It is stored before the request starts.
            savedata.setsendrankcnt(1);
            startRequest(41);
            return;
        case 9:
            if (locked) return showKind(23);
            savedata.setloadingbackgroundcnt(7);
            sound.normalbuttonsound();
            resetMessageValues();
            savedata.setautoreonoff(0);
            openCavePopup();
            return;
        case 10:
            if (locked) return showKind(24);
            savedata.setloadingbackgroundcnt(9);
            sound.normalbuttonsound();
            resetMessageValues();
            savedata.setsendrankcnt(2);
            startRequest(42);
            return;
        case 11:
            if (locked) {
                // The other locks show a numbered notice; this one fills its text with a level
                // from valuedata, so the number follows the data.
                return showFreeText(
                    TextFormat::fill(manager->getLanguageString("globalstr1673"), {valuedata.contentsbonginlv(11)}),
                    engine::Color3B(255, 255, 255), 100);
            }
            savedata.setloadingbackgroundcnt(10);
            sound.normalbuttonsound();
            resetMessageValues();
            openIllusionPopup();
            return;
        default: return;
    }
}

void MainScene::onGuildMove() {
    if (savedata.getmainlv() > 14) {
        startRequest(75, 2);
    } else {
        showKind(131);
    }
}

void MainScene::goToGuildScene() { replaceWithGuildScene(false); }

void MainScene::onMoveMuhanTop() {
    if (savedata.getnowstage() <= 40) return showKind(161);
    GameManager* manager = GameManager::getInstance();
    if (manager->towerSceneOpen) {
        tintSpecial(street.tower, kWhite);
        return;
    }
    // Set before the scene is pushed, so another call, from a touch or from onClick, finds it set
    // and only removes the tint.
    manager->towerSceneOpen = 1;
    pushMuhanTopScene();
}

void MainScene::goToWorldScene() {
    if (savedata.getmainlv() > 79) return startRequest(131);
    // The 80 in the text is written out separately from the test above it, so the two must be
    // changed together.
    const std::string text = TextFormat::fill(GameManager::getInstance()->getLanguageString("globalstr1989"), {80});
    showFreeText(text, engine::Color3B(255, 255, 255), 100);
}

void MainScene::onClick(engine::Ref* sender) {
    // The cast gives null for a null sender or one that is no node, and the click is then ignored.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == 0) onMoveMuhanTop();
}
