/*
 * Runs a table of reveal cards from hidden, through dealing and dropping, to face up. build sizes
 * the per-card lists that the card calls index, so it comes first; dress and dressBack may follow
 * at once, even for a card whose nodes do not exist yet. dealStep and effectsStep each advance by
 * one frame a call: phase picks what is dealt next, while states tracks each card by itself. A
 * landed card is turned by turn, either for a touch found by faceDownAt or from revealAllStep.
 */
#include "shop/GachaCardTable.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/ScrollRect.h"

namespace {

constexpr int kRowTicks = 9;     // a card every 10th frame
constexpr int kBonusTicks = 14;  // the bonus card 15 frames after the bottom row
constexpr int kSingleTicks = 10;
constexpr float kDropFrom = 4.f;
// On a scale of its own a card lands on its 12th step (3 / 0.25); quarters are exact in a float,
// so no rounding shifts that frame.
constexpr float kDropStep = 0.25f;

}  // namespace

void GachaCardTable::build(engine::Node* owner, const Layout& given) {
    scene = owner;
    layout = given;
    const std::size_t n = layout.centres.size();
    cards.assign(n, RevealCard());
    states.assign(n, WAITING);
    scales.assign(n, kDropFrom);
    dresses.assign(n, Dress());
    made = 0;
    if (!layout.oneCardAFrame) makeAll();
    effects.pulseShape = RevealEffects::kTurnAtTopPulse;
    flashSprite = engine::Sprite::create("MainScene/light.png");
    flashSprite->setName("whiteFlash");
    flashSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    flashSprite->setPosition(engine::Vec2(-300.f, 0.f));
    flashSprite->setScale(2.f);
    scene->addChild(flashSprite, 999);
}

void GachaCardTable::makeCard(int i) {
    const RevealCard::Look look;
    RevealCard& card = cards[static_cast<std::size_t>(i)];
    card = RevealCard::build(scene, layout.centres[static_cast<std::size_t>(i)], look);
    card.spin->setScale(layout.spinScale);
    if (layout.backZByIndex) card.back->setLocalZOrder(5 + i);
    // A face given before the nodes existed was only stored; it is put on here.
    applyDress(i);
}

// Cards are made in card order only, so that their nodes stand in the order of a table made whole.
void GachaCardTable::makeUpTo(int i) {
    while (made <= i && made < count()) makeCard(made++);
}

void GachaCardTable::makeAll() { makeUpTo(count() - 1); }

void GachaCardTable::applyDress(int i) {
    const Dress& given = dresses[static_cast<std::size_t>(i)];
    if (!given.given) return;
    if (given.back.empty()) {
        dress(i, given.category, given.star, given.item);
    } else {
        dressBack(i, given.back);
    }
}

void GachaCardTable::dress(int i, int category, int star, int item) {
    RevealCard& card = cards[static_cast<std::size_t>(i)];
    // With no nodes to paint, the face waits in dresses until makeCard; a second call before then
    // replaces the first.
    if (!card.built()) {
        dresses[static_cast<std::size_t>(i)] = Dress{true, category, star, item, std::string()};
        return;
    }
    card.deal(category, star, item);
    card.state = RevealCard::kEmpty;
    card.light->setTexture(star >= 3 ? "Effect/gearlight" + std::to_string(star) + ".png" : "Effect/gearlight.png");
    card.light->setOpacity(0);
    hide(card);
}

void GachaCardTable::dressBack(int i, const std::string& picture) {
    RevealCard& card = cards[static_cast<std::size_t>(i)];
    if (!card.built()) {
        dresses[static_cast<std::size_t>(i)] = Dress{true, 0, 0, 0, picture};
        return;
    }
    card.back->setTexture(picture);
    hide(card);
}

void GachaCardTable::hide(RevealCard& card) {
    card.back->setVisible(false);
    card.frame->setVisible(false);
    card.spin->setVisible(false);
    card.pulse->setVisible(false);
}

float GachaCardTable::scaleOf(int i) const {
    return layout.deal == Deal::Together ? sharedScale : scales[static_cast<std::size_t>(i)];
}

int GachaCardTable::lastToDeal() const {
    // Rows deal the bottom row downwards, so its last card is index 5, not the highest; only bonus
    // card 10 comes after it.
    if (layout.deal != Deal::Rows) return count() - 1;
    return layout.bonus ? 10 : 5;
}

void GachaCardTable::deal(int i) {
    if (i < 0 || i >= count()) return;
    makeUpTo(i);
    states[static_cast<std::size_t>(i)] = DEALT;
}

