#pragma once

#include <initializer_list>
#include <string>

class BattleScene;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// Steps that several units of the combat rules share: the figures of both sides, the attack sets,
// the effects that expire, the hero's fall, the buff-icon lists and the floating numbers. Side 0 is the hero's, side 1 the enemy's, as everywhere in the battle.
namespace battlecombat {

bool isOneOf(int value, std::initializer_list<int> values);

// Battle type 3 or 8, or a monster record with a dragon type: the boss battles, whose numbers
// and effects sit at the boss positions.
bool dragonLayout(const BattleScene& battle);

// Track 0, looping unless said otherwise; an absent figure is skipped.
void play(skeleton::SkeletonAnimation* figure, const char* animation, bool loop = true);
void playScaled(skeleton::SkeletonAnimation* figure, const char* animation, float timeScale);
void setTimeScale(skeleton::SkeletonAnimation* figure, float timeScale);
skeleton::SkeletonAnimation* skeletonOf(const BattleScene& battle, int side);
skeleton::SkeletonAnimation* overlayOf(const BattleScene& battle, int side);

// The looping attack of a fighter by its weapon code (1-10, 11-20, 21-35) or by a spark tier
// (1-2, 3-4, 5-7); null for any other value: that fighter then keeps standing.
const char* attackSetOfCode(int code);
const char* attackSetOfTier(int tier);

// Every running effect of the side's 28 slots ends at its next test.
void expireEffects(BattleScene& battle, int side);

// The hero's HP is at 0: his revival charges choose between the fall and a revival.
void heroFalls(BattleScene& battle);

// Icon lists are packed to the front, newest first. A push drops the ninth entry; a removal
// takes out the first entry with the id and closes the gap, and drops nothing when the id is
// absent.
void pushIcon(BattleScene& battle, int list, int id);
void removeIcon(BattleScene& battle, int list, int id);

// A character-map label (glyphs from "0") showing a value with the given kerning. A label that
// already uses the same map keeps it: only its text changes.
void setDigits(engine::Label* label, const char* charMap, int glyphWidth, int glyphHeight, int value, float kerning);

// Starts floating number n of the side (passive numbers, animated by the battle's number step):
// the label takes the character map (glyphs from "0"), the value and kerning -3 and stands at
// (x, y); its sign stands at (signx - half the label's width, y). Both are shown when `shown`.
void startNumber(BattleScene& battle, int side, int n, const char* charMap, int glyphWidth, int glyphHeight,
                 int value, float scale, float x, float signx, float y, bool shown);

// A text re-made in place as a TrueType label of the language's font with a black glow and a
// black outline of width 2 (the score, step and wave labels).
void setOutlinedText(engine::Label* label, const std::string& text, float size);

// The first "%s" of a translated text replaced by the value; any other '%' stays as it is.
std::string fillText(const std::string& pattern, const std::string& value);

// ---- Steps of one tick of the state machine that live with their own rules.
// End detection: phase 4's result values; the hero's fall counted out (state 3); the clock run
// out during the exchange, then the lost phase 7.
void endPhaseStep(BattleScene& battle);
void heroDownEnd(BattleScene& battle);
void timeOutStep(BattleScene& battle);
// Revivals: hell training's score label and the enemy's return; the hero's revival states 5 and 6
// and the enemy's skill revival 66; the enemy's gear revival 7; entering 7 from the enemy's fall;
// hell training's kill (from the enemy's fall, or from the hero's revival that finds it down).
void hellStep(BattleScene& battle);
void heroRevivalStep(BattleScene& battle);
void enemyRevivalStep(BattleScene& battle);
void enterEnemyRevival(BattleScene& battle);
void hellKill(BattleScene& battle, bool fromEnemyDown);

}  // namespace battlecombat
