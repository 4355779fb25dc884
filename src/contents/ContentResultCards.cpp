/*
 * Lays out the reward cards and takes them from undealt to face down to open. After build, the
 * scene calls dealStep each frame until it answers true; from then on openAt and openAll turn the
 * cards they find at state 1. Opening a card starts its gear light and the counter's pulse, which
 * effectStep and pulseStep carry on frame by frame.
 */
#include "contents/ContentResultCards.h"

#include <cstdint>
#include <utility>

#include "battle/ResultCardRules.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kCardY = 344.f;
constexpr int kCardWidth = 160;
constexpr int kCardHeight = 178;
constexpr int kDealStep = 8;
constexpr int kDealLast = 246;

}  // namespace

int ContentResultCards::firstCentreX(int boxes) {
    // Real places run from 240 to 640, so 0 can stand for no place; build then puts the cards at
    // (0, 0).
    if (boxes < 1 || boxes > kCards) return 0;
    return 640 - 100 * (boxes - 1);
}

void ContentResultCards::build(engine::Node* scene, int boxes, const ResultCardNodes::Look& look,
                               std::function<void(int)> face) {
    boxCount = boxes;
    boxesLeft = boxes;
    const int first = firstCentreX(boxes);
    for (int i = 0; i < kCards; ++i) {
        const int x = first == 0 ? 0 : first + 200 * i;
        const float y = first == 0 ? 0.f : kCardY;
        cardRect[i] = ScrollRect{x, static_cast<int>(y), kCardWidth, kCardHeight};
        card[i] = ResultCardNodes::buildShell(scene, engine::Vec2(static_cast<float>(x), y), look);
    }
    // The callback holds a pointer to this object, which must stay where it is until the faces are
    // finished.
    faces.start(kCards, [this, dress = std::move(face)](int i) {
        card[i].fillFrame();
        dress(i);
    });

    boxFrame = engine::Sprite::create("Ingame/boxframe.png");
    boxFrame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    boxFrame->setPosition(engine::Vec2(64.f, 30.f));
    scene->addChild(boxFrame, 1);
    countLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 26.f);
    countLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    countLabel->setPosition(engine::Vec2(103.f, 25.f));
    boxFrame->addChild(countLabel, 1);
    showCount(boxesLeft);
}

void ContentResultCards::showCount(int value) {
    countLabel->initWithTTF(std::to_string(value), "fonts/nanum.otf", 26.f);
    countLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

bool ContentResultCards::dealStep() {
    const int before = dealOpacity;
    dealOpacity += kDealStep;
    // Testing the value before the step keeps it within a byte: 240 becomes 248 and is shown, and
    // the next call, the 32nd from 0, ends the deal. Stop calling after true, as another call
    // would put opened cards back to state 1.
    if (before <= kDealLast) {
        for (int i = 0; i < boxCount && i < kCards; ++i) card[i].back->setOpacity(static_cast<uint8_t>(dealOpacity));
        return false;
    }
    dealOpacity = 255;
    faces.finish();
    for (int i = 0; i < boxCount && i < kCards; ++i) {
        effectsOn = 1;
        card[i].deal();
        cardState[i] = 1;
        card[i].face->setScale(1.f);
        card[i].back->setOpacity(255);
    }
    return true;
}

// State 2 keeps a card from being opened twice. The counter is left to the callers.
void ContentResultCards::open(int i) {
    faces.finish();
    sound.card2sound();
    card[i].turn();
    cardState[i] = 2;
    glowState[i] = 1;
}

void ContentResultCards::startPulse() {
    countScale = 1.f;
    countPulseOn = 1;
    countShrinking = 0;
}

int ContentResultCards::openAt(const ScrollRect& touch) {
    int opened = 0;
    for (int i = 0; i < kCards; ++i) {
        if (cardState[i] != 1 || !ScrollRect::collision(cardRect[i], touch)) continue;
        open(i);
        --boxesLeft;
        showCount(boxesLeft);
        startPulse();
        ++openedCount;
        ++opened;
    }
    return opened;
}

// openedCount is left alone, so allOpenedByTouch stays false if a dealt card was still closed.
void ContentResultCards::openAll() {
    boxesLeft = 0;
    showCount(0);
    startPulse();
    for (int i = 0; i < kCards; ++i)
        if (cardState[i] == 1) open(i);
}

void ContentResultCards::effectStep() {
    for (int i = 0; i < boxCount && i < kCards; ++i) card[i].flashFrame(glowState[i], glowTicks[i], glowOpacity[i]);
}

void ContentResultCards::pulseStep() {
    if (countPulseOn != 1) return;
    ResultCardRules::counterPulseStep(countScale, countPulseOn, countShrinking);
    countLabel->setScale(countScale);
}
