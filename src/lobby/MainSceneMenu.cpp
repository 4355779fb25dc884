// The buttons of the top and bottom bars and the single buttons beside them: press feedback,
// tutorial gates and what each opens.
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "gear/BagPopup.h"
#include "lobby/MainScene.h"

namespace {

// Turns touches on the town's bars and single buttons into press colours, a tutorial check and
// then a popup or a server request. onClickBtn serves a whole group of buttons and tells them
// apart by tag, while the others have a handler each, some sharing the feedback in released. The
// work is done on the release; the earlier touch events change colours and the ticket info box.
// Some choices outlive the press in scene fields, such as whether the bag was already requested.
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kLevelColour(255, 60, 0);

// The top bar's frames answer from the build step before the one that makes their values: a
// press in between has no level label to colour yet.
void keepLevelColour(engine::Label* level) {
    if (level) level->setColor(kLevelColour);
}

// The button and its descendants; a button's pressed picture keeps its own grey.
void tint(engine::Node* button, const engine::Color3B& color) {
    GameManager::getInstance()->FindChildNodeSetColor(button, color);
    button->setColor(color);
    // Only a Button has a separate pressed picture, so other widgets skip this. It is set to grey
    // again after each tint, since the colour just applied may be white.
    if (auto* widget = dynamic_cast<engine::ui::Button*>(button)) {
        if (engine::Scale9Sprite* pressed = widget->getRendererClicked()) pressed->setColor(kPressed);
    }
}

bool outside(engine::ui::Widget* button) {
    return !GameManager::getInstance()->containsPointWorld(button, button->getTouchMovePosition(), 0);
}

// A plain button's press feedback: grey while held, white once the touch leaves it or lifts.
// Answers whether the event is the release that acts.
bool released(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    using TouchEventType = engine::ui::Widget::TouchEventType;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    switch (event) {
        case TouchEventType::BEGAN: tint(button, kPressed); return false;
        // The colour changes only when the touch is outside. Moving back in does not turn the
        // button grey again.
        case TouchEventType::MOVED:
            if (outside(button)) tint(button, kWhite);
            return false;
        case TouchEventType::CANCELED: return false;
        case TouchEventType::ENDED: break;
    }
    tint(button, kWhite);
    return true;
}

}  // namespace

void MainScene::onClickBtn(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    switch (event) {
        case TouchEventType::BEGAN:
            // Button 2 shows its info box while held. Leaving the button hides the box, and so
            // does the release further down.
            if (tag == 2) {
                heldTopButton = 1;
                ticketInfoBox->setVisible(true);
                ticketInfoLabel->setVisible(true);
            }
            if (tag == 1) heldTopButton = 1;
            tint(button, kPressed);
            keepLevelColour(valueLabels[0]);
            return;
        case TouchEventType::MOVED:
            if (outside(button)) {
                tint(button, kWhite);
                if (tag == 2) {
                    ticketInfoBox->setVisible(false);
                    ticketInfoLabel->setVisible(false);
                }
            }
            // The tint reaches the button's descendants and would take the level label with it, so
            // the label's own colour has to be put back after each one.
            keepLevelColour(valueLabels[0]);
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }

    tint(button, kWhite);
    sound.normalbuttonsound();
    // Set by a press of button 1 or 2. For button 1 the hiding changes nothing, as its press did
    // not show the box.
    if (heldTopButton == 1) {
        ticketInfoBox->setVisible(false);
        ticketInfoLabel->setVisible(false);
    }
    heldTopButton = 0;

    const int tutorial = savedata.gettutorialcnt();
    const bool finished = tutorial == 999;
    bool gate = finished;
    // Outside the finished tutorial, 999, only two buttons answer: 6 during steps 9 to 11 and 10
    // at step 14. These are the steps in which tutorialFunction shows the top pointer, so the two
    // methods must be changed together.
    if (tag == 6) gate = finished || (tutorial >= 9 && tutorial <= 11);
    if (tag == 10) gate = finished || tutorial == 14;
    if (!gate) {
        // The pending banner of the tick shows it.
        savedata.setalarmcnt(65);
        if (tag == 1) keepLevelColour(valueLabels[0]);
        return;
    }
    switch (tag) {
        case 1:
            // This and the other return path for button 1 end by restoring the level label,
            // because the white tint of the release has just covered it.
            resetMessageValues();
            openSettingPopup();
            keepLevelColour(valueLabels[0]);
            break;
        case 2:
            resetMessageValues();
            openTicketBuyPopup(99999);
            break;
        case 3:
            resetMessageValues();
            openGoldBuyPopup();
            break;
        case 4:
            savedata.setpopuptouchcnt(0);
            resetMessageValues();
            openDiaPopup(true);
            break;
        case 5:
            resetMessageValues();
            savedata.setsendrankcnt(1);
            startRequest(37);
            break;
        case 6: startRequest(30); break;
        case 7:
            savedata.setnewredonoff(1, 0);
            savedata.setmainvaluenew(7);
            resetMessageValues();
            startRequest(999);
            break;
        case 8:
            // Buttons 8 and 10 send the same request, 47, and differ only in this value, 1 here
            // and 0 there. It has to be set before the request starts.
            bagRequestPurpose = 1;
            startRequest(47);
            break;
        case 9:
            savedata.setnewredonoff(3, 0);
            savedata.setmainvaluenew(7);
            resetMessageValues();
            startRequest(998);
            break;
        case 10:
            // The first press of button 10 sends the request and remembers it; later presses find
            // 1 and open the skill popup directly without asking again.
            if (bagRequested == 1) {
                if (tutorial != 999) {
                    // Hiding the two nodes alone would not last, since tutorialFunction shows them
                    // again at step 14 unless this is set.
                    tutorialHandHidden = 1;
                    if (tutorialHandTop) tutorialHandTop->setVisible(false);
                    if (tutorialMarkTop) tutorialMarkTop->setVisible(false);
                }
                resetMessageValues();
                openSkillUpgradePopup();
            } else {
                bagRequestPurpose = 0;
                bagRequested = 1;
                resetMessageValues();
                startRequest(47);
            }
            break;
        case 11:
            savedata.setnewredonoff(5, 0);
            savedata.setmainvaluenew(7);
            resetMessageValues();
            startRequest(26);
            break;
        default: break;
    }
}

