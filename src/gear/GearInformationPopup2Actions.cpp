// The auxiliary gear and crystal detail popup's buttons, close button, back key and frame tick:
// the two equip roads, the refine and grade-up, and the two ways of separating crystals.
#include <string>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EquipUpgradePopup.h"
#include "gear/GearInformationLinks.h"
#include "gear/GearInformationPopup2.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ConformKind.h"
#include "ui/ConformPopup.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

constexpr const char* kCaller = "GearInformationPopup2";
// Stage 21 is still refused; stage 22 is the first that opens it.
constexpr int kEnhanceStage = 21;      // the +level of auxiliary gear opens above it
constexpr int kDirectEquipStage = 20;  // up to it an auxiliary gear goes into slot 4 at once
constexpr int kUpgradeLevel = 5;
// Highest crystal step that takes the batch road in separate().
constexpr int kBatchStep = 6;
constexpr int kEquipped = 1;
// The reply to an auxiliary equip that is answered with message 191 in place of the general 70.
constexpr int kNoBalance = 10000;
const engine::Color3B kPressed(150, 150, 150);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kCaptionColour(235, 235, 235, 255);
const engine::Color4B kPressedText(150, 150, 150, 255);

// Edges relative to originX and originY. A negative y0 marks the lower row, which showFeedback()
// relies on.
struct ButtonArea {
    int button;
    float x0, x1, y0, y1;
};
// Each area is 165 by 72, for instance 377 - 212 and 103 - 31. DEENHANCE and SEPARATE cover the
// same place, so buttonLive() has to decide which of them counts.
constexpr ButtonArea kAreas[] = {
    {GearInformationPopup2::COMPOSE, 212, 377, 31, 103},  {GearInformationPopup2::EQUIP, 395, 560, 31, 103},
    {GearInformationPopup2::ENHANCE, 29, 194, 31, 103},   {GearInformationPopup2::DEENHANCE, 29, 194, -44, 28},
    {GearInformationPopup2::UPGRADE, 212, 377, -44, 28},  {GearInformationPopup2::SEPARATE, 29, 194, -44, 28},
};
// The order in which a release tries the actions.
constexpr int kActionOrder[] = {4, 2, 3, 5, 6, 100};

// Gives null for NONE and for unknown numbers, which the callers test. The pointer refers to the
// constant table and stays valid.
const ButtonArea* areaOf(int button) {
    for (const ButtonArea& area : kAreas) {
        if (area.button == button) return &area;
    }
    return nullptr;
}

}  // namespace

// layoutYOffset plays no part, since the panel sinks by as much as its children rise. EQUIP starts
// at (343 + 395, 195 + 31) = (738, 226) on both panels.
engine::Rect GearInformationPopup2::buttonRect(int button) const {
    const ButtonArea* area = areaOf(button);
    if (!area) return {};
    return {static_cast<float>(originX) + area->x0, static_cast<float>(originY) + area->y0, area->x1 - area->x0,
            area->y1 - area->y0};
}

// Keeps the hidden lower row from taking touches and lets at most one of DEENHANCE and SEPARATE be
// live.
bool GearInformationPopup2::buttonLive(int button) const {
    if (button == DEENHANCE || button == UPGRADE) return gradeRowShown;
    if (button == SEPARATE) return isCristal();
    return areaOf(button) != nullptr;
}

engine::Vec2 GearInformationPopup2::designPoint(engine::Touch* touch) const {
    const engine::Vec2 at = touch->getLocation();
    // With an offset of 100, a touch at x 838 becomes 738, the left edge of EQUIP.
    return {at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y};
}

bool GearInformationPopup2::contains(int button, const engine::Vec2& point) const {
    return buttonLive(button) && buttonRect(button).containsPoint(point);
}

