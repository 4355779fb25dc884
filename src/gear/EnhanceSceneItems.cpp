// The compose screen's item area: the redraw of boxes, slots, lines and buttons from the
// selection, the pictures of the items, and auto-fill.
#include <algorithm>
#include <cstdint>

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/NumberComma.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EnhanceScene.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"

namespace {

using Kit = GearPopupKit;

// The character ranges handed to labelColorFunction are fixed offsets into the texts of this one
// language, so the colouring is skipped for other language values.
constexpr int kKorean = 8;
const engine::Color3B kGreen(30, 255, 30);
const engine::Color3B kRed(255, 30, 30);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kSubtitle(169, 196, 239, 255);

// The clamp keeps the index inside the seven colours: a star of 0 takes the first entry and 9 the
// last. Callers pass starcnt + 1 as well, which reaches 7 at step 6.
engine::Color3B starColour(int star) {
    static const engine::Color3B colours[7] = {{140, 140, 140}, {10, 220, 30}, {0, 132, 235}, {190, 50, 255},
                                               {230, 0, 0},     {255, 244, 78}, {246, 187, 67}};
    return colours[std::clamp(star, 1, 7) - 1];
}

// An unlisted category yields an empty key. enhanceFunction tests for that and leaves the name
// empty instead of looking a text up.
std::string categoryKey(int category) {
    switch (category) {
        case 1: return "globalstr549";
        case 2: return "globalstr550";
        case 3: return "globalstr1298";
        case 4: return "globalstr1216";
        case 5: return "globalstr1127";
        case 100: return "globalstr1128";
        case 101: return "globalstr1125";
        default: return {};
    }
}

void outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

}  // namespace

int EnhanceScene::total() const {
    int sum = 0;
    for (int n : selectcnt) sum += n;
    return sum;
}

// Counts what is still in the boxes, not what the player owns in total: a pick moves from havecnt
// to selectcnt, so 10 items with 3 picked give 7 here.
int EnhanceScene::ownedSum() const {
    int sum = 0;
    for (int n : havecnt) sum += n;
    return sum;
}

// The item is the box number from 1 to 5. Crystals take their step from savedata and other items
// from starcnt, so both have to agree when a tab changes.
std::string EnhanceScene::itemPicture(int item) const {
    const int c = category();
    if (CheckCristal()) {
        return CristalManager::getInstance()->getImagePath(static_cast<CRISTAL_KIND>(item), savedata.getgeartouchcnt());
    }
    return GearItem::imagePath(c, GearItem::codeOf(starcnt, item));
}

// The redraw calls this again on the same sprites, so the old badge is removed by its tag first;
// otherwise stars would pile up on the picture. The step number hangs on the star and the star on
// the picture, so they move together.
void EnhanceScene::stepBadge(engine::Sprite* picture) {
    picture->removeChildByTag(500);
    engine::Sprite* star = engine::Sprite::create("Gear/star1.png");
    star->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    star->setPosition(engine::Vec2(21.f, 8.f));
    star->setTag(500);
    picture->addChild(star, 10);
    engine::Label* step = engine::Label::createWithTTF(std::to_string(savedata.getgeartouchcnt()), Kit::font(), 19.f);
    step->setTextColor(engine::Color4B(255, 255, 0, 255));
    step->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    step->setPosition(engine::Vec2(star->getContentSize().width + 15.f, 8.f));
    star->addChild(step, 10);
}

// Exactly one of the three bottom lines stays visible. The whole line turns white here, so
// colouring parts of it has to come after this call, as enhanceFunction does at its end.
void EnhanceScene::showBottom(engine::Label* shown, const std::string& text) {
    for (engine::Label* line : {hintlabel, remainlabel, resultlabel}) line->setVisible(line == shown);
    Kit::refit(shown, text, 18.f, 100000.f);
    shown->setTextColor(kWhite);
}

