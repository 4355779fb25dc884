// The stage and tower result's cards: their faces, the title, the deal and the effects, and
// turning a card over.
#include <cstdio>

#include "battle/GameOverScene.h"
#include "battle/ResultCardRules.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/REWARD_KIND.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

// "<head><a>-<b><tail>", the form of the item pictures.
std::string picture(const std::string& head, int a, int b, const char* tail = ".png") {
    // For example, head "Item/5/" with 3 and 2 gives "Item/5/3-2.png". What the two numbers mean
    // depends on the folder: material pictures put the chapter first, gear pictures put the item
    // first.
    return head + std::to_string(a) + "-" + std::to_string(b) + tail;
}
std::string numbered(const std::string& head, int n) { return head + std::to_string(n) + ".png"; }

// The face, name and place of the currency and experience cards (and the tower's tickets).
struct PlainFace {
    int kind;
    const char* picture;
    const char* name;
    // The place is read for the two ticket kinds alone, in faceTowerRow; the currency rows keep
    // the place their card already has.
    float x;
    float y;
    bool placed;
};
constexpr PlainFace kPlainFaces[] = {{REWARD_KIND_GOLD, "Popup/gamegold.png", "globalstr460", 0, 0, false},
                                     {REWARD_KIND_DIAMOND, "Popup/gamedia.png", "globalstr547", 0, 0, false},
                                     {REWARD_KIND_EXP, "Popup/gamexp.png", "globalstr548", 0, 0, false},
                                     {REWARD_KIND_TICKET, "Popup/quest3.png", "globalstr1751", 88, 100, true},
                                     {REWARD_KIND_SWEEP_TICKET, "Popup/quest8.png", "globalstr461", 85, 100, true}};

// Null for a kind outside the table, which makeFace tests for. faceTowerRow looks up the two
// ticket kinds without a test, so their rows must stay in the table.
const PlainFace* plainFace(int kind) {
    for (const PlainFace& face : kPlainFaces)
        if (face.kind == kind) return &face;
    return nullptr;
}

}  // namespace

// Leaves its result in itemName and itemNameSize, which nameLabelFit reads afterwards.
void GameOverScene::whatnameFunction(int star, int itemNumber, int category) {
    ResultCardRules::stageItemName(savedata.getnormalstrongcnt(), star, itemNumber, category, itemName, itemNameSize);
}

// Takes the text and its starting size from the shared members, so both must be set for this slot
// first: faceStageItem does it through whatnameFunction, faceTowerRow directly.
void GameOverScene::nameLabelFit(int slot) {
    ResultCardRules::fitLabel(cards[slot].name, itemName, GameManager::getInstance()->getLanguageString3(),
                              static_cast<float>(itemNameSize), 140.f);
}

// What the cards book comes at once: the collection book's new entries, and the chapter and item
// of the tower's last material row (the backdrop shows that chapter). Their faces follow.
void GameOverScene::whatitemFunction() {
    for (int i = 0; i < cardCount; ++i) {
        if (towerResult()) {
            const int kind = cardKind[i];
            if (kind != REWARD_KIND_MATERIAL && kind != REWARD_KIND_MATERIAL2) continue;
            // The code counts from 1 with five materials to a chapter: code 12 gives chapter 11 /
            // 5 + 1 = 3 and item 11 % 5 + 1 = 2. A later material row overwrites the values of an
            // earlier one.
            chapter = (cardCategory[i] - 1) / 5 + 1;
            stageItem = (cardCategory[i] - 1) % 5 + 1;
        } else if (cardKind[i] == REWARD_KIND_MATERIAL) {
            // The entry is worked out from chapter, stageItem and resultStage, so these must be
            // set before the cards are booked.
            bookStageItem(i);
        }
    }
}