bool GachaCardTable::dealStep(Sound& sound) {
    // The argument is copied before the loop raises made, so this builds one card a call, and none
    // once all exist.
    makeUpTo(made);
    // Rows test the count before this call, Single and Together the raised one, so 9 and 10 both
    // mean the tenth call. Ten Rows cards are dealt on calls 10, 20 and so on to 100, and the last
    // lands on call 111; a bonus card is dealt on 115 and lands on 126.
    const int before = dealTicks++;
    switch (layout.deal) {
        case Deal::Rows:
            if (before == kRowTicks && phase == 0) {
                deal(cursor);
                dealTicks = 0;
                if (cursor == 4) {
                    cursor = 9;
                    phase = 1;
                } else {
                    ++cursor;
                }
            } else if (before == kRowTicks && phase == 1) {
                deal(cursor);
                dealTicks = 0;
                if (cursor == 5) {
                    cursor = 10;
                    phase = layout.bonus ? 2 : 3;
                } else {
                    --cursor;
                }
            } else if (before == kBonusTicks && phase == 2) {
                deal(10);
                phase = 3;
            }
            break;
        case Deal::Single:
            if (dealTicks == kSingleTicks && phase == 0) {
                deal(0);
                dealTicks = 0;
                phase = 3;
            }
            break;
        case Deal::Together:
            if (dealTicks == kSingleTicks && phase == 0) {
                for (int i = 0; i < count(); ++i) deal(i);
                dealTicks = 0;
                phase = 3;
            }
            break;
    }
    bool landedLast = false;
    // Runs after the dealing, so a card dealt in this call already takes its first step down.
    for (int i = 0; i < count(); ++i) drop(i, sound, landedLast);
    return landedLast;
}

void GachaCardTable::drop(int i, Sound& sound, bool& landedLast) {
    int& state = states[static_cast<std::size_t>(i)];
    RevealCard& card = cards[static_cast<std::size_t>(i)];
    if (state == DEALT) {
        state = DROPPING;
        card.back->setVisible(true);
        card.back->setLocalZOrder(layout.shareDealtCount ? 6 + dealtCount : 6);
        ++dealtCount;
        card.frame->setVisible(true);
    }
    if (state != DROPPING) return;
    // With Together each dropping card steps the one shared scale, so the fall quickens with their
    // number: four cards take 1 off it in a frame.
    float& scale = layout.deal == Deal::Together ? sharedScale : scales[static_cast<std::size_t>(i)];
    scale -= kDropStep;
    if (scale <= 1.f) {
        sound.card1sound();
        card.spin->setVisible(true);
        card.pulse->setVisible(true);
        scale = 1.f;
        state = FACE_DOWN;
        if (i == lastToDeal()) {
            phase = 4;
            landedLast = true;
        }
    }
    card.back->setScale(scale);
}

void GachaCardTable::effectsStep() {
    effects.step();
    for (RevealCard& card : cards) {
        if (card.built()) card.frameStep(effects);
    }
    effects.fadeFlash(flashSprite);
}

// The card's state is not looked at, so the caller must pick one that is face down.
void GachaCardTable::turn(int i, int star, Sound& sound) {
    makeUpTo(i);
    RevealCard& card = cards[static_cast<std::size_t>(i)];
    card.turn();
    states[static_cast<std::size_t>(i)] = FACE_UP;
    if (star <= 2) {
        sound.card2sound();
        return;
    }
    sound.card3sound();
    card.glowStar(star);
}

int GachaCardTable::faceDownAt(const engine::Vec2& designPoint) const {
    const ScrollRect touch = RevealCard::touchRect(designPoint);
    for (int i = 0; i < count(); ++i) {
        // A card still dropping cannot be hit; where two overlap, the lower index wins.
        if (states[static_cast<std::size_t>(i)] == FACE_DOWN && card(i).hitBy(touch)) return i;
    }
    return -1;
}

int GachaCardTable::faceUpCount() const {
    int up = 0;
    for (int state : states) up += state == FACE_UP ? 1 : 0;
    return up;
}

// Each turned card sets the counter back to 0, so it gets past 5 only when none is face down. Ten
// landed cards turn on calls 5, 10 and so on to 50; with endAt 6, call 56 answers true. stars
// needs an entry for each card, and an endAt below 5 would end the stepping before the first turn.
bool GachaCardTable::revealAllStep(Sound& sound, const std::vector<int>& stars, int endAt) {
    if (revealAllState != 1) return false;
    ++revealAllSteps;
    for (int i = 0; i < count(); ++i) {
        if (states[static_cast<std::size_t>(i)] == FACE_DOWN && revealAllSteps >= 5) {
            turn(i, stars[static_cast<std::size_t>(i)], sound);
            revealAllSteps = 0;
            break;
        }
    }
    if (revealAllSteps != endAt) return false;
    revealAllState = 2;
    phase = 5;
    return true;
}
