#include "shop/GachaOneScene.h"

#include "shop/GachaBuyOkPopup.h"
#include "shop/GachaLinks.h"
#include "shop/ShopLabel.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kVipPoints = 100;
constexpr int kTutorialDone = 999;

}  // namespace

bool GachaOneScene::init() {
    if (!engine::Scene::init()) return false;
    setName(getTypeName());
    sound.card0sound();
    // The white flash of the card table hides the entry frame: the stage and the buttons follow
    // on the next, before the first card.
    stageAfterEntry = true;
    buildStage(darkButtonCover(), ShopLabel::text("globalstr1266"), 100000.f);
    addButton(CLOSE, "Button/closebutton.png", 414.f, "globalstr1130", 101.f, 374.f, 639.f);
    addButton(REBUY, "Button/rebuybutton1.png", 664.f, "globalstr1150", 51.f, 640.f, 906.f);
    addButton(REVEAL_ALL, "Button/allcheckbutton.png", 539.f, "globalstr1120", 101.f, 519.f, 761.f);
    GachaCardTable::Layout layout;
    layout.centres = {engine::Vec2(640.f, 354.f)};
    layout.deal = GachaCardTable::Deal::Single;
    layout.spinScale = 0.95f;
    layout.shareDealtCount = false;
    // The cards are hidden until dealt (the first on the 10th frame): each is made on a frame of
    // its own before then.
    layout.oneCardAFrame = true;
    table.build(this, layout);
    // Read once the scene stands at its place: a VIP level reached opens the diamond shop on it.
    shown = serverFunction();
    initFunction();
    if (savedata.gettutorialcnt() != kTutorialDone) buildTutorialHint();
    schedule(&GachaOneScene::scheduleFunction);
    return true;
}

GearResultHandoff::Card GachaOneScene::serverFunction() {
    const GearResultHandoff::Card card =
        GearResultHandoff::cardOfCode(savedata.getrealtempvalue4(), savedata.getsendenhance(0));
    GearResultHandoff::markFound(card);
    addVipPoints(kVipPoints);
    return card;
}

void GachaOneScene::initFunction() { table.dress(0, shown.category, shown.star, shown.item); }

void GachaOneScene::scheduleFunction(float) {
    if (savedata.gettutorialcnt() != kTutorialDone) stepTutorialHint();
    countDownBackKey();
    if (table.dealStep(sound)) showButton(REVEAL_ALL, true);
    table.effectsStep();
}

void GachaOneScene::turnCard() {
    if (savedata.gettutorialcnt() != kTutorialDone) showTutorialHint();
    table.turn(0, shown.star, sound);
    table.phase = 5;
    showButton(CLOSE, true);
    showButton(REBUY, true);
    showButton(REVEAL_ALL, false);
}

void GachaOneScene::touchCards(const engine::Vec2& point) {
    if (table.faceDownAt(point) == 0) turnCard();
}

bool GachaOneScene::buttonLive(int id) const {
    if (id == REVEAL_ALL) return table.phase == 4;
    return table.phase >= 5;
}

void GachaOneScene::act(int id) {
    if (id == REVEAL_ALL) {
        sound.normalbuttonsound();
        turnCard();
        return;
    }
    if (id == REBUY) {
        if (savedata.gettutorialcnt() != kTutorialDone) {
            ScreenRequests::showAlarm(this, 65, 99999);
            return;
        }
        sound.normalbuttonsound();
        // The same box and size: realtempvalue4 and realtempvalue3 are as the draw left them.
        if (GachaBuyOkPopup* popup = GachaBuyOkPopup::create()) ShopLabel::place(this, popup, 0.f, 0.f, 99999, 0.f, 0.f);
        return;
    }
    sound.normalbuttonsound();
    GachaLinks::replaceWith(GachaLinks::hall());
}

void GachaOneScene::backKey() {
    if (table.phase != 5) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    GachaLinks::replaceWith(GachaLinks::hall());
}