// Fills what the cards have in common, then hands tower rows and stage materials to their own
// methods, which may replace the anchor or hide the amount set here.
void GameOverScene::makeFace(int i) {
    const std::string font = GameManager::getInstance()->getLanguageString3();
    ResultCardNodes& card = cards[i];
    card.fillFrame();
    const PlainFace* plain = plainFace(cardKind[i]);
    // This compares the numbers of the reward kinds: a table row above REWARD_KIND_EXP, as the
    // tickets are meant to be, is left to the tower branch below. Renumbering the kinds can change
    // which rows count as currency.
    const bool currency = plain && plain->kind <= REWARD_KIND_EXP;
    if (currency) {
        card.face->setTexture(plain->picture);
        card.name->initWithTTF(textOf(plain->name), font, 18.f);
    }
    char amount[24];
    std::snprintf(amount, sizeof amount, "+%i", cardAmount[i]);
    card.amount->initWithTTF(amount, "fonts/nanum.otf", 18.f);
    // Set before the branches, because the gear and crystal faces change the anchor to (0, 1) and
    // must have the last word.
    card.face->setAnchorPoint(at(0.f, 0.f));
    if (towerResult()) {
        faceTowerRow(i);
    } else if (cardKind[i] == REWARD_KIND_MATERIAL) {
        faceStageItem(i);
    }
}

void GameOverScene::faceStageItem(int i) {
    ResultCardNodes& card = cards[i];
    const int category = cardCategory[i];
    whatnameFunction(chapter, stageItem, category);
    // Two items of chapter 6 have a picture of their own in language 1. In category 1, item 8
    // becomes "Item/1/3-6_cn.png" and item 10 becomes "Item/1/5-6_cn.png".
    const bool cnPicture = GameManager::getInstance()->language == 1 && chapter == 6 && (stageItem == 8 || stageItem == 10);
    if (category == 1 || category == 2 || category == 3) {
        card.face->setTexture(cnPicture && category == 1 ? picture("Item/" + std::to_string(category) + "/", stageItem - 5, 6, "_cn.png")
                                                         : picture("Item/" + std::to_string(category) + "/", stageItem - 5, chapter));
    } else if (category == 5) {
        card.face->setTexture(cnPicture ? picture("Item/8/", stageItem - 5, 6, "_cn.png")
                                        : picture("Item/8/", stageItem, chapter));
    } else if (const int d = savedata.getnormalstrongcnt(); d == 1 || d == 2) {
        // Any other category is a material, with the chapter ahead of the item: difficulty 1,
        // chapter 3, item 2 gives "Item/5/3-2.png". At a difficulty other than 1 or 2 the texture
        // stays as it was.
        card.face->setTexture(picture(d == 1 ? "Item/5/" : "Item/7/", chapter, stageItem));
        card.face->setAnchorPoint(at(0.f, 0.f));
    }
    // These categories are single pieces, so the star takes the place of the amount. With the
    // anchor at (0, 1) the picture hangs down from y = 170, whatever its height.
    if (category == 1 || category == 2 || category == 3 || category == 5) {
        if (card.cover) card.cover->setVisible(false);
        card.amount->setVisible(false);
        if (card.star) card.star->setVisible(true);
        card.face->setAnchorPoint(at(0.f, 1.f));
        card.face->setPosition(at(4.f, 170.f));
    }
    nameLabelFit(i);
}

// Marks the drop in the collection book, whose star and item count from 0 while chapter and
// stageItem count from 1.
void GameOverScene::bookStageItem(int i) {
    const int category = cardCategory[i];
    const int d = savedata.getnormalstrongcnt();
    // A star of -1 means nothing to book: it stays so when the difficulty and the stage match
    // neither case below.
    int star = -1;
    int item = -1;
    if ((d == 1 || d == 2) && ResultCardRules::isGearStage(resultStage)) {
        star = chapter - 1;
        // Gear items start at 6 in stageItem, so item 8 of chapter 3 is booked as star 2, item 2.
        item = stageItem - 6;
    } else if (d == 3 && ResultCardRules::materialOffset(resultStage) >= 0) {
        star = chapter - 1;
        item = stageItem - 1;
    }
    // Just the first drop of an entry raises the notices. A second card of the same item in this
    // deal finds the flag set and changes nothing.
    if (star >= 0 && savedata.getbooknewonoff(category, star, item) == 0) {
        savedata.setbooknewonoff(category, star, item, 1);
        savedata.setnewredonoff(1, 1);
        savedata.setmainvaluenew(9);
    }
}

