/*
 * Provides small rules that the battle's steps share: choosing a side's skeletons and attack
 * animation, spending the hero's revivals, keeping the buff-icon lists packed, and setting up
 * number and text labels. The functions keep no state of their own; they change the BattleScene,
 * figure or label passed in. Floating numbers go through startNumber, which sets the digits with
 * setDigits, places label and sign, and resets the side's counters when the number is to be shown.
 */
#include "battle/BattleCombat.h"

#include <cstdio>

#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "core/SaveData.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace battlecombat {

bool isOneOf(int value, std::initializer_list<int> values) {
    for (int v : values) {
        if (v == value) return true;
    }
    return false;
}

bool dragonLayout(const BattleScene& battle) {
    // The record pointer is tested before its dragon type is read, so a battle without a monster
    // record is judged by its battle type alone.
    return battle.battletype == BATTLE_TYPE_DRAGONRAID || battle.battletype == BATTLE_TYPE_TOWERDEFENCE ||
           (battle.monsterinfo && battle.monsterinfo->nDragonType >= 1);
}

void play(skeleton::SkeletonAnimation* figure, const char* animation, bool loop) {
    if (figure) figure->setAnimation(0, animation, loop);
}

void playScaled(skeleton::SkeletonAnimation* figure, const char* animation, float timeScale) {
    if (!figure) return;
    figure->setAnimation(0, animation, true);
    figure->setTimeScale(timeScale);
}

void setTimeScale(skeleton::SkeletonAnimation* figure, float timeScale) {
    if (figure) figure->setTimeScale(timeScale);
}

skeleton::SkeletonAnimation* skeletonOf(const BattleScene& battle, int side) {
    return side == 0 ? battle.heroskeleton : battle.sangdeskeleton;
}

skeleton::SkeletonAnimation* overlayOf(const BattleScene& battle, int side) {
    return side == 0 ? battle.herooverlay : battle.sangdeoverlay;
}

const char* attackSetOfCode(int code) {
    if (code >= 1 && code <= 10) return "attackset1";
    if (code >= 11 && code <= 20) return "attackset2";
    if (code >= 21 && code <= 35) return "attackset3";
    return nullptr;
}

const char* attackSetOfTier(int tier) {
    if (tier == 1 || tier == 2) return "attackset1";
    if (tier == 3 || tier == 4) return "attackset2";
    if (tier >= 5 && tier <= 7) return "attackset3";
    return nullptr;
}

// The on flags stay set and only the elapsed time is pushed far ahead, so each effect still ends
// through its own test; free slots are not touched.
void expireEffects(BattleScene& battle, int side) {
    int* on = side == 0 ? battle.mypassiveon : battle.sangdepassiveon;
    float* elapsed = side == 0 ? battle.mypassiveelapsed : battle.sangdepassiveelapsed;
    for (int k = 0; k < 28; ++k) {
        if (on[k] != 0) elapsed[k] = 99999.f;
    }
}

// myrevival tells which revivals are left: 1 the gear's, 3 the skill's alone, 2 the skill's with
// the gear's still to come. Starting from 2, the first fall enters the skill state and leaves 1,
// the second enters the gear state and leaves 0, and the third ends in MOTION_HERODOWN.
void heroFalls(BattleScene& battle) {
    switch (battle.myrevival) {
        case 0:
            battle.motionstate = MOTION_HERODOWN;
            break;
        case 1:
            battle.motionstate = MOTION_HEROREVIVEGEAR;
            battle.myrevival = 0;
            break;
        case 2:
            battle.motionstate = MOTION_HEROREVIVESKILL;
            battle.myrevival = 1;
            break;
        case 3:
            battle.motionstate = MOTION_HEROREVIVESKILL;
            battle.myrevival = 0;
            break;
        default:
            break;
    }
}