void GearInformationPopup2::showFeedback(int button, bool shown) {
    // The +level button is tinted because it lies at z 111, above the cover at z 100, which would
    // vanish behind it.
    if (button == ENHANCE) {
        enhanceButton->setColor(shown ? kPressed : kWhite);
        enhanceLabel->setTextColor(shown ? kPressedText : kCaptionColour);
        return;
    }
    const ButtonArea* area = areaOf(button);
    if (!area) return;
    pressCover->setTexture("ButtonCover/gearbuttoncover.png");
    // The cover is a child of the panel, so layoutYOffset is added here, unlike in buttonRect().
    // On the tall panel the upper row is at 60 + 31 = 91 and the lower at 60 - 44 = 16.
    pressCover->setPosition(engine::Vec2(area->x0, static_cast<float>(layoutYOffset) + (area->y0 < 0 ? -44.f : 31.f)));
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(shown);
}

bool GearInformationPopup2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = designPoint(touch);
    for (int button : {2, 3, 4, 5, 6, 100}) {
        if (!contains(button, point)) continue;
        pressedButton = button;
        showFeedback(button, true);
        break;
    }
    // Claims the touch even when no button was hit, so that the moved and ended calls still
    // arrive.
    return true;
}

void GearInformationPopup2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    // pressedButton is kept when the finger slides off, so sliding back shows the feedback again
    // and the release still counts.
    showFeedback(pressedButton, contains(pressedButton, designPoint(touch)));
}

void GearInformationPopup2::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Both kinds of feedback are taken back before the action runs, because the action may open
    // another scene or remove the popup.
    pressCover->setVisible(false);
    enhanceButton->setColor(kWhite);
    enhanceLabel->setTextColor(kCaptionColour);
    const engine::Vec2 point = designPoint(touch);
    for (int button : kActionOrder) {
        if (pressedButton != button || !contains(button, point)) continue;
        // equip() may have called Kit::leave() on this popup by now, so no member is touched after
        // a false answer.
        if (!act(button)) return;
        break;
    }
    pressedButton = NONE;
}

bool GearInformationPopup2::act(int button) {
    switch (button) {
        case ENHANCE: enhance(); break;
        case COMPOSE: compose(); break;
        case EQUIP: return equip();
        case DEENHANCE: deEnhanceRow(); break;
        case UPGRADE: upgrade(); break;
        case SEPARATE: separate(); break;
        default: break;
    }
    return true;
}

// Gear is gated by stage, a crystal by its own +level test. In both cases a press is ignored
// without a message while equipInProgress is set, as it is during a crystal's equip.
void GearInformationPopup2::enhance() {
    GameManager* manager = GameManager::getInstance();
    if (!isCristal()) {
        if (savedata.getnowstage() <= kEnhanceStage) return Kit::message(this, 108);
        if (manager->equipInProgress != 0) return;
        sound.normalbuttonsound();
        return GearInformationLinks::pushGanghwaScene(kCaller);
    }
    if (manager->equipInProgress != 0) return;
    const auto cristalKind = static_cast<CRISTAL_KIND>(kind());
    if (!CristalManager::getInstance()->checkGangwha(cristalKind, savedata.getgeartouchcnt(), savedata.gettempganghwacnt())) {
        return Kit::message(this, 168);
    }
    sound.normalbuttonsound();
    GearInformationLinks::pushGanghwaScene(kCaller);
}