// Redraws from havecnt, selectcnt and selectitem without changing them. It also leaves
// enhanceprice, overlimit and composeready behind, which composePress reads later, so a change to
// the picks needs this call before those three fit again. After a tap it comes from
// scheduleFunction, when the flying item lands.
void EnhanceScene::enhanceFunction() {
    GameManager* manager = GameManager::getInstance();
    const int c = category();
    const bool crystal = CheckCristal();
    const bool korean = manager->language == kKorean;
    const int m = multiple();
    enhanceprice = 0;
    const std::string name = categoryKey(c).empty() ? std::string() : Kit::text(categoryKey(c));

    if (crystal) {
        Kit::refit(titlelabel, Kit::text("globalstr1849"), 18.f, 100000.f);
        outlined(titlelabel);
    } else {
        const std::string format = Kit::text(materialMode() ? "globalstr1731" : "globalstr535");
        Kit::refit(titlelabel, TextFormat::fill(format, {starcnt, name, starcnt + 1, name}), 18.f, 100000.f);
        Kit::refit(subtitlelabel, Kit::text("globalstr536"), 18.f, 100000.f);
        subtitlelabel->setTextColor(kSubtitle);
        outlined(titlelabel);
        outlined(subtitlelabel);
    }
    // Gold mode writes over the title set just above with the experience of the picked stones and
    // blanks the subtitle. The sum is stored in the manager first because the title is filled from
    // there.
    if (goldMake) {
        Kit::refit(subtitlelabel, "", 18.f, 100000.f);
        manager->goldMakeAddExp = pickedStoneExp();
        Kit::refit(titlelabel, TextFormat::fill(Kit::text("globalstr1916"), {NumberComma::text(manager->goldMakeAddExp)}),
                   18.f, 100000.f);
        outlined(titlelabel);
        createLabelNextLevel();
    }
    // Gold mode is left out because its title is a different sentence. Step 6 is the highest
    // allowed, since the second range takes the colour of the step above.
    if (korean && !crystal && !goldMake && starcnt >= 1 && starcnt <= 6) {
        struct Range {
            int a0, a1, b0, b1;
        };
        // These offsets depend on the wording of the title and on the category's name; a change to
        // either text moves the coloured part. Category 5 at step 3 colours 0 to 5 as star 3 and
        // 13 to 18 as star 4.
        Range r{0, 5, 14, 19};
        if (c == 5) r = {0, 5, 13, 18};
        if (c == 100) r = {0, 6, 14, 21};
        if (c == 101) r = {0, 7, 15, 20};
        labelColorFunction(titlelabel, r.a0, r.a1, starColour(starcnt));
        labelColorFunction(titlelabel, r.b0, r.b1, starColour(starcnt + 1));
    }

    const std::string starPicture = "Gear/star" + std::to_string(starcnt) + ".png";
    previewframe.star->setTexture(starPicture);
    int sum = 0;
    // Box i is tied to item i + 1, while slot i holds whatever selectitem[i] says. That is why box
    // and flying pictures are set here and slot pictures wait for the second loop.
    for (int i = 0; i < 5; ++i) {
        box[i].star->setTexture(starPicture);
        slot[i].star->setTexture(starPicture);
        box[i].picture->setTexture(itemPicture(i + 1));
        box[i].picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
        Kit::refit(box[i].count, std::to_string(havecnt[i]), 18.f, 100000.f);
        boxemptycover[i]->setVisible(havecnt[i] < 1);
        Kit::refit(slot[i].count, std::to_string(selectcnt[i]), 18.f, 100000.f);
        slot[i].frame->setVisible(selectcnt[i] >= 1);
        slotplus[i]->setVisible(selectcnt[i] < 1);
        fly[i].star->setTexture(starPicture);
        fly[i].picture->setTexture(itemPicture(i + 1));
        fly[i].picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
        // fitName receives a label and a size but no text, so whatnameFunction has to run for the
        // same item just before it.
        if (selectitem[i] > 0) {
            whatnameFunction(c, starcnt, selectitem[i]);
            fitName(slot[i].name, 18);
            namefontsize = 18;
            fitName(fly[i].name, 18);
        }
        // This only hides the stars; nothing in the redraw shows them again.
        if (materialMode() || crystal) {
            for (engine::Sprite* star : {box[i].star, slot[i].star, fly[i].star, previewframe.star}) star->setVisible(false);
        }
        if (crystal) stepBadge(box[i].picture);
        sum += selectcnt[i];
    }

    const bool anyPicked = std::any_of(std::begin(selectcnt), std::end(selectcnt), [](int n) { return n >= 1; });
    autobutton->setTexture("Gear/autogearbutton1.png");
    for (int j = 0; j < 5; ++j) {
        if (selectcnt[j] < 1) continue;
        slot[j].picture->setTexture(itemPicture(selectitem[j]));
        slot[j].picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
        if (crystal) stepBadge(slot[j].picture);
    }
    // The last matching assignment wins. With nothing picked and 3 items in the boxes the button
    // gets picture 0, but crystals and gold mode then put picture 1 back whatever the counts are.
    if (anyPicked || ownedSum() < 4) autobutton->setTexture("Gear/autogearbutton0.png");
    composebutton->setTexture("Gear/autogearbutton0.png");
    if (crystal || goldMake) autobutton->setTexture("Gear/autogearbutton1.png");
    autobutton->setAnchorPoint(engine::Vec2(0.f, 0.f));
    composebutton->setAnchorPoint(engine::Vec2(0.f, 0.f));

    // Outside gold mode, materials need the same non-zero count in all five slots: 2, 2, 2, 2, 2
    // is ready, while 2, 2, 2, 2, 1 is not. Everything else counts as ready and depends on the sum
    // alone.
    const bool ready = [&] {
        if (!materialMode() || goldMake) return true;
        for (int j = 0; j < 5; ++j) {
            if (selectcnt[j] == 0 || selectcnt[j] != selectcnt[0]) return false;
        }
        return true;
    }();
    // If m is 5, a sum of 10 is valid and gives 2 results, while 8 is not valid. The line for 8
    // then names 2 still missing and 3 left over.
    const bool valid = sum >= m && sum % m == 0;
    const int results = m > 0 ? sum / m : 0;

    if (!materialMode() && !crystal) {
        if (sum < m) {
            showBottom(hintlabel, TextFormat::fill(Kit::text("globalstr537"), {m - sum}));
        } else if (sum % m != 0) {
            showBottom(remainlabel, TextFormat::fill(Kit::text("globalstr538"), {m - sum % m, sum % m}));
        }
    } else if (crystal) {
        // The product is widened to 64 bits before multiplying, and the total is capped at
        // INT32_MAX before it becomes an int, so large counts show the cap instead of a wrapped
        // number. Entries outside items 1 to 5 are passed over because the item is cast to a
        // CRISTAL_KIND.
        int64_t price = 0;
        for (int j = 0; j < 5; ++j) {
            if (selectcnt[j] < 1 || selectitem[j] < 1 || selectitem[j] > 5) continue;
            price += static_cast<int64_t>(selectcnt[j]) *
                     CristalManager::getInstance()->getSeperatePrice(static_cast<CRISTAL_KIND>(selectitem[j]),
                                                                     savedata.getgeartouchcnt());
        }
        const int shown = static_cast<int>(std::min<int64_t>(price, INT32_MAX));
        showBottom(hintlabel, TextFormat::fill(Kit::text("globalstr1850"), {NumberComma::text(shown)}));
    } else if (!goldMake && !ready) {
        // Two different hints: with all five slots filled the counts are merely unequal, otherwise
        // the number of empty slots is named. Counts of 3, 2, 0, 1, 0 report 2.
        const bool allPicked = std::all_of(std::begin(selectcnt), std::end(selectcnt), [](int n) { return n >= 1; });
        if (allPicked) {
            showBottom(hintlabel, Kit::text("globalstr1729"));
        } else {
            const int empty = static_cast<int>(std::count_if(std::begin(selectcnt), std::end(selectcnt), [](int n) { return n < 1; }));
            showBottom(hintlabel, TextFormat::fill(Kit::text("globalstr1728"), {empty}));
        }
    }

    if (valid && ready) {
        if (!crystal) {
            std::string result;
            if (!materialMode()) {
                // Step 6 is the one step that costs diamonds. At other steps enhanceprice keeps
                // the 0 from the top of this function, and composePress then skips its diamond
                // check.
                if (starcnt == 6) {
                    enhanceprice = results * kDiamondsPerSixStarResult;
                    if (pricelabel) Kit::refit(pricelabel, NumberComma::text(enhanceprice), 24.f, 100000.f);
                }
                result = TextFormat::fill(Kit::text("globalstr539"), {starcnt + 1, name, results});
            } else {
                result = TextFormat::fill(Kit::text("globalstr1732"), {starcnt + 1, name, results});
            }
            // Not updated for a pick that cannot be composed. For categories below 100,
            // composePress turns away an empty sum or one with a remainder before it looks at this
            // flag.
            overlimit = sum > kMostPicked ? 1 : 0;
            showBottom(resultlabel, result);
            if (goldMake) createLabelNextLevel();
        }
        composebutton->setTexture("Gear/composebutton1.png");
        composebutton->setAnchorPoint(engine::Vec2(0.f, 0.f));
    }

    // composePress reads this on its last path, after crystals, categories below 100 and gold mode
    // have returned. The colouring below reads it too, so it is set first.
    if (!materialMode() && !crystal) {
        composeready = valid ? 1 : 0;
    } else if (crystal) {
        composeready = goldMake ? 0 : 1;
    } else {
        composeready = ready && !goldMake ? 1 : 0;
    }

    // The conditions repeat those that chose the bottom line above, so that the ranges go to the
    // label now showing. A change to one set has to be made in the other.
    if (korean) {
        if (!materialMode() && !crystal) {
            if (sum < m) {
                labelColorFunction(hintlabel, 5, 10, kGreen);
            } else if (sum % m != 0) {
                labelColorFunction(remainlabel, 5, 10, kGreen);
                labelColorFunction(remainlabel, 14, 19, kRed);
            } else {
                labelColorFunction(resultlabel, c == 5 ? 10 : 11, c == 5 ? 13 : 14, kGreen);
                if (starcnt >= 1 && starcnt <= 5) labelColorFunction(resultlabel, 5, 10, starColour(starcnt + 1));
            }
        } else if (materialMode() && !goldMake && !ready &&
                   !std::all_of(std::begin(selectcnt), std::end(selectcnt), [](int n) { return n >= 1; })) {
            labelColorFunction(hintlabel, 11, 15, kGreen);
        }
        if ((crystal || materialMode()) && composeready == 1 && starcnt >= 1 && starcnt <= 5) {
            labelColorFunction(resultlabel, 5, 8, starColour(starcnt + 1));
        }
    }
}

