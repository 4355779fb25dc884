// The illusion trial's offers and slot set: the current slot's three offers with their reveal,
// the choice of one, the slot row, the preview character and the gear viewers.
#include <algorithm>

#include "battle/LabelFit.h"
#include "contents/IllusionPopup.h"
#include "core/GameManager.h"
#include "engine/director/actions/Animate.h"
#include "engine/director/actions/Animation.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "gear/GearItem.h"
#include "pvp/MiniGearItemOffset.h"
#include "pvp/MiniGearSlot.h"

namespace {

constexpr float kFrameTime = 0.09f;
constexpr int kAuxCategory = 4;

GameManager* gm() { return GameManager::getInstance(); }

// The number in a slot's empty icon "Gear/icon_%i.png".
constexpr int kEmptyIcon[IllusionPopup::kSlots] = {1, 2, 3, 4, 4, 6};
// Where the flash stands over slot 1 to 6 of the row.
const engine::Vec2 kFlashAt[IllusionPopup::kSlots] = {{69.f, 203.f},  {182.f, 203.f}, {295.f, 203.f},
                                                       {408.f, 203.f}, {521.f, 203.f}, {99.f, 464.f}};

// Loads stem1.png to stem4.png. Four frames at 0.09 s make one pass of 0.36 s, a length the timers
// in lightOffer depend on.
engine::Animation* animationFrames(const char* stem) {
    engine::Animation* frames = engine::Animation::create();
    for (int n = 1; n <= 4; ++n) frames->addSpriteFrameWithFile(std::string(stem) + std::to_string(n) + ".png");
    frames->setDelayPerUnit(kFrameTime);
    return frames;
}

engine::Animate* animation(const char* stem) { return engine::Animate::create(animationFrames(stem)); }

// The star of a slot row code by its range (1 for 1 to 5 ... 7 for 31 to 35), 0 otherwise.
int rowStar(int code) { return GearItem::starOf(code); }

}  // namespace

// Refreshes the three offers for selectStep while a slot is still empty. When getFindEmptyEquip()
// gives kSlots, one past the last index, no slot is left, so the offers are hidden and the
// difficulty and start buttons appear instead.
void IllusionPopup::randomGearInit() {
    if (getFindEmptyEquip() == kSlots) {
        for (int d = 0; d < 3; ++d) {
            difficultyButtons[d]->setVisible(true);
            startButtons[d]->setVisible(true);
        }
        showOffers(false);
        return;
    }
    for (int g = 0; g < kOffers; ++g) setOffer(g);
}

void IllusionPopup::setOffer(int g) {
    // selectStep can be kSlots once the set is full; the clamp turns 6 into 5, so the tables below
    // are not read past their end.
    const int w = std::clamp(selectStep, 0, kSlots - 1);
    const int category = MiniGearSlot::categoryOf(w);
    OfferNodes& offer = offers[g];
    const int code = offerCodes[w][g];
    // Leaves its results in offerName and offerNameSize, which the fit below reads, so it has to
    // run first. It also resets the size to 18, so a long earlier name does not shrink the next
    // one.
    whatnameFunction(category, GearItem::starOf(code), GearItem::itemOf(code));
    // The name may take up to 140 units of width; the fitted size is cut to a whole number and
    // kept.
    offerNameSize = static_cast<int>(LabelFit::fitToWidth(offer.name, offerName, gm()->getLanguageString3(),
                                                          static_cast<float>(offerNameSize), 140.f));
    offer.item->initWithFile(GearItem::imagePath(category, code));
    offer.item->setAnchorPoint(engine::Vec2(0.f, 1.f));
    offer.star->initWithFile(GearItem::starPath(code));
    offer.badge->initWithFile(GearItem::ganghwaBadgePath(offerLevels[w][g]));
}

void IllusionPopup::whatnameFunction(int category, int star, int item) {
    offerNameSize = 18;
    // Names are numbered in blocks of 35 per category and 5 per star: category 2, star 3, item 4
    // gives 35 + 10 + 4 = 49, so "itemname49". The lower bound of 1 catches codes without a star
    // or item, whose sum could fall to zero or below.
    const int n = std::max(35 * (category - 1) + 5 * (star - 1) + item, 1);
    offerName = gm()->getLanguageString("itemname" + std::to_string(n));
}

// ----- The reveal ---------------------------------------------------------------------------------

