#pragma once

#include <string>

namespace engine {
class Label;
}

// The rules the result screens share: the pulses and flashes of their reward cards, the count
// text with thousands commas, the campaign stage's item numbers and item names, and the fitting
// of a label into a width. Stateless; each screen keeps its own counters and hands them in.
class ResultCardRules final {
public:
    ResultCardRules() = delete;

    // The glow behind face-down cards: rises by 5 to 255, falls by 2 to just under 51, rests 20
    // frames, rises again. The fall runs in the frame the rise ends.
    static void glowStep(int& opacity, int& phase, int& hold);
    // The glow behind an opened gear card: falls by 2 to 130, rests 10 frames, rises by 5 to 255,
    // rests 20 frames.
    static void gearGlowStep(int& opacity, int& phase, int& hold);
    // The light over a card just opened (state 1 held, 2 fading, 3 done): 255 for 10 frames, then
    // 7 less a frame down to 0.
    static void flashStep(int& state, int& hold, int& opacity);
    // The card counter's pulse after a card opens: 1.0 up to 1.5 and back by 0.08 a frame; pulse
    // drops to 0 when it is over.
    static void counterPulseStep(float& scale, int& pulse, int& shrinking);

    // The screens' thousands separator (NumberComma::text).
    static std::string commaText(int value);

    // The periodic event's goods take one more card after the boxes while the event runs and a
    // slot is free (a log line when none is). Answers whether they did.
    static bool addEventCard(int& cardCount, int slots);

    // The item number of stage 1..10 of a chapter (1, 6, 2, 7, 3, 8, 4, 9, 10, 5); 0 for any
    // other stage.
    static int stageItemNumber(int stage);
    // Stages 2, 4, 6, 8 and 9: those that drop gear on every difficulty and may be won only once
    // on difficulties 2 and 3.
    static bool isGearStage(int stage);
    // Which of its chapter's five materials stage 1, 3, 5, 7 or 10 drops (0..4); -1 otherwise.
    static int materialOffset(int stage);

    // The name of a stage drop: star (the chapter), item number (1..10) and the drop's gear
    // category, on a difficulty 1..3. Writes the text and its starting font size; a case without
    // a name leaves the text as it was.
    static void stageItemName(int difficulty, int star, int itemNumber, int category, std::string& name, int& size);

    // Languages whose result titles are texts rather than pictures (fr, de, es, ru, br, id, vn, th).
    static bool textTitleLanguage(int language);

    // Builds the label's text at the start size and makes it one point smaller while it is wider
    // than the limit (never below 6 points, so that the loop ends). Answers the size it ends at.
    static float fitLabel(engine::Label* label, const std::string& text, const std::string& font, float size,
                         float maxWidth);
};