// Moves items from the boxes to the slots and redraws. Crystals and gold mode put the present
// picks back and fill anew; other modes refuse with message 74 while anything is picked.
void EnhanceScene::autoFillFunction() {
    const bool crystal = CheckCristal();
    const int m = multiple();
    if (!crystal && !goldMake) {
        if (std::any_of(std::begin(selectcnt), std::end(selectcnt), [](int n) { return n > 0; })) {
            message(74);
            return;
        }
    }
    if (materialMode() && !goldMake) {
        if (std::any_of(std::begin(havecnt), std::end(havecnt), [](int n) { return n == 0; })) {
            message(158);
            return;
        }
        // The scarcest material sets the count for all five, which gives the equal slots the
        // redraw asks for. Boxes of 7, 4, 9, 5, 4 give 4 of each and keep 3, 0, 5, 1, 0.
        const int g = *std::min_element(std::begin(havecnt), std::end(havecnt));
        for (int j = 0; j < 5; ++j) {
            selectitem[j] = j + 1;
            selectcnt[j] = g;
            havecnt[j] -= g;
        }
    } else {
        // This runs before the picks go back, so it looks at the boxes alone, and returning here
        // leaves the present picks as they are. Crystals return without a message.
        if (ownedSum() < m) {
            if (!crystal) message(goldMake ? 189 : 95);
            return;
        }
        // The picks must be back in the boxes before the target is worked out; clearing the slots
        // without this would lose them from both sides.
        if (crystal || goldMake) {
            for (int j = 0; j < 5; ++j) {
                if (selectcnt[j] >= 1 && selectitem[j] >= 1 && selectitem[j] <= 5) havecnt[selectitem[j] - 1] += selectcnt[j];
                selectitem[j] = 0;
                selectcnt[j] = 0;
            }
        }
        sound.gearwearsound();
        // Rounds down to whole compositions: 13 items with m at 5 give a target of 10.
        int target = ownedSum() / m * m;
        if (goldMake) {
            // Stones one at a time in box order, up to the first that brings the mine to its top.
            const GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
            target = ownedSum();
            int counted = 0;
            bool stop = false;
            for (int i = 0; i < 5 && !stop; ++i) {
                for (int n = 0; n < havecnt[i] && !stop; ++n) {
                    ++counted;
                    // Ids run in groups of five per step: step 3 and the second box give 5 * 2 + 1
                    // + 1 = 12.
                    const int id = 5 * (starcnt - 1) + i + 1;
                    if (levels->bCheckMaxLevel(levels->getNexLevel(levels->getStonExp(id, counted)))) {
                        target = counted;
                        stop = true;
                    }
                }
            }
        }
        // entry moves on only when a box gives something, so the slots fill without gaps. Boxes of
        // 3, 0, 9, 0, 4 with a target of 15 fill item 1 with 3, item 3 with 9 and item 5 with 3,
        // leaving one behind.
        int entry = 0;
        int running = 0;
        for (int i = 0; i < 5 && running < target; ++i) {
            if (havecnt[i] <= 0) continue;
            const int take = std::min(havecnt[i], target - running);
            selectitem[entry] = i + 1;
            selectcnt[entry] = take;
            havecnt[i] -= take;
            running += take;
            ++entry;
        }
    }
    for (ItemFrame& f : fly) f.frame->setVisible(false);
    // These three belong together: 381 down to 141 in steps of 24 is ten ticks, and the tick tests
    // for an exact match. moveonoff is untouched, so no flight starts here.
    movey = 381;
    movetargety = 141;
    movestepy = 24;
    enhanceFunction();
}

// Turns slot order into counts per item, with index 0 unused, and adds up the experience of each
// kind at the current step. Step 2 and item 3 ask for id 8. The sum is kept in 64 bits and capped
// at INT32_MAX.
int EnhanceScene::pickedStoneExp() const {
    // The first entry's count counts even when negative is read as 0, later entries only when
    // positive.
    int picked[6] = {};
    for (int j = 0; j < 5; ++j) {
        const int item = selectitem[j];
        if (item < 1 || item > 5) continue;
        if (j == 0) {
            picked[item] = std::max(selectcnt[0], 0);
        } else if (selectcnt[j] > 0) {
            picked[item] = selectcnt[j];
        }
    }
    int64_t exp = 0;
    for (int k = 1; k <= 5; ++k) exp += GoldMakeLevelManager::getInstance()->getStonExp(5 * (starcnt - 1) + k, picked[k]);
    return static_cast<int>(std::min<int64_t>(exp, INT32_MAX));
}