void pushIcon(BattleScene& battle, int list, int id) {
    int* row = battle.bufficonslot[list];
    // Copies from the back, so that no entry is overwritten before it has moved; running forwards
    // would spread row[0] over the whole list.
    for (int k = 8; k > 0; --k) row[k] = row[k - 1];
    row[0] = id;
}

void removeIcon(BattleScene& battle, int list, int id) {
    int* row = battle.bufficonslot[list];
    int k = 0;
    while (k < 9 && row[k] != id) ++k;
    if (k == 9) return;
    // Removing 3 from 5, 3, 9, 0 gives 5, 9, 0, 0. The shift leaves the last slot's old value in
    // place, so that slot is zeroed afterwards.
    for (; k < 8; ++k) row[k] = row[k + 1];
    row[8] = 0;
}

void setDigits(engine::Label* label, const char* charMap, int glyphWidth, int glyphHeight, int value, float kerning) {
    if (!label) return;
    const engine::Texture2D* current = label->getCharMapTexture();
    // The tests run left to right, so a label with no map texture is sent to the rebuild before
    // getPath could be called on a null pointer.
    if (label->getLabelType() != engine::Label::Type::CHAR_MAP || !current || current->getPath() != charMap ||
        label->getCharMapItemWidth() != glyphWidth || label->getCharMapItemHeight() != glyphHeight ||
        label->getCharMapStartChar() != '0') {
        label->initWithCharMap(charMap, glyphWidth, glyphHeight, '0');
    }
    // An int takes at most 11 characters, as in -2147483648, plus the closing zero, so 16 bytes
    // hold any value.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    label->setString(text);
    label->setAdditionalKerning(kerning);
}

void startNumber(BattleScene& battle, int side, int n, const char* charMap, int glyphWidth, int glyphHeight,
                 int value, float scale, float x, float signx, float y, bool shown) {
    // The pool is requested before the label and sign are read from their arrays below.
    battle.makePool(BattleScene::POOL_PASSIVE_NUMBERS);
    // A number that is only prepared keeps its phase, tick, opacity and scale; it gets its digits
    // and place but stays hidden.
    if (shown) {
        (side == 0 ? battle.mypassivenumberphase : battle.sangdepassivenumberphase)[n] = 1;
        (side == 0 ? battle.mypassivenumbertick : battle.sangdepassivenumbertick)[n] = 0;
        (side == 0 ? battle.mypassivenumberopacity : battle.sangdepassivenumberopacity)[n] = 255;
        (side == 0 ? battle.mypassivenumberscale : battle.sangdepassivenumberscale)[n] = scale;
    }
    engine::Label* label = (side == 0 ? battle.mypassivenumberlabel : battle.sangdepassivenumberlabel)[n];
    engine::Sprite* sign = (side == 0 ? battle.mypassivenumbersign : battle.sangdepassivenumbersign)[n];
    float width = 0.f;
    if (label) {
        setDigits(label, charMap, glyphWidth, glyphHeight, value, -3.f);
        label->setPosition(x, y);
        if (shown) {
            label->setScale(scale);
            label->setOpacity(255);
        }
        label->setVisible(shown);
        // Measured after the new digits are set, since the sign is placed by it; without a label
        // the width stays 0 and the sign stands at signx itself.
        width = label->getContentSize().width;
    }
    if (sign) {
        sign->setPosition(signx - width / 2.f, y);
        if (shown) sign->setOpacity(255);
        sign->setVisible(shown);
    }
}

void setOutlinedText(engine::Label* label, const std::string& text, float size) {
    if (!label) return;
    label->initWithTTF(text, GameManager::getInstance()->getLanguageString3(), size);
    label->enableGlow(engine::Color4B(0, 0, 0, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
}

std::string fillText(const std::string& pattern, const std::string& value) {
    // Only the first match is filled: "Wave %s of %s" with "3" becomes "Wave 3 of %s". A pattern
    // without "%s" comes back unchanged.
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    std::string text = pattern;
    text.replace(at, 2, value);
    return text;
}

}  // namespace battlecombat
