#include "shop/ShopCardScene.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shop/ShopLabel.h"

namespace {

constexpr int kBagQuest = 14;
constexpr int kRevealAllEnd = 5;

}  // namespace

bool ShopCardScene::init() {
    if (!engine::Scene::init()) return false;
    setName("ShopCardScene");
    sound.card0sound();
    serverFunction();
    savedata.setquestvalue(kBagQuest, savedata.getquestvalue(kBagQuest) + 1);
    if (savedata.getquestvalue(kBagQuest) >= 1 && savedata.getquesttodayonoff(kBagQuest) == 0) {
        savedata.setnewredonoff(3, 1);
    }
    // The white flash of the card table hides the entry frame: the stage and the buttons follow
    // on the next, before the first card.
    stageAfterEntry = true;
    buildStage(true, ShopLabel::text("globalstr895"), 220.f);
    addButton(REVEAL_ALL, "Button/allcheckbutton.png", 539.f, "globalstr1120", 101.f, 519.f, 761.f);
    addButton(CLOSE, "Button/closebutton.png", 539.f, "globalstr1130", 101.f, 519.f, 761.f);
    GachaCardTable::Layout layout;
    for (int i = 0; i < 5; ++i) layout.centres.emplace_back(240.f + 200.f * static_cast<float>(i), 454.f);
    for (int i = 5; i < 10; ++i) layout.centres.emplace_back(200.f * static_cast<float>(i) - 760.f, 234.f);
    layout.deal = GachaCardTable::Deal::Rows;
    layout.backZByIndex = true;
    // The cards are hidden until dealt (the first on the 10th frame): each is made on a frame of
    // its own before then.
    layout.oneCardAFrame = true;
    table.build(this, layout);
    initFunction();
    schedule(&ShopCardScene::scheduleFunction);
    return true;
}

void ShopCardScene::serverFunction() {
    bundle.clear();
    stars.clear();
    tracedCodes.clear();
    traced = 0;
    for (int i = 0; i < kCards; ++i) {
        const int code = savedata.getreccard(1, i);
        tracedCodes.push_back(code);
        bundle.push_back(GearResultHandoff::cardOfCode(savedata.getreccard(0, i), code));
        stars.push_back(bundle.back().star);
    }
    foundMarked = false;
}

// On the first frame after the entry: the scenes under the reveal, which read the marks, are
// paused until it closes.
void ShopCardScene::markBundleFound() {
    if (foundMarked) return;
    foundMarked = true;
    GearResultHandoff::markFound(bundle);
}

void ShopCardScene::initFunction() {
    // Every category takes its pictures as the rest of the game does (category 5 from folder 8).
    for (int i = 0; i < kCards; ++i) table.dress(i, categoryAt(i), starAt(i), bundle[static_cast<std::size_t>(i)].item);
}

// The bag's trace, a card's line a frame while the cards are made.
void ShopCardScene::traceNextCard() {
    if (traced >= tracedCodes.size()) return;
    const int code = tracedCodes[traced++];
    engine::log("tempcard %d, tempstar %d   getreccard : %d", code % 5, code / 5 + 1, code);
}

void ShopCardScene::scheduleFunction(float) {
    markBundleFound();
    traceNextCard();
    countDownBackKey();
    if (table.dealStep(sound)) showButton(REVEAL_ALL, true);
    table.effectsStep();
    if (table.revealAllStep(sound, stars, kRevealAllEnd)) {
        showButton(CLOSE, true);
    }
}

void ShopCardScene::touchCards(const engine::Vec2& point) {
    if (table.revealAllState != 0) return;
    const int card = table.faceDownAt(point);
    if (card >= 0) table.turn(card, starAt(card), sound);
    if (table.allFaceUp() && table.phase != 5) {
        table.phase = 5;
        showButton(CLOSE, true);
        showButton(REVEAL_ALL, false);
    }
}

bool ShopCardScene::buttonLive(int id) const {
    if (id == REVEAL_ALL) return table.phase == 4 && table.revealAllState == 0;
    return table.phase >= 5;
}

void ShopCardScene::act(int id) {
    sound.normalbuttonsound();
    if (id == REVEAL_ALL) {
        table.startRevealAll();
        showButton(REVEAL_ALL, false);
        return;
    }
    leave();
}

void ShopCardScene::backKey() {
    if (table.phase != 5) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leave();
}

void ShopCardScene::leave() { engine::Director::getInstance()->popScene(); }