void MainScene::button6starPackage(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    switch (event) {
        case TouchEventType::BEGAN: tint(button, kPressed); return;
        case TouchEventType::MOVED:
            // The bounding box is measured in the parent's coordinates, so the touch point is
            // converted to the parent's space and not to the button's own.
            if (!button->getBoundingBox().containsPoint(
                    button->getParent()->convertToNodeSpace(button->getTouchMovePosition()))) {
                tint(button, kWhite);
            }
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }
    sound.normalbuttonsound();
    tint(button, kWhite);
    if (refusedByTutorial()) return;
    // Written before the request starts, so that 0 is in place by the time it runs.
    savedata.setwhatrankcnt(0);
    startRequest(140);
}

void MainScene::onPackagePopup(engine::Ref* sender, TouchEventType event) {
    // The order matters: released must see each event to colour the button, and it answers true
    // only for the release. The tutorial check is therefore reached once per press and not while
    // the finger is still down or moving.
    if (!released(sender, event) || refusedByTutorial()) return;
    sound.normalbuttonsound();
    resetMessageValues();
    openPackBuyPopup(100000);
}

void MainScene::onGuidePopup(engine::Ref* sender, TouchEventType event) {
    // The same order as in onPackagePopup, and a refused press makes no sound.
    if (!released(sender, event) || refusedByTutorial()) return;
    sound.normalbuttonsound();
    resetMessageValues();
    openLevelPassPopup();
}

void MainScene::onClickTestBtn(engine::Ref*, TouchEventType event) {
    // Acts on the release alone, without press colours or a tutorial check.
    if (event == TouchEventType::ENDED) openTestPopup();
}

void MainScene::onClickAdminBtn(engine::Ref* sender, TouchEventType) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(sender)) {
        (void)button->getTouchBeganPosition();
        (void)button->getTouchEndPosition();
    }
}

void MainScene::closePopup() {
    // With nothing collected there is no sound either.
    if (retainedNodes.empty()) return;
    sound.normalbuttonsound();
    // Holds the node across pop_back, which gives up the list's reference, so it can still be
    // removed from its parent. One call removes one node.
    engine::RefPtr<engine::Node> newest = retainedNodes.back();
    retainedNodes.pop_back();
    newest->removeFromParent();
}

void MainScene::RefreshBagPopup() {
    // If no child has the tag, or it is not a BagPopup, the cast gives null and nothing happens,
    // so this may be called whether or not the bag is open.
    if (auto* bag = dynamic_cast<BagPopup*>(getChildByTag(kBagPopupTag))) bag->refresh();
}
