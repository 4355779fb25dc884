/*
 * Applies the rules of the hall's buttons without keeping state of its own: what must outlast a
 * call goes through SaveData or the caller's arguments. draw asks drawVerdict, then leaves the box
 * and size in realtempvalue4 and realtempvalue3 for the confirmation. mainvaluenew works the other
 * way, telling takeRefresh which balance changed. When leave answers true the hall has to stay and
 * keep calling followWaits, which swaps in the town once request 55 is done.
 */
#include "shop/GachaHallActions.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "shop/DiaPopup.h"
#include "shop/GachaBuyOkPopup.h"
#include "shop/GachaPersentPopup.h"
#include "shop/GoldBuyPopup.h"
#include "shop/ShopPlacement.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kTutorialDone = 999;
constexpr int kTicketReread = 55;
constexpr int kFromResult = 2;
constexpr int kLeftForTown = 99;
constexpr int kPopupZ = 99999;
constexpr int kTutorialMessage = 65;
constexpr float kPopTop = 1.2f;
constexpr float kPopStep = 0.04f;
// Repeated steps of 0.04 may miss 1.2 or 1 by a rounding error; the margin keeps that from adding
// a step.
constexpr float kEpsilon = 1e-4f;

void addAtOrigin(engine::Node* hall, engine::Node* popup) { PopupPlacement::place(hall, popup, kPopupZ); }

}  // namespace

bool GachaHallActions::tutorialFinished() { return SaveData().gettutorialcnt() == kTutorialDone; }

int GachaHallActions::vipLevel() {
    const SaveData data;
    return ValueData().vipcntFunction(data.getmyvippoint(), 1);
}

// The order of the gates decides the answer. Kinds 6 and 5 return before the VIP test, so their
// ten draws need only stage 41 and 26. For the other kinds VIP comes before stage: a ten draw at
// VIP 0 and stage 5 leads to the diamond shop, not to message 48.
GachaHallActions::Verdict GachaHallActions::drawVerdict(int kind, bool ten) {
    const SaveData data;
    // The bound on kind matters: without it kind 4 would pass at step 9 (4 + 5).
    if (!tutorialFinished()) {
        // Only the single draw of the step's box: kind 1 at step 6, 2 at 7, 3 at 8.
        if (!ten && kind <= 3 && data.gettutorialcnt() == kind + 5) return {Outcome::Confirm, 0};
        return {Outcome::Message, kTutorialMessage};
    }
    const int stage = data.getnowstage();
    if (kind == 6) return stage > 40 ? Verdict{Outcome::Confirm, 0} : Verdict{Outcome::Message, 164};
    if (kind == 5) return stage <= 25 ? Verdict{Outcome::Message, 125} : Verdict{Outcome::Confirm, 0};
    if (ten && vipLevel() < 1) return {Outcome::VipShop, 0};
    if (stage <= 10) return {Outcome::Message, 48};
    return {Outcome::Confirm, 0};
}

GachaHallActions::Outcome GachaHallActions::draw(engine::Node* hall, int kind, bool ten) {
    const Verdict verdict = drawVerdict(kind, ten);
    SaveData data;
    switch (verdict.outcome) {
        case Outcome::Message:
            showAlarm(hall, verdict.message);
            break;
        case Outcome::VipShop:
            data.setrealtempvalue5(2);
            DiaPopup::openOn(hall);
            break;
        case Outcome::Confirm:
            Sound().normalbuttonsound();
            // Both values are stored before the popup is created, so it can read them from its
            // init on.
            data.setrealtempvalue4(kind);
            data.setrealtempvalue3(ten ? 2 : 1);
            ShopPlacement::clearMessage();
            addAtOrigin(hall, GachaBuyOkPopup::create());
            break;
    }
    return verdict.outcome;
}

void GachaHallActions::showAlarm(engine::Node* hall, int kind) { ScreenRequests::showAlarm(hall, kind, kPopupZ); }

void GachaHallActions::openGoldShop(engine::Node* hall) {
    if (!tutorialFinished()) return showAlarm(hall, kTutorialMessage);
    Sound().normalbuttonsound();
    ShopPlacement::clearMessage();
    GoldBuyPopup::openOn(hall);
}