// Being worn or in a preset is checked first and refuses gear and crystals alike. After that the
// star decides for gear: at +3 a six-star piece gets message 117 and a seven-star one 116, while
// at +0 the first opens the enhance scene and the second the de-enhance popup.
void GearInformationPopup2::compose() {
    sound.normalbuttonsound();
    const bool held = isEquipped == 1 || inPreset;
    const int level = savedata.gettempganghwacnt();
    if (held) return Kit::banner(this, Kit::text("globalstr1695"));
    if (!isCristal()) {
        if (star <= 6) {
            if (level != 0) return Kit::message(this, 117);
            savedata.setenhancestartouchcnt(star);
            return GearInformationLinks::pushEnhanceScene(kCaller);
        }
        if (level != 0) return Kit::message(this, 116);
        return GearInformationLinks::openDeEnhancePopup(this, kCaller);
    }
    const auto cristalKind = static_cast<CRISTAL_KIND>(kind());
    const int step = savedata.getgeartouchcnt();
    CristalManager* cristals = CristalManager::getInstance();
    // Three outcomes for a crystal: it can be refined now; it can still gain levels, and the
    // banner shows how far it is, such as 3 of 5; or neither holds and a general banner appears.
    if (cristals->checkSegong(cristalKind, step, level)) {
        if (EquipUpgradePopup* popup = EquipUpgradePopup::create()) Kit::addAtOrigin(this, popup, Kit::kPopupZ);
        return;
    }
    if (cristals->checkGangwha(cristalKind, step, level)) {
        return Kit::banner(this,
                           TextFormat::fill(Kit::text("globalstr1786"), {level, cristals->getMaxGangwha(cristalKind, step)}));
    }
    Kit::banner(this, Kit::text("globalstr1785"));
}

bool GearInformationPopup2::equip() {
    if (isEquipped != 0) {
        Kit::message(this, 71, Kit::kRunnerZ);
        return true;
    }
    // Disarmed while an equip is under way, so a second tap cannot send the request twice. The
    // back key tests the same flag.
    if (!equipArmed) return false;
    equipArmed = false;
    sound.normalbuttonsound();
    if (isCristal()) {
        // Blocks the +level button until the equip is answered; finishEquip() clears it on a
        // refusal.
        GameManager::getInstance()->equipInProgress = 1;
        Kit::startRequest(this, kEquipCode);
    } else if (savedata.getnowstage() <= kDirectEquipStage) {
        savedata.setrealtempvalue3(1);
        Kit::startRequest(this, kAuxiliaryEquipCode);
    } else {
        // The equipment screen opens the slot chooser on its next tick.
        savedata.setbojogearcnt(1);
        // Has to be done here and before leaving, since the false answer makes onTouchEnded()
        // return ahead of its own reset.
        pressedButton = NONE;
        Kit::leave(this);
        return false;
    }
    return true;
}

void GearInformationPopup2::deEnhanceRow() {
    sound.normalbuttonsound();
    // The short panel has an offset of 0 and no lower row.
    if (layoutYOffset < 1) return;
    if (isEquipped == 1 || inPreset) return Kit::banner(this, Kit::text("globalstr1695"));
    if (star != 6) return;
    if (savedata.gettempganghwacnt() != 0) return Kit::message(this, 116);
    GearInformationLinks::openDeEnhancePopup(this, kCaller);
}

void GearInformationPopup2::upgrade() {
    sound.normalbuttonsound();
    if (layoutYOffset < 1) return;
    // The level is tested before the worn state, so a worn +3 piece hears about its level and a
    // worn +5 piece about being held.
    if (savedata.gettempganghwacnt() < kUpgradeLevel) return Kit::banner(this, Kit::text("globalstr1646"));
    if (isEquipped == 1 || inPreset) return Kit::banner(this, Kit::text("globalstr1695"));
    if (EquipUpgradePopup* popup = EquipUpgradePopup::create()) Kit::addAtOrigin(this, popup, Kit::kPopupZ);
}

void GearInformationPopup2::separate() {
    sound.normalbuttonsound();
    // The batch road is tried first: it stores the step, asks for the counts, and
    // finishStepCounts() then opens the enhance scene. A crystal that does not qualify is
    // separated singly after a confirmation.
    if (checkMultiSeperate()) {
        savedata.setenhancestartouchcnt(savedata.getgeartouchcnt());
        return Kit::startRequest(this, kStepCountCode);
    }
    if (isEquipped == 1 || inPreset || savedata.gettempganghwacnt() > 0) return Kit::message(this, 170);
    ConformPopup::open(this, ConformKind::SEPARATE_CRISTAL);
}