void IllusionPopup::aniEffectStart() {
    // A slot plays its reveal once. Coming back to it returns here before the lock is set, so its
    // offers can be pressed at once.
    if (std::find(revealedSteps.begin(), revealedSteps.end(), selectStep) != revealedSteps.end()) return;
    revealedSteps.push_back(selectStep);
    // While this is set, onClickSelectBtn and onClickGearInfoBtn drop their presses.
    // settleOffer(2) clears it, so the third offer has to settle before the player can choose.
    revealLock = true;
    // The three effects play the same frames.
    engine::Animation* frames = animationFrames("Button/randomGearEffect");
    for (OfferNodes& offer : offers) {
        offer.effect->setVisible(true);
        // The frames are shared, but each sprite runs an action of its own, kept in effectAction
        // because a RepeatForever does not end until settleOffer stops it.
        offer.effectAction = offer.effect->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }
    // The delays lie 0.3 s apart, so the offers are handled one after another, from left to right
    // in index order.
    scheduleOnce(&IllusionPopup::callbackani1, 0.6f);
    scheduleOnce(&IllusionPopup::callbackani2, 0.9f);
    scheduleOnce(&IllusionPopup::callbackani3, 1.2f);
}

void IllusionPopup::lightOffer(int g) {
    OfferNodes& offer = offers[g];
    offer.light->setVisible(true);
    // Kept like effectAction, so that settleOffer can stop exactly this action.
    offer.lightAction = offer.light->runAction(animation("Button/randomGearEffectLight"));
    // scheduleOnce takes a method and passes it no offer number, so each offer needs its own
    // callback. The 0.4 s delay is slightly longer than the 0.36 s the light's frames take, which
    // lets them play to the end.
    switch (g) {
        case 0: scheduleOnce(&IllusionPopup::callbackEndani1, 0.4f); break;
        case 1: scheduleOnce(&IllusionPopup::callbackEndani2, 0.4f); break;
        default: scheduleOnce(&IllusionPopup::callbackEndani3, 0.4f); break;
    }
}

void IllusionPopup::settleOffer(int g) {
    // Offer 2 starts last, at 1.2 s, so its settling marks the end of the whole reveal.
    if (g == 2) revealLock = false;
    OfferNodes& offer = offers[g];
    // Either action may be null when its animation was not started. Clearing the pointers after
    // the stop keeps a repeated call from stopping the same action twice.
    if (offer.effectAction) offer.effect->stopAction(offer.effectAction.get());
    offer.effectAction = nullptr;
    offer.effect->setVisible(false);
    if (offer.lightAction) offer.light->stopAction(offer.lightAction.get());
    offer.lightAction = nullptr;
    offer.light->setVisible(false);
    sound.warning2sound();
}

// ----- A choice -----------------------------------------------------------------------------------

void IllusionPopup::onClickSelectBtn(engine::Ref* sender, TouchEventType type) {
    // Takes the pressed offer into the current slot, refreshes and saves the set, then moves on to
    // the next empty slot. Nothing happens during a reveal or until followPress accepts the event.
    if (revealLock) return;
    if (!followPress(sender, type)) return;
    const int w = selectStep;
    // With a full set selectStep is kSlots, for which there are no offers to take.
    if (w < 0 || w >= kSlots) return;
    const int g = std::clamp(static_cast<engine::ui::Widget*>(sender)->getTag(), 0, kOffers - 1);
    // Stored before settingwear, which uses it to look up the level for the slot's badge;
    // setLevels and chosenCodes below must be written before that call for the same reason.
    chosenOffer = g;
    const int code = offerCodes[w][g];
    const int level = offerLevels[w][g];
    setLevels[static_cast<std::size_t>(w)] = level;
    chosenCodes[static_cast<std::size_t>(w)] = code;
    settingwear(w + 1);
    savedata.setsetitemgearing1(chosenCodes[0]);
    savedata.setsetitemgearing2(chosenCodes[1]);
    savedata.setsetitemgearing3(chosenCodes[2]);
    savedata.setsetitemgearing5(chosenCodes[5]);
    // Slots are saved counting from 1, so index 0 goes under 1. onClickGearInfoMiniBtn reads the
    // same entry and takes 0 as nothing chosen yet.
    savedata.setillusionSelectItem(code, w + 1);
    savedata.setillusionSelectgangwha(level, w + 1);
    // Moves selectStep before randomGearInit and aniEffectStart, as both work on the slot it
    // names. After the last choice it becomes 6: no reveal starts, but the 6 is still saved as the
    // step.
    selectStep = getFindEmptyEquip();
    randomGearInit();
    if (selectStep <= 5) aniEffectStart();
    savedata.setillusionSelectStep(selectStep);
}