void GachaHallActions::openDiaShop(engine::Node* hall) {
    if (!tutorialFinished()) return showAlarm(hall, kTutorialMessage);
    Sound().normalbuttonsound();
    SaveData().setpopuptouchcnt(0);
    ShopPlacement::clearMessage();
    DiaPopup::openOn(hall);
}

void GachaHallActions::openRates(engine::Node* hall) {
    Sound().normalbuttonsound();
    addAtOrigin(hall, GachaPersentPopup::create());
}

bool GachaHallActions::backButton(engine::Node* hall) {
    // Step 9 may leave by this button although the tutorial is not finished; backKey refuses it.
    if (SaveData().gettutorialcnt() != 9 && !tutorialFinished()) {
        showAlarm(hall, kTutorialMessage);
        return false;
    }
    return leave(hall);
}

bool GachaHallActions::backKey(engine::Node* hall) {
    SaveData data;
    data.setbackbuttoncnt(3);
    if (!tutorialFinished()) {
        showAlarm(hall, kTutorialMessage);
        return false;
    }
    return leave(hall);
}

bool GachaHallActions::leave(engine::Node* hall) {
    SaveData data;
    Sound().normalbuttonsound();
    ShopPlacement::clearMessage();
    if (data.getgameovermovecnt() != kFromResult) {
        // Written before the pop, for the screen underneath; takeRefresh leaves this value alone
        // so that the hall does not use it up.
        data.setmainvaluenew(kLeftForTown);
        engine::Director::getInstance()->popScene();
        return false;
    }
    // No town lies underneath: the tickets are read again, then a new town replaces the hall.
    data.setgameovermovecnt(0);
    ScreenRequests::start(hall, kTicketReread, 1);
    return true;
}

void GachaHallActions::followWaits(engine::Node* hall, bool& leavingForTown) {
    // The reload is considered only in a frame where no retry was asked for.
    if (!ScreenRequests::retryWhenAsked(hall)) ScreenRequests::reloadWhenGivenUp(hall);
    if (leavingForTown && ScreenRequests::isDone(kTicketReread)) {
        // Cleared first, so a further call cannot replace the scene a second time.
        leavingForTown = false;
        ServerWait::clear();
        MainScene::replaceRunningScene();
    }
}

bool GachaHallActions::takeRefresh(Pop& gold, Pop& dia) {
    SaveData data;
    const int refresh = data.getmainvaluenew();
    // Any other value is taken once: 2 and 3 also start a pop, the rest only have the balances
    // written again.
    if (refresh == 0 || refresh == kLeftForTown) return false;
    if (refresh == 2) gold.start();
    if (refresh == 3) dia.start();
    data.setmainvaluenew(0);
    return true;
}

// An idle pop leaves the label untouched. From 1, calls one to four show 1.04 to 1.16; the fifth
// reaches 1.2 and runs on into the second block, so it shows 1.16 again, and the ninth is back at
// 1. That last call still sets the label, which therefore rests at exactly 1.
void GachaHallActions::Pop::step(engine::Label* label) {
    if (!active) return;
    if (phase == 0) {
        if (scale < kPopTop - kEpsilon) scale += kPopStep;
        if (scale >= kPopTop - kEpsilon) phase = 1;
    }
    if (phase == 1) {
        if (scale > 1.f + kEpsilon) scale -= kPopStep;
        if (scale <= 1.f + kEpsilon) {
            scale = 1.f;
            phase = 0;
            active = false;
        }
    }
    label->setScale(scale);
}

namespace {

void setBalance(engine::Label* label, const std::string& text) {
    label->initWithTTF(text, "fonts/nanum.otf", 27.f, engine::Size(), engine::TextHAlignment::LEFT,
                       engine::TextVAlignment::TOP);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

}  // namespace

void GachaHallActions::writeBalances(engine::Label* gold, engine::Label* dia, const std::string& diaText) {
    char text[32];
    // Rounds to whole gold and cuts after 31 characters; 1234567 comes out as 1,234,567. The
    // diamond text is shown as the caller formatted it.
    std::snprintf(text, sizeof text, "%.0f", SaveData().getmygoldvalue());
    setBalance(gold, GameManager::getInstance()->insert_separator(text, ',', 3));
    setBalance(dia, diaText);
}
