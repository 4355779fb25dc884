/*
 * Advances the card animations one frame per call and works out which item a campaign stage drops
 * and what it is called. The step functions keep nothing between calls: opacity, phase and hold
 * counters belong to the screen, which must pass the same ones every frame. For names, the
 * difficulty picks the scheme, and item numbers 1 to 5 are materials while 6 to 10 are gear.
 */
#include "battle/ResultCardRules.h"

#include <cmath>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/NumberComma.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"

namespace {

constexpr float kSmallestFitSize = 6.f;

std::string text(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string numbered(const char* family, int n) { return text(family + std::to_string(n)); }

// The word a gear name of difficulty 1 starts from: the category's, or on category 3 the word of
// the few names that take another one.
std::string prefixKey(int star, int itemNumber, int category) {
    if (category == 3) {
        struct Override {
            int star;
            int item;
            int key;
        };
        static constexpr Override overrides[] = {{1, 7, 552}, {1, 8, 553}, {1, 9, 552}, {1, 10, 554}, {2, 6, 554},
                                                 {3, 7, 552}, {3, 8, 552}, {4, 6, 555}, {4, 9, 552}, {5, 6, 554},
                                                 {5, 7, 556}, {5, 9, 557}, {6, 7, 552}, {6, 10, 554}};
        // The first match on both star and item wins: star 4 with item 6 gives globalstr555, while
        // star 4 with item 7 is not listed and gets the common globalstr551.
        for (const Override& o : overrides)
            if (o.star == star && o.item == itemNumber) return "globalstr" + std::to_string(o.key);
        return "globalstr551";
    }
    if (category == 1) return "globalstr549";
    if (category == 2) return "globalstr550";
    return "";
}

void normalName(int star, int itemNumber, int category, std::string& name, int& size) {
    // The size is set even when no name follows, so a caller always has a usable one.
    size = 18;
    if (star < 1 || star > 7) return;
    if (itemNumber <= 5) {
        // Five materials to a star: star 3, item 4 is material14.
        name = numbered("material", 5 * (star - 1) + itemNumber);
        return;
    }
    if (itemNumber > 10) return;
    if (star <= 6) {
        // Five texts to a star, starting at 559: star 2, item 8 is 559 + 5 + 2 = globalstr566. The
        // text is a template, and an unknown category fills it with an empty word.
        const std::string key = "globalstr" + std::to_string(559 + 5 * (star - 1) + (itemNumber - 6));
        const std::string prefix = prefixKey(star, itemNumber, category);
        name = TextFormat::fill(text(key), {prefix.empty() ? std::string() : text(prefix)});
    } else if (category >= 1 && category <= 3) {
        // Each category spans 35 names, five for each of seven stars, so star 7 starts after 30:
        // category 2, item 6 is 35 + 30 + 1 = itemname66.
        name = numbered("itemname", 35 * (category - 1) + 30 + (itemNumber - 5));
    }
    if (star >= 6 && itemNumber == 6) size = category == 3 ? 15 : 14;
    if (star >= 6 && itemNumber == 8) size = category == 3 ? 18 : 17;
}

}  // namespace

// An even phase rises and an odd one falls, then rests. Since the second test follows the first,
// the frame that reaches 255 already drops to 253.
void ResultCardRules::glowStep(int& opacity, int& phase, int& hold) {
    if (phase % 2 == 0) {
        const int before = opacity;
        opacity += 5;
        if (before >= 250) {
            opacity = 255;
            ++phase;
        }
    }
    if (phase % 2 == 1) {
        bool holdFrame = true;
        if (opacity >= 51) {
            const int before = opacity;
            opacity -= 2;
            // From 255 the fall passes 53 and 51 and ends at 49. The step that lands there counts
            // as the first of the 20 resting frames, and the next rise starts from 49.
            holdFrame = before <= 52;
        }
        if (holdFrame) {
            const int before = hold;
            ++hold;
            if (before >= 19) {
                hold = 0;
                ++phase;
            }
        }
    }
}

// The parity is the reverse of glowStep: here an even phase falls, so a card starting at phase 0
// should start bright. The frame that reaches an end is clamped to it and counts as the first of
// its rest.
void ResultCardRules::gearGlowStep(int& opacity, int& phase, int& hold) {
    const bool falling = phase % 2 == 0;
    const int before = opacity;
    opacity += falling ? -2 : 5;
    const bool held = falling ? before <= 132 : before >= 250;
    if (!held) return;
    opacity = falling ? 130 : 255;
    const int holdBefore = hold;
    ++hold;
    if (holdBefore >= (falling ? 9 : 19)) {
        hold = 0;
        ++phase;
    }
}

// The tenth call ends the hold and already fades in the same call, from 255 to 248. The fade takes
// 37 steps, the last one clamped from 3 to 0, so the light is done on call 46.
void ResultCardRules::flashStep(int& state, int& hold, int& opacity) {
    if (state == 1) {
        const int before = hold;
        ++hold;
        if (before >= 9) state = 2;
    }
    if (state == 2) {
        opacity -= 7;
        if (opacity <= 0) {
            opacity = 0;
            state = 3;
        }
    }
}

void ResultCardRules::counterPulseStep(float& scale, int& pulse, int& shrinking) {
    if (pulse != 1) return;
    if (!shrinking) {
        scale += 0.08f;
        // Growing from 1.0, the seventh step gives about 1.56 and turns the pulse round; the clamp
        // below brings it back to exactly 1.0 despite float rounding.
        if (scale >= 1.5f) shrinking = 1;
        return;
    }
    scale -= 0.08f;
    if (scale <= 1.0f) {
        scale = 1.0f;
        pulse = 0;
        shrinking = 0;
    }
}

std::string ResultCardRules::commaText(int value) { return NumberComma::text(value); }

int ResultCardRules::stageItemNumber(int stage) {
    // The odd stages up to 7 and stage 10 give 1 to 5, the others 6 to 10. isGearStage and
    // materialOffset repeat this split, so the three must change together.
    static constexpr int numbers[10] = {1, 6, 2, 7, 3, 8, 4, 9, 10, 5};
    return stage >= 1 && stage <= 10 ? numbers[stage - 1] : 0;
}

bool ResultCardRules::isGearStage(int stage) {
    return stage == 2 || stage == 4 || stage == 6 || stage == 8 || stage == 9;
}

int ResultCardRules::materialOffset(int stage) {
    switch (stage) {
        case 1: return 0;
        case 3: return 1;
        case 5: return 2;
        case 7: return 3;
        case 10: return 4;
        default: return -1;
    }
}

void ResultCardRules::stageItemName(int difficulty, int star, int itemNumber, int category, std::string& name,
                                    int& size) {
    switch (difficulty) {
        case 1:
            normalName(star, itemNumber, category, name, size);
            break;
        case 2:
            size = 18;
            // The material's running number goes into the text: star 3, item 2 gives 12. On
            // difficulty 3 the same item is itemname152.
            name = itemNumber <= 5 ? TextFormat::fill(text("globalstr558"), {5 * (star - 1) + itemNumber})
                                   : text("globalstr547");
            break;
        case 3:
            size = 18;
            name = itemNumber <= 5 ? numbered("itemname", 140 + 5 * (star - 1) + itemNumber) : text("globalstr547");
            break;
        default:
            break;
    }
}

bool ResultCardRules::textTitleLanguage(int language) {
    switch (language) {
        case 2: case 4: case 5: case 7: case 11: case 21: case 23: case 24: return true;
        default: return false;
    }
}

// A start of 18 may shrink to 6, and one of 18.5 to 5.5, a whole number of steps away; a start of
// 6 or less is not shrunk.
float ResultCardRules::fitLabel(engine::Label* label, const std::string& text, const std::string& font, float size,
                                float maxWidth) {
    if (!label) return size;
    // Shrinking stops at the first size at or below the floor, one point at a time from the start.
    const float smallest = size > kSmallestFitSize ? size - std::ceil(size - kSmallestFitSize) : size;
    return LabelFit::fitToWidth(label, text, font, size, maxWidth, smallest);
}

bool ResultCardRules::addEventCard(int& cardCount, int slots) {
    const GameManager* manager = GameManager::getInstance();
    if (manager->periodicEventGoods < 1 || manager->periodicEventId < 1) return false;
    if (cardCount >= slots) {
        engine::log("!!!! the event goods have no card: every card holds a box");
        return false;
    }
    // The new card is the last one, at slot cardCount - 1 after this.
    ++cardCount;
    return true;
}
