/*
 * Shows won items as face-down cards and turns them over, either one drawn card or five boxes from
 * which the items of a post are picked. openDraw and openPost choose between the two through
 * lobbyMode, which init reads once before serverFunction loads the items and the card table is
 * built to their number. From then on scheduleFunction steps the deal and the effects, while
 * touches turn cards through touchCards and, for a post, pickAt. The phase of the table ties it
 * together: finish sets it to 5, and only then do the close button and the back key leave.
 */
#include "shop/EventCardScene.h"

#include <string>

#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "net/GearResultHandoff.h"
#include "shop/ShopLabel.h"

namespace {

constexpr int kDrawMode = 0;
constexpr int kPostMode = 2;
constexpr int kTutorialDone = 999;
// Crystal categories 6 to 10 become kinds 1 to 5 in dressCrystal, which subtracts 5.
constexpr int kCrystalFirst = 6;
constexpr int kCrystalLast = 10;

bool isGear(int category) { return category >= 1 && category <= 5; }
bool isCrystal(int category) { return category >= kCrystalFirst && category <= kCrystalLast; }

std::string postTitleKey(int kind) {
    switch (kind) {
        case 1004: return "globalstr2005";
        case 1005: return "globalstr2006";
        case 1006: return "globalstr2007";
        case 1007: return "globalstr2008";
        default: return "globalstr2009";
    }
}

void dressCrystal(engine::Sprite* picture, int category, int step) {
    CristalManager::getInstance()->setImageSprite(picture, static_cast<CRISTAL_KIND>(category - 5), step, 0, true, 0,
                                                  false, true);
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
}

}  // namespace

