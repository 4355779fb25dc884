#pragma once

#include <string>
#include <vector>

#include "core/Sound.h"
#include "engine/base/Geometry.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The card mechanics of the draw reveals (the single and ten draws, the lucky bag, the event
// reveal and the tutorial's): cards dealt one by one or together, each dropping from scale 4 by
// 0.25 a frame onto the table, turned by touch or by the reveal-all stepping (one card every 5
// frames in card order), with the grade flash, the lights of the face-down cards, the star glow
// of turned cards of three stars or more and the white flash of the entry. The scenes keep
// their layouts, buttons and rules.
//
// Phases: 0 dealing (the top row), 1 dealing the bottom row, 2 waiting for the bonus card,
// 3 all dealt, 4 the last card has landed (reveal-all offered), 5 done (set by the scene).
class GachaCardTable final {
public:
    enum class Deal {
        Rows,      // one every 10 frames: 0 to 4, then the bottom row 9 down to 5, then the bonus
        Single,    // the one card at the 10th frame
        Together,  // every card at the 10th frame, all falling on one shared scale
    };
    // The card's deal state: not dealt, dealt in this frame, dropping, face down, face up.
    enum CardState : int { WAITING = 0, DEALT = 1, DROPPING = 2, FACE_DOWN = 3, FACE_UP = 4 };

    struct Layout {
        std::vector<engine::Vec2> centres;
        Deal deal = Deal::Rows;
        bool bonus = false;           // Rows: card 10, 15 frames after the bottom row
        float spinScale = 0.9f;
        bool backZByIndex = false;    // backs wait at z 5 + index (else 5)
        bool shareDealtCount = true;  // dealt backs go to z 6 + cards dealt so far (else 6)
        // The cards are made and dressed one a frame, in card order, from the first deal step on
        // (all of ten before the first is dealt); before that they exist only as places.
        bool oneCardAFrame = false;
    };

    // Builds the cards (hidden) and the white flash on the scene.
    void build(engine::Node* scene, const Layout& layout);
    // Cards made so far (all of them unless the layout makes one a frame).
    int madeCount() const { return made; }
    // Makes the cards not made yet at once.
    void makeAll();

    // Gives card i the face of a gear (its back by category, name, picture, star strip and the
    // grade flash of its star), all hidden until the card is dealt.
    void dress(int i, int category, int star, int item);
    // Gives card i only its back picture (the event's closed boxes).
    void dressBack(int i, const std::string& picture);

    // One frame of dealing and dropping; plays the landing sound. Answers true in the frame in
    // which the last card to be dealt lands (the phase is 4 then).
    bool dealStep(Sound& sound);
    // One frame of the lights of every card and of the white flash.
    void effectsStep();

    // Turns card i of this star (step of a touch or of reveal-all): its back and lights go, its
    // grade flash shows, the sound by star, the star glow from three stars on.
    void turn(int i, int star, Sound& sound);
    // The face-down card under a touch of the 1280 design (-1 for none).
    int faceDownAt(const engine::Vec2& designPoint) const;
    int faceUpCount() const;
    bool allFaceUp() const { return faceUpCount() == count(); }

    // The reveal-all stepping: 1 while it runs. Answers true in the frame it ends: `endAt` frames
    // of the step counter with no face-down card left (6 for the ten draw, 5 for the lucky bag).
    void startRevealAll() { revealAllState = 1; }
    bool revealAllStep(Sound& sound, const std::vector<int>& stars, int endAt);

    int count() const { return static_cast<int>(cards.size()); }
    RevealCard& card(int i) { return cards[static_cast<std::size_t>(i)]; }
    const RevealCard& card(int i) const { return cards[static_cast<std::size_t>(i)]; }
    int stateOf(int i) const { return states[static_cast<std::size_t>(i)]; }
    float scaleOf(int i) const;
    engine::Sprite* flash() const { return flashSprite; }

    int phase = 0;
    int revealAllState = 0;
    int revealAllSteps = 0;
    RevealEffects effects;

private:
    // What dress or dressBack gave a card not made yet.
    struct Dress {
        bool given = false;
        int category = 0;
        int star = 0;
        int item = 0;
        std::string back;  // dressBack's picture (empty: a gear's face)
    };
    void makeCard(int i);
    void makeUpTo(int i);
    void applyDress(int i);
    void deal(int i);
    static void hide(RevealCard& card);
    void drop(int i, Sound& sound, bool& landedLast);
    int lastToDeal() const;

    engine::Node* scene = nullptr;
    Layout layout;
    std::vector<RevealCard> cards;
    std::vector<int> states;
    std::vector<float> scales;
    std::vector<Dress> dresses;
    int made = 0;
    float sharedScale = 4.f;
    int dealTicks = 0;
    int cursor = 0;
    int dealtCount = 0;
    engine::Sprite* flashSprite = nullptr;
};