// Restarts the rising label and the flash, then brings values, slot row and preview in line with
// chosenCodes. The slot n counts from 1; a value outside 1 to kSlots still refreshes everything
// but the single badge at the end.
void IllusionPopup::settingwear(int n) {
    pulsePhase = 0;
    pulseScale = 1.f;
    risingLabel->setVisible(true);
    risingScale = 0.f;
    risingY = 480;
    risingOpacity = 255;
    risingOn = 1;
    // Has to be read before gearvaluenumberFunction recomputes values and stores the new power in
    // powerAfter; otherwise both would hold the same number.
    powerBefore = values.setPower;
    flashSprite->setVisible(true);
    flashScale = 1.3f;
    flashOpacity = 255;
    flashHold = 0;
    flashSprite->setPosition(kFlashAt[std::clamp(n, 1, kSlots) - 1]);
    if (n == 4 || n == 5) savedata.setrealtempvalue3(0);
    // setCodes is what the stat rows, the slot row and the preview read, so it is filled before
    // the three calls that follow.
    for (int w = 0; w < kSlots; ++w) setCodes[static_cast<std::size_t>(w)] = chosenCodes[static_cast<std::size_t>(w)];
    gearvaluenumberFunction();
    miniitemposition();
    savedata.setrealtempvalue(0);
    gm()->wearFunction(setCodes, preview);
    if (n >= 1 && n <= kSlots) {
        engine::Sprite* badge = slots[n - 1].badge;
        badge->initWithFile(GearItem::ganghwaBadgePath(offerLevels[n - 1][chosenOffer]));
        badge->setScale(0.8f);
    }
}

// Redraws the six slots from setCodes and setLevels. A code below 1 gets only the badge and frame
// 0; code 1 shows the slot's empty icon and hides star and item; a higher code shows the gear.
void IllusionPopup::miniitemposition() {
    for (int w = 0; w < kSlots; ++w) {
        SlotNodes& slot = slots[w];
        const int code = setCodes[static_cast<std::size_t>(w)];
        slot.badge->initWithFile(GearItem::ganghwaBadgePath(setLevels[static_cast<std::size_t>(w)]));
        slot.badge->setScale(0.8f);
        const int star = rowStar(code);
        if (code < 1) {
            slot.frame->initWithFile("Gear/gearingframe0.png");
            slot.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
            continue;
        }
        // In the fifth slot, code 1 gives "Gear/icon_4.png", while code 7 lies in the second range
        // of five and gives "Gear/gearingframe2.png".
        slot.frame->initWithFile(code == 1 ? "Gear/icon_" + std::to_string(kEmptyIcon[w]) + ".png"
                                           : "Gear/gearingframe" + std::to_string(star) + ".png");
        slot.frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
        slot.star->initWithFile(GearItem::starPath(code));
        slot.star->setAnchorPoint(engine::Vec2(0.f, 0.f));
        slot.star->setScale(0.66f);
        slot.star->setVisible(code != 1);
        slot.item->setVisible(code != 1);
        engine::Vec2 where;
        // Some gear pictures have an offset of their own; a code that is not found leaves the
        // sprite where it stands.
        if (MiniGearItemOffset::find(MiniGearSlot::folderOf(w), code, where)) slot.item->setPosition(where);
        slot.item->initWithFile(MiniGearSlot::itemPicture(w, code));
        slot.item->setAnchorPoint(engine::Vec2(0.f, 1.f));
        slot.item->setScale(0.66f);
    }
}

// ----- The gear viewers ---------------------------------------------------------------------------

void IllusionPopup::onClickGearInfoBtn(engine::Ref* sender, TouchEventType type) {
    if (revealLock) return;
    if (!followPress(sender, type)) return;
    // Step 6 means the set is full, so there is no current offer to look up.
    if (selectStep < 0 || selectStep > 5) return;
    const int g = std::clamp(static_cast<engine::ui::Widget*>(sender)->getTag(), 0, kOffers - 1);
    openViewer(offerCodes[selectStep][g], offerLevels[selectStep][g], MiniGearSlot::categoryOf(selectStep));
}

void IllusionPopup::onClickGearInfoMiniBtn(engine::Ref* sender, TouchEventType type) {
    // Does one of two things: a slot without a choice becomes the current one and shows its
    // offers, while a filled slot opens the viewer on the gear it holds.
    if (!followPress(sender, type)) return;
    if (!runActive) return;
    const int w = std::clamp(static_cast<engine::ui::Widget*>(sender)->getTag(), 0, kSlots - 1);
    if (savedata.getillusionSelectItem(w + 1) == 0) {
        // Set first, because the offers and the reveal are both looked up by it.
        selectStep = w;
        randomGearInit();
        aniEffectStart();
        return;
    }
    openViewer(setCodes[static_cast<std::size_t>(w)], setLevels[static_cast<std::size_t>(w)], MiniGearSlot::categoryOf(w));
}

// Passes the gear to the viewer through savedata, since openOn receives just the parent and a
// position. Level, code and category therefore have to be stored before the popup opens.
void IllusionPopup::openViewer(int code, int level, int category) {
    savedata.settempganghwacnt(level);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setgeartouchcnt(code);
    savedata.setgeardeptouchcnt(category);
    const engine::Vec2 at(static_cast<float>(gm()->winWidthOffset), 0.f);
    // This one category has its own viewer; the others share the second, which also gets tempvalue
    // set to 1 beforehand.
    if (category == kAuxCategory) {
        BookGearInformationPopup2::openOn(this, at);
    } else {
        savedata.settempvalue(1);
        BookGearInformationPopup3::openOn(this, at);
    }
}