// True for a crystal that cannot be refined, has step 6 or less, level 0 and is not worn. Step 4
// at +0 can qualify; step 7 or any +level cannot. The worn state comes from GameManager here and
// not from isEquipped.
bool GearInformationPopup2::checkMultiSeperate() {
    const int category = savedata.getgardeptouchcnt();
    const auto cristalKind = static_cast<CRISTAL_KIND>(GearItem::isCristal(category) ? category - 5 : 0);
    const int step = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    return !CristalManager::getInstance()->checkSegong(cristalKind, step, level) && step <= kBatchStep && level == 0 &&
           GameManager::getInstance()->selectedIsEquipped == 0;
}

void GearInformationPopup2::onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!Kit::followTint(sender, event)) return;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    Kit::leave(this);
}

void GearInformationPopup2::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored while an equip is pending or the shared back-key count is running. Setting that
    // count to 3 below keeps a further back press from being taken until it is 0 again.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || !equipArmed) return;
    equipArmed = false;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    savedata.setbackbuttoncnt(3);
    Kit::leave(this);
}

// Drives each request to its end. A successful equip takes two rounds: its answer starts the list
// request, and finishList() writes the slot once that is done.
void GearInformationPopup2::scheduleFunction(float) {
    // 1. The separation of one crystal: the equipment screen sends it.
    if (savedata.getwhatserverloading() == kSeparateCode) {
        // The wait values are not cleared on this road, because the equipment screen still needs
        // request 114 from them.
        GameManager::getInstance()->cristalSeparated = 1;
        Kit::dismissMessages();
        Kit::leave(this);
        return;
    }
    if (ScreenRequests::isDone(kStepCountCode)) finishStepCounts();
    if (ScreenRequests::isDone(kEquipCode)) finishEquip();
    if (ScreenRequests::isDone(kAuxiliaryEquipCode)) finishAuxiliaryEquip();
    // finishList() leaves the popup, so the rest of the tick must not run after it.
    if (ScreenRequests::isDone(kListCode)) return finishList();
    BackKeyGuard::countDown();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
}

void GearInformationPopup2::finishStepCounts() {
    // The reply is read after the wait is cleared, so this relies on clear() leaving
    // serverreturnvalue alone.
    ServerWait::clear();
    if (savedata.getserverreturnvalue() != 1) return Kit::message(this, 70);
    GearInformationLinks::pushEnhanceScene(kCaller);
}

void GearInformationPopup2::finishEquip() {
    ServerWait::clear();
    // Success does not touch the slot yet and keeps the button disarmed until the list has been
    // loaded.
    if (savedata.getserverreturnvalue() == kEquipped) return Kit::startRequest(this, kListCode);
    // A refused equip frees the +level buttons and arms the equip button and the back key again.
    GameManager::getInstance()->equipInProgress = 0;
    equipArmed = true;
    Kit::message(this, 70);
}

void GearInformationPopup2::finishAuxiliaryEquip() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kEquipped) {
        // Gear plays the wear sound here, a crystal in finishList(), so each is heard once.
        sound.gearwearsound();
        return Kit::startRequest(this, kListCode);
    }
    // Refused: no slot is written and the popup stays, armed again.
    equipArmed = true;
    Kit::message(this, verdict == kNoBalance ? 191 : 70);
}

void GearInformationPopup2::finishList() {
    ServerWait::clear();
    // Together with realtempvalue this tells the equipment screen that the worn gear has changed.
    savedata.setregearjung(1);
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    if (!isCristal()) {
        savedata.setrealtempvalue(1);
        // Auxiliary gear from this popup goes into slot 4; the other slots are reached through the
        // screen's chooser.
        Kit::wear(4, code, level);
        Kit::leave(this);
        return;
    }
    sound.gearwearsound();
    savedata.setrealtempvalue(1);
    // Crystal kinds 1..5 wear in GearSlot 7..11.
    Kit::wear(savedata.getgardeptouchcnt() + 1, code, level);
    equipArmed = true;
    Kit::leave(this);
}
