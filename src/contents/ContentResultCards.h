#pragma once

#include <functional>

#include "battle/ResultCardNodes.h"
#include "battle/ResultFaceQueue.h"
#include "core/Sound.h"
#include "ui/ScrollRect.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The reward cards of the dungeons' and trials' result scenes (the cave's, the illusion
// trial's): five cards in a row centred by their count, dealt face down by the opacity of their
// boxes, opened one by touch or all at once, the box counter that pulses as they open, and the
// gear light that flashes over each card opened. Each scene keeps its own faces, buttons and
// rules; these are the mechanics they share. Only the first boxCount cards are ever dealt.
class ContentResultCards final {
public:
    static constexpr int kCards = 5;

    // The centre x of the first card for a count of 1 to 5 (640, 540, 440, 340, 240): the row
    // steps by 200 and stands around the middle; any other count has no places.
    static int firstCentreX(int boxCount);

    // The five cards on the scene, with their touch rectangles; the box counter too. The cards'
    // frames are filled, and `face(slot)` dresses each, on the frames the deal fades the backs in
    // (faceStep), or at once when a card is dealt or opened sooner.
    void build(engine::Node* scene, int boxes, const ResultCardNodes::Look& look, std::function<void(int)> face);
    void faceStep() { faces.step(); }
    void showCount(int value);

    // A frame of the deal: the boxes fade in by 8 a frame; answers true on the frame the deal
    // ends, when the cards lie face down and can be opened.
    bool dealStep();
    // Opens every face-down card whose rectangle holds the touch (touch rectangle of the card
    // test: touch x + 80 less the x-offset, touch y + 89); answers how many it opened.
    int openAt(const ScrollRect& touch);
    // Opens every card still face down; the counter shows 0.
    void openAll();
    // Every dealt card was opened by touch.
    bool allOpenedByTouch() const { return openedCount == boxCount; }

    // A frame of the gear lights (once the cards are dealt) and of the counter's pulse.
    void effectStep();
    void pulseStep();

    ResultCardNodes card[kCards];
    ScrollRect cardRect[kCards];
    int cardState[kCards] = {};  // 0 not dealt, 1 face down, 2 open
    int glowTicks[kCards] = {};
    int glowState[kCards] = {};  // 0 idle, 1 holding, 2 fading, 3 done
    int glowOpacity[kCards] = {255, 255, 255, 255, 255};
    int dealOpacity = 0;
    int boxCount = 0;
    int boxesLeft = 0;
    int openedCount = 0;
    int effectsOn = 0;
    float countScale = 1.f;
    int countPulseOn = 0;
    int countShrinking = 0;
    engine::Sprite* boxFrame = nullptr;
    engine::Label* countLabel = nullptr;
    ResultFaceQueue faces;

private:
    void open(int i);
    void startPulse();

    Sound sound;
};
