/*
 * Shows eleven drawn cards and leads from dealing them to the close and rebuy buttons. init reads
 * the draw into drawn and stars, builds the table, dresses each card and then schedules the tick.
 * The tick deals the cards, fades in the bonus plate and advances the reveal of all cards, while
 * touchCards turns single ones. Both ways of turning end by showing the close and rebuy buttons,
 * and table.phase decides which buttons can be pressed.
 */
#include "shop/GachaScene.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaBuyOkPopup.h"
#include "shop/GachaLinks.h"
#include "shop/ShopLabel.h"

namespace {

constexpr int kVipPoints = 1000;
constexpr int kRevealAllEnd = 6;

}  // namespace

bool GachaScene::init() {
    if (!engine::Scene::init()) return false;
    setName("GachaScene");
    sound.card0sound();
    kind = savedata.getrealtempvalue4();
    // Needs kind, and must come before initFunction, whose starAt and itemAt index into drawn.
    serverFunction();
    buildStage(false, ShopLabel::text("globalstr1266"), 100000.f);
    addButton(CLOSE, "Button/closebutton.png", 414.f, "globalstr1130", 101.f, 374.f, 639.f);
    addButton(REVEAL_ALL, "Button/allcheckbutton.png", 539.f, "globalstr1120", 101.f, 519.f, 761.f);
    addButton(REBUY, "Button/rebuybutton10.png", 664.f, "globalstr1150", 52.f, 640.f, 906.f);
    plate = engine::Sprite::create("Popup/bonus.png");
    plate->setName("bonusPlate");
    plate->setOpacity(0);
    ShopLabel::place(this, plate, 1055.f, 437.f, 3, 0.f, 0.f);
    bonusText = ShopLabel::make("", 24.f);
    ShopLabel::fit(bonusText, ShopLabel::text("globalstr1212"), 24.f, 145.f);
    bonusText->setTextColor(engine::Color4B(239, 217, 150, 255));
    ShopLabel::shadow(bonusText);
    bonusText->setOpacity(0);
    ShopLabel::place(plate, bonusText, 84.f, 21.f, 3);

    GachaCardTable::Layout layout;
    // Both rows use x 140, 340, 540, 740 and 940: card 5 gives 1000 - 860 = 140. The bonus card
    // stands at y 344, halfway between the rows at 454 and 234.
    for (int i = 0; i < 5; ++i) layout.centres.emplace_back(140.f + 200.f * static_cast<float>(i), 454.f);
    for (int i = 5; i < 10; ++i) layout.centres.emplace_back(200.f * static_cast<float>(i) - 860.f, 234.f);
    layout.centres.emplace_back(1140.f, 344.f);
    layout.deal = GachaCardTable::Deal::Rows;
    layout.bonus = true;
    table.build(this, layout);
    addVipPoints(kVipPoints);
    initFunction();
    schedule(&GachaScene::scheduleFunction);
    return true;
}

void GachaScene::serverFunction() {
    drawn = GearResultHandoff::drawCards(kind, 0, kCards);
    // Emptied first so that stars keeps one entry per card, in the order of drawn, even if this
    // runs again.
    stars.clear();
    for (const GearResultHandoff::Card& card : drawn) stars.push_back(card.star);
    GearResultHandoff::markFound(drawn);
}

void GachaScene::initFunction() {
    for (int i = 0; i < kCards; ++i) table.dress(i, kind, starAt(i), itemAt(i));
}

void GachaScene::scheduleFunction(float) {
    countDownBackKey();
    const int before = table.phase;
    if (table.dealStep(sound)) showButton(REVEAL_ALL, true);
    // The phase was read before dealStep, so the change from 2 to 3 is seen on one tick and the
    // fade starts there.
    if (before == 2 && table.phase == 3) bonusFade = 1;
    if (bonusFade == 1) {
        // Opacity climbs by 7 a tick and reaches 252 on the 36th. The 37th would make it 259,
        // which wraps to 3 in a uint8_t, so it is set to 255 and the fade ends.
        const int was = bonusOpacity;
        bonusOpacity += 7;
        if (was >= 248) {
            bonusOpacity = 255;
            bonusFade = 2;
        }
        plate->setOpacity(static_cast<uint8_t>(bonusOpacity));
        bonusText->setOpacity(static_cast<uint8_t>(bonusOpacity));
    }
    table.effectsStep();
    if (table.revealAllStep(sound, stars, kRevealAllEnd)) {
        showButton(CLOSE, true);
        showButton(REBUY, true);
    }
}

void GachaScene::touchCards(const engine::Vec2& point) {
    // Once the reveal of all cards has started, single touches no longer turn cards.
    if (table.revealAllState != 0) return;
    const int card = table.faceDownAt(point);
    if (card >= 0) table.turn(card, starAt(card), sound);
    // Tested on each touch, even one that hits no card, so finish can run again and must stay
    // repeatable.
    if (table.allFaceUp()) finish();
}

void GachaScene::finish() {
    table.phase = 5;
    showButton(CLOSE, true);
    showButton(REBUY, true);
    showButton(REVEAL_ALL, false);
}

bool GachaScene::buttonLive(int id) const {
    if (id == REVEAL_ALL) return table.phase == 4 && table.revealAllState == 0;
    return table.phase >= 5;
}

void GachaScene::act(int id) {
    sound.normalbuttonsound();
    if (id == REVEAL_ALL) {
        table.startRevealAll();
        showButton(REVEAL_ALL, false);
        return;
    }
    if (id == REBUY) {
        // The same box and size: realtempvalue4 and realtempvalue3 are as the draw left them.
        if (GachaBuyOkPopup* popup = GachaBuyOkPopup::create()) {
            ShopLabel::place(this, popup, 0.f, 0.f, 99999, 0.f, 0.f);
        }
        return;
    }
    GachaLinks::replaceWith(GachaLinks::hall());
}

void GachaScene::backKey() {
    if (table.phase != 5) return;
    sound.normalbuttonsound();
    // The reveals ignore the back key while this count is not 0, so it is set before the scene is
    // replaced.
    savedata.setbackbuttoncnt(3);
    GachaLinks::replaceWith(GachaLinks::hall());
}