bool EventCardScene::openDraw() {
    // Set before createScene, because init reads it to decide which kind of scene to build.
    GameManager::getInstance()->lobbyMode = kDrawMode;
    EventCardScene* scene = createScene();
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

bool EventCardScene::openPost() {
    GameManager::getInstance()->lobbyMode = kPostMode;
    EventCardScene* scene = createScene();
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

// Puts the mode back however the scene ends, so a post's mode does not outlive it.
EventCardScene::~EventCardScene() { GameManager::getInstance()->lobbyMode = kDrawMode; }

bool EventCardScene::init() {
    if (!engine::Scene::init()) return false;
    setName("EventCardScene");
    sound.card0sound();
    // Kept as a member because leave and backKey reset lobbyMode while the scene still exists.
    post = GameManager::getInstance()->lobbyMode == kPostMode;
    // Has to come before the table is laid out: it sets count, which decides how many cards there
    // are and where they lie.
    serverFunction();
    std::string title = ShopLabel::text("globalstr1607");
    if (post) {
        title = ShopLabel::text(postTitleKey(GameManager::getInstance()->claimedPostKind)) + " " +
                ShopLabel::text("globalstr2004");
    }
    buildStage(false, title, 400.f);
    // Both buttons are given the same place, so only one may show at a time; finish swaps them.
    addButton(REVEAL_ALL, "Button/allcheckbutton.png", 539.f, "globalstr1120", 101.f, 519.f, 761.f);
    addButton(CLOSE, "Button/closebutton.png", 539.f, "globalstr1130", 101.f, 519.f, 761.f);
    if (post) {
        engine::Label* notice = ShopLabel::make("", 30.f);
        notice->setName("postNotice");
        ShopLabel::fit(notice, ShopLabel::text("globalstr2010"), 30.f, 400.f);
        notice->setTextColor(engine::Color4B(255, 0, 0, 255));
        notice->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
        ShopLabel::place(this, notice, 630.f, 500.f, 10);
    }
    GachaCardTable::Layout layout;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x 640 with 200 between cards. One card lies at 640; five lie at 240,
        // 440, 640, 840 and 1040.
        layout.centres.emplace_back(640.f - 100.f * static_cast<float>(count - 1) + 200.f * static_cast<float>(i), 354.f);
    }
    layout.deal = GachaCardTable::Deal::Together;
    layout.shareDealtCount = false;
    table.build(this, layout);
    for (int i = 0; i < count; ++i) {
        RevealCard& card = table.card(i);
        table.dressBack(i, "Popup/cardbox.png");
        // Only gear has a star, so it stays hidden until a gear item is put on the card.
        card.star->setVisible(false);
        engine::Sprite* plate = engine::Sprite::create("Gear/gearnumbercover.png");
        ShopLabel::place(card.frame, plate, 0.f, 0.f, 3, 0.f, 0.f);
        engine::Label* label = ShopLabel::make("", 18.f, "fonts/nanum.otf");
        label->setColor(engine::Color3B(0, 255, 0));
        ShopLabel::place(card.frame, label, 147.f, 157.f, 3, 1.f, 0.5f);
        plates[static_cast<std::size_t>(i)] = plate;
        counts[static_cast<std::size_t>(i)] = label;
        if (post && savedata.getsendvspuregear(3, i) >= 1) setCount(i, savedata.getsendvspuregear(3, i));
    }
    if (!post) {
        if (isCrystal(category)) {
            // A drawn crystal is labelled +4. Any other draw hides the plate and its number.
            setCount(0, 4);
        } else {
            plates[0]->setVisible(false);
            counts[0]->setVisible(false);
        }
    }
    initFunction();
    // The hint is built before the schedule starts, since scheduleFunction steps it from its first
    // run for as long as the tutorial is not done.
    if (savedata.gettutorialcnt() != kTutorialDone) buildTutorialHint();
    schedule(&EventCardScene::scheduleFunction);
    return true;
}

void EventCardScene::setCount(int box, int amount) {
    // The huge width means the number is in effect never limited by it.
    ShopLabel::fit(counts[static_cast<std::size_t>(box)], "+" + std::to_string(amount), 18.f, 100000.f, "fonts/nanum.otf");
}

void EventCardScene::serverFunction() {
    if (!post) {
        // A draw is always a single card: its category comes from realtempvalue4 and its code from
        // the first sendenhance value.
        count = limit = 1;
        category = savedata.getrealtempvalue4();
        if (category <= 5) {
            const GearResultHandoff::Card card = GearResultHandoff::cardOfCode(category, savedata.getsendenhance(0));
            drawnStar = card.star;
            drawnItem = card.item;
            GearResultHandoff::markFound(card);
        }
        return;
    }
    count = kBoxes;
    // The post lies in a table: (4, 0) is the number of items, and for item k rows 1, 2 and 3 hold
    // category, code and count. A negative number is taken as 0.
    const int items = savedata.getsendvspuregear(4, 0);
    limit = items < 0 ? 0 : items;
    if (limit > kBoxes) {
        // Only five boxes can be picked: the rest of the post is not shown here.
        for (int k = kBoxes; k < limit && k < kRows; ++k) {
            engine::log("!!!! EventCardScene: item %d of the post (category %d, code %d, count %d) has no box", k,
                        savedata.getsendvspuregear(1, k), savedata.getsendvspuregear(2, k),
                        savedata.getsendvspuregear(3, k));
        }
        limit = kBoxes;
    }
    // Runs over all rows and not just the first five, so gear that has no box is marked as found
    // too. Star and item are decoded here once, for onClickBox to use at the pick.
    for (int k = 0; k < kRows; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        rowStar[at] = 0;
        rowItem[at] = 0;
        const int rowCategory = savedata.getsendvspuregear(1, k);
        if (!isGear(rowCategory)) continue;
        const GearResultHandoff::Card card = GearResultHandoff::cardOfCode(rowCategory, savedata.getsendvspuregear(2, k));
        rowStar[at] = card.star;
        rowItem[at] = card.item;
        GearResultHandoff::markFound(card);
    }
}

void EventCardScene::initFunction() {
    // The boxes of a post stay undressed here, because which item a box shows depends on the order
    // of the picks.
    if (post) return;
    if (isGear(category)) {
        table.dress(0, category, drawnStar, drawnItem);
        table.card(0).star->setVisible(true);
        return;
    }
    if (isCrystal(category)) {
        RevealCard& card = table.card(0);
        dressCrystal(card.picture, category, savedata.getsendenhance(0));
        card.light->setTexture("Effect/gearlight.png");
        card.light->setOpacity(0);
    }
}

void EventCardScene::scheduleFunction(float) {
    if (savedata.gettutorialcnt() != kTutorialDone) stepTutorialHint();
    countDownBackKey();
    // The button that turns all cards is offered for a draw only; in a post the player has to pick
    // the boxes.
    if (table.dealStep(sound) && !post) showButton(REVEAL_ALL, true);
    table.effectsStep();
}

void EventCardScene::finish() {
    // Phase 5 is what buttonLive and backKey test before they let the player leave.
    table.phase = 5;
    showButton(CLOSE, true);
    showButton(REVEAL_ALL, false);
}

void EventCardScene::touchCards(const engine::Vec2& point) {
    const int box = table.faceDownAt(point);
    // A negative box means that no face-down card lies under the point, so a card already turned
    // cannot be used again.
    if (box < 0) return;
    if (!post) {
        if (savedata.gettutorialcnt() != kTutorialDone) showTutorialHint();
        table.turn(0, drawnStar, sound);
        // A draw has only this one card, so turning it ends the scene's work.
        finish();
        return;
    }
    pickAt(box);
}

void EventCardScene::pickAt(int box) {
    // Once the picks are used up, further touches on the remaining boxes do nothing.
    if (picks >= limit) return;
    // The box is dressed before it is turned, and before picks goes up, because onClickBox takes
    // picks as the row of the item.
    onClickBox(box);
    // Tested before the increment: with a limit of 3, the third pick has picks at 2, and 2 + 1
    // reaches the limit.
    if (picks + 1 == limit) finish();
    if (savedata.gettutorialcnt() != kTutorialDone) showTutorialHint();
    showButton(REVEAL_ALL, false);
    // Every pick shows the same glow, whatever its item.
    table.turn(box, 6, sound);
    ++picks;
}

void EventCardScene::onClickBox(int box) {
    RevealCard& card = table.card(box);
    // Items are handed out in the order of the picks, not by the box's place. If the fifth box is
    // touched first, it shows row 0.
    const int k = picks;
    const int rowCategory = savedata.getsendvspuregear(1, k);
    const int code = savedata.getsendvspuregear(2, k);
    const int amount = savedata.getsendvspuregear(3, k);
    const float half = card.frame->getContentSize().width / 2.f;
    auto named = [&card](const std::string& text) { GearPopupKit::refit(card.name, text, 18.f, RevealCard::kNameWidth); };
    if (isGear(rowCategory)) {
        const int star = rowStar[static_cast<std::size_t>(k)];
        // Joins the star and item that serverFunction split apart, as picture and name are looked
        // up by the combined code.
        const int gear = GearItem::codeOf(star, rowItem[static_cast<std::size_t>(k)]);
        card.picture->setTexture(GearItem::imagePath(rowCategory, gear));
        card.picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
        card.star->setTexture("Gear/star" + std::to_string(star) + ".png");
        card.star->setVisible(true);
        named(GearItem::name(rowCategory, gear));
    } else if (isCrystal(rowCategory)) {
        dressCrystal(card.picture, rowCategory, code);
    } else if (rowCategory == 100 || rowCategory == 101) {
        card.picture->setTexture(rowCategory == 100 ? "Popup/gamegold.png" : "Popup/gamedia.png");
        card.picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
        named(ShopLabel::text(rowCategory == 100 ? "globalstr460" : "globalstr547"));
    } else if (rowCategory == 102 || rowCategory == 103) {
        card.picture->setTexture(rowCategory == 102 ? "Popup/quest3.png" : "Popup/quest8.png");
        card.picture->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        // These two pictures hang from the middle of their top edge, so they are moved to the
        // middle of the frame; the other pictures hang from their upper left corner.
        card.picture->setPosition(engine::Vec2(half, 130.f));
        named(ShopLabel::text(rowCategory == 102 ? "globalstr1751" : "globalstr461"));
    }
    if (amount >= 1) {
        if (rowCategory >= 1 && rowCategory <= 9) {
            plates[static_cast<std::size_t>(box)]->setVisible(false);
            counts[static_cast<std::size_t>(box)]->setVisible(false);
        } else {
            setCount(box, amount);
        }
    }
    card.light->setTexture("Effect/gearlight.png");
    // The glow is loaded but fully transparent, so it does not show on the box yet.
    card.light->setOpacity(0);
}

bool EventCardScene::buttonLive(int id) const {
    // The two buttons share one place, so the phase decides which of them a touch reaches: 4 for
    // turning all cards, 5 for closing.
    if (id == REVEAL_ALL) return table.phase == 4;
    return table.phase == 5;
}

void EventCardScene::act(int id) {
    if (id == CLOSE) return leave();
    // In a post the cards cannot all be turned while picks are left.
    if (post && picks < limit) return;
    if (savedata.gettutorialcnt() != kTutorialDone) showTutorialHint();
    sound.normalbuttonsound();
    for (int i = 0; i < count; ++i) {
        // Cards the player has already turned are skipped.
        if (table.stateOf(i) == GachaCardTable::FACE_DOWN) table.turn(i, drawnStar, sound);
    }
    finish();
}

void EventCardScene::leave() {
    GameManager::getInstance()->lobbyMode = kDrawMode;
    sound.normalbuttonsound();
    engine::Director::getInstance()->popScene();
}

void EventCardScene::backKey() {
    // Follows the same rule as the close button: no leaving before the cards are done. Unlike
    // leave, it also sets backbuttoncnt to 3.
    if (table.phase != 5) return;
    GameManager::getInstance()->lobbyMode = kDrawMode;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    engine::Director::getInstance()->popScene();
}