void GameOverScene::faceTowerRow(int i) {
    ResultCardNodes& card = cards[i];
    const int kind = cardKind[i];
    const int code = cardCategory[i];
    // The size is shared with the stage names, so it goes back to 18 before a name is fitted here.
    itemNameSize = 18;
    if (kind == REWARD_KIND_MATERIAL || kind == REWARD_KIND_MATERIAL2) {
        // The second material kind continues the same list of names 35 places on: its code 4 reads
        // "material39".
        itemName = textOf("material" + std::to_string(kind == REWARD_KIND_MATERIAL ? code : code + 35));
        card.face->setTexture(
            picture(kind == REWARD_KIND_MATERIAL ? "Item/5/" : "Item/7/", (code - 1) / 5 + 1, (code - 1) % 5 + 1));
        card.face->setAnchorPoint(at(0.f, 0.f));
        nameLabelFit(i);
    } else if (kind == REWARD_KIND_TICKET || kind == REWARD_KIND_SWEEP_TICKET) {
        const PlainFace* plain = plainFace(kind);
        card.face->setTexture(plain->picture);
        card.face->setPosition(at(plain->x, plain->y));
        card.name->initWithTTF(textOf(plain->name), GameManager::getInstance()->getLanguageString3(), 18.f);
    } else if (kind >= REWARD_KIND_GEAR1 && kind <= REWARD_KIND_GEAR5) {
        // The gear kinds and the item categories are ordered differently: the second gear kind is
        // category 3 and the third is category 2. The index needs GEAR1 to GEAR5 to be
        // consecutive.
        static constexpr int categories[5] = {1, 3, 2, 4, 5};
        const int g = categories[kind - REWARD_KIND_GEAR1];
        const int s = (code - 1) / 5 + 1;
        // The remainder 0 stands for the fifth item: code 10 is star 9 / 5 + 1 = 2, item 5.
        const int t = code % 5 == 0 ? 5 : code % 5;
        // Each category takes 35 names, five to a star: category 2, star 3, item 4 is 35 + 10 + 4,
        // so "itemname49".
        itemName = textOf("itemname" + std::to_string(35 * (g - 1) + 5 * (s - 1) + t));
        if (card.cover) card.cover->setVisible(false);
        card.amount->setVisible(false);
        if (card.star) {
            card.star->setTexture(numbered("Gear/star", s));
            card.star->setVisible(true);
        }
        // Category 5 has its pictures in folder 8; the others use their own number.
        card.face->setTexture(picture("Item/" + std::to_string(g == 5 ? 8 : g) + "/", t, s));
        card.face->setAnchorPoint(at(0.f, 1.f));
        card.face->setPosition(at(4.f, 170.f));
        nameLabelFit(i);
    } else if (kind >= REWARD_KIND_CRISTAL1 && kind <= REWARD_KIND_CRISTAL5) {
        const auto crystal = static_cast<CRISTAL_KIND>(kind - REWARD_KIND_CRISTAL1 + 1);
        const std::string path = CristalManager::getInstance()->getImagePath(crystal, code);
        // With no path the face keeps the texture it had, while the name is still set.
        if (!path.empty()) card.face->setTexture(path);
        card.face->setAnchorPoint(at(0.f, 1.f));
        card.face->setPosition(at(4.f, 170.f));
        card.name->initWithTTF(CristalManager::getInstance()->getItemString(crystal),
                               GameManager::getInstance()->getLanguageString3(), 18.f);
    } else if (kind == REWARD_KIND_EVENT) {
        char icon[64];
        std::snprintf(icon, sizeof icon, "MainScene/Event/eventIcon%d.png", GameManager::getInstance()->periodicEventId);
        card.face->setTexture(icon);
        card.face->setAnchorPoint(at(0.f, 0.f));
        card.face->setPosition(at(10.f, 32.f));
        card.face->setScale(0.7f);
        card.name->initWithTTF(textOf("globalstr1601"), GameManager::getInstance()->getLanguageString3(), 18.f);
    }
}

// The title shrinks from 5 by 0.3 a call: 13 calls bring it to about 1.1, and the 14th falls below
// 1, is set to exactly 1 and opens phase 1.
void GameOverScene::winnameFunction() {
    if (phase == 0) {
        titleScale -= 0.3f;
        if (titleScale < 1.f) {
            winLight->setVisible(true);
            titleScale = 1.f;
            phase = 1;
        }
    }
    // The exact comparison works because the branch above assigns 1.f itself. It does not look at
    // the phase, so the light goes on turning one degree a call in the later phases.
    if (titleScale == 1.f) {
        ++winLightTurn;
        winLight->setRotation(static_cast<float>(winLightTurn));
    }
    titleSprite->setScale(titleScale);
}

void GameOverScene::showEventCard(int slot) {
    GameManager* manager = GameManager::getInstance();
    ResultCardNodes& card = cards[slot];
    char icon[64];
    std::snprintf(icon, sizeof icon, "MainScene/Event/eventIcon%d.png", manager->periodicEventId);
    card.face->setTexture(icon);
    card.face->setAnchorPoint(at(0.f, 0.f));
    card.face->setPosition(at(30.f, 42.f));
    card.face->setScale(0.7f);
    char amount[24];
    std::snprintf(amount, sizeof amount, "+%i", manager->periodicEventGoods);
    card.amount->initWithTTF(amount, "fonts/nanum.otf", 18.f);
    card.name->initWithTTF(textOf("globalstr1601"), manager->getLanguageString3(), 18.f);
}

// Fades the card backs in, then deals the cards. From 0 in steps of 8 the opacity reaches 248
// after 31 calls, and the 32nd call deals.
void GameOverScene::cardaniFunction() {
    if (phase != 1) return;
    const int before = backOpacity;
    backOpacity += 8;
    // From 247 up the step would reach or pass 255, so the value is pinned there and the cast to
    // uint8_t below cannot wrap.
    if (before >= 247) {
        // The face queue is brought to its end before the cards are dealt and before showEventCard
        // writes over the last slot's face.
        faces.finish();
        backOpacity = 255;
        phase = 2;
        if (!repeatOn() && allCheckButton) allCheckButton->setVisible(true);
        for (int i = 0; i < cardCount; ++i) {
            effectsOn = 1;
            cards[i].deal();
            cardState[i] = 1;
            cards[i].face->setScale(1.f);
        }
        // Must follow the loop, which sets each face to scale 1: the event picture needs its 0.7
        // afterwards.
        if (eventCard && GameManager::getInstance()->periodicEventGoods > 0) showEventCard(cardCount - 1);
    }
    for (int i = 0; i < cardCount; ++i) cards[i].back->setOpacity(static_cast<uint8_t>(backOpacity));
}

// The angle and the two glows are stepped once per call, outside the loop, so all cards spin and
// pulse in step.
void GameOverScene::effectFunction() {
    --spinAngle;
    ResultCardRules::glowStep(glowOpacity, glowPhase, glowHold);
    ResultCardRules::gearGlowStep(gearGlowOpacity, gearGlowPhase, gearGlowHold);
    for (int i = 0; i < kSlots; ++i) {
        ResultCardNodes& card = cards[i];
        // A slot without a back has no card to animate.
        if (!card.back) continue;
        if (cardState[i] == 1) card.faceDownFrame(spinAngle, glowOpacity);
        if (cardGearLight[i] == 2) card.glow->setOpacity(static_cast<uint8_t>(gearGlowOpacity));
        card.flashFrame(cardFlashState[i], cardFlashHold[i], cardFlashOpacity[i]);
    }
}

void GameOverScene::turnCard(int i) {
    // No card may open while its face is still waiting in the queue.
    faces.finish();
    cards[i].turnOver(cardState[i], cardFlashState[i], cardGearLight[i], sound, chapter);
}

// Slots not yet dealt (0) and cards already open (2) are passed over, so calling it again does not
// turn a card twice.
void GameOverScene::turnAllFaceDown() {
    for (int i = 0; i < kSlots; ++i)
        if (cardState[i] == 1) turnCard(i);
}

void GameOverScene::showCounter(int value) {
    if (!counterLabel) return;
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    counterLabel->initWithTTF(text, "fonts/nanum.otf", 26.f);
}
