// The staged effects of the five active skills, one tick at a time: the blows wait for the skill
// figure's events, the hits, sparks and floating numbers, the heals, and the buffs and debuffs
// that go on in the effect records after the cast. The enemy's cast is the same effect over the
// hero, at the enemy's places.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "battle/BattleCast.h"
#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using battlecast::Cast;

namespace {

// The skill figure's blows, as its event listener leaves them.
constexpr int kBlowSkill1 = 2;  // "skill1": skill 2's strike
// The suffix of each name follows the event's name, not the skill that waits for it, so skill 1
// tests kBlowSkill2 and skill 2 tests kBlowSkill1. The two are easy to swap by mistake, and a
// skill that waits for the wrong value sits until its figure's motion has played out and is then
// abandoned.
constexpr int kBlowSkill2 = 3;  // "skill2": skill 1's slashes
constexpr int kBlowSkill4 = 4;  // "skill4": skill 3's strikes
constexpr int kBlowSkill3 = 5;  // "skill3": skill 3's closing blast

// It is stored in skillframe, which the stages also use as a step counter. The counts in skills 1
// and 3 stop at 11 and 12, below 13, and the tests for it also ask for stage 0, so a running count
// is not taken for the mark.
constexpr int kFrameDone = 13;  // the last spark of a series has played

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Fading subtracts fixed steps and can pass zero. Without the clamp, an opacity of -5 would wrap
// to 251 and the node would flash back almost solid.
uint8_t opacityOf(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// A tick of the stage's frame counter: true on the ticks that take a step.
bool frameDue(BattleScene& b, int s, int every) {
    // The test is for equality, so the counter has to start below the wanted value. Starting it
    // lower lengthens the first step only: from -1 with a step of 4 it takes five ticks, and every
    // later step takes four.
    b.skillframeticks[s] += 1;
    if (b.skillframeticks[s] != every) return false;
    b.skillframeticks[s] = 0;
    return true;
}

// One cell's size on a sheet of equal cells. Column and row multiply it into the cut-out, so cell
// (2, 1) of a 270 by 45 strip starts at x 540, y 45.
struct Strip {
    const char* file;
    float width;
    float height;
};

void showCell(engine::Sprite* sprite, const Strip& strip, int column, int row, float scale, bool flipped) {
    battlecast::showFrame(sprite, strip.file,
                          engine::Rect(static_cast<float>(column) * strip.width, static_cast<float>(row) * strip.height,
                                       strip.width, strip.height),
                          scale, flipped);
}

// ---- Floating numbers

struct NumberMotion {
    int rise;      // pixels a tick at scale 1
    int fadeFrom;  // fades once the rise before the tick is above this
    int fade;      // opacity lost a tick
    float y;       // y at rise 0
    float extraY;  // skill 1's extra numbers
};

// Numbers [first, last] of the cast, with skill 1's extras riding on numbers 0 and 1.
void animateNumbers(const Cast& c, int first, int last, const NumberMotion& m, bool withExtras) {
    // Each number goes through two phases held in b: the scale shrinks to 1, then the number rises
    // and fades. An extra has no state of its own. It copies the scale, rise and opacity of the
    // number two places before it, which is why extras work only for numbers 0 and 1.
    BattleScene& b = c.b;
    const int s = c.side;
    const float lower = battlecast::dragon(c) ? 50.f : 0.f;
    for (int i = first; i <= last; ++i) {
        float& scale = b.numberscale[s][i];
        int& opacity = b.numberopacity[s][i];
        if (scale <= 0.f || opacity <= 0) continue;  // not shown yet, or gone
        engine::Label* label = c.number(i);
        engine::Sprite* sign = c.sign(i);
        engine::Label* extra = withExtras ? c.number(i + 2) : nullptr;
        engine::Sprite* extraSign = withExtras ? c.sign(i + 2) : nullptr;
        if (scale > 1.f) {
            scale -= 0.2f;
            // Repeated steps of 0.2 leave a float slightly off 1. Without the snap a value such as
            // 1.00001 would count as still shrinking, and the next step would take it to about
            // 0.8.
            if (scale < 1.0001f) scale = 1.f;
        } else {
            // The rise is read before it is advanced, so the first rising tick stands at exactly
            // m.y. With skill 1's values the reads go 0, 3, 6 and so on; the 17th reads 48, the
            // first above 47, and starts the fade. An opacity of 255 then needs 13 ticks at 20
            // each.
            const int r = b.numberrise[s][i];
            b.numberrise[s][i] += m.rise;
            if (r > m.fadeFrom) opacity -= m.fade;
            const float y = m.y - lower + static_cast<float>(r);
            if (label) label->setPositionY(y);
            if (sign) sign->setPositionY(y);
            if (extra) extra->setPositionY(m.extraY - lower + static_cast<float>(r));
            if (extraSign) extraSign->setPositionY(m.extraY - lower + static_cast<float>(r));
        }
        // Opacity 0 is also the mark that the number is finished: the test at the top of the loop
        // skips it from the next tick on. The nodes are hidden here once, and the scale is left as
        // it is.
        if (opacity < 1) {
            opacity = 0;
            for (engine::Node* n : {static_cast<engine::Node*>(label), static_cast<engine::Node*>(sign),
                                    static_cast<engine::Node*>(extra), static_cast<engine::Node*>(extraSign)}) {
                show(n, false);
            }
        }
        for (engine::Label* l : {label, extra}) {
            if (!l) continue;
            l->setScale(scale);
            l->setOpacity(opacityOf(opacity));
        }
        for (engine::Sprite* g : {sign, extraSign}) {
            if (g) g->setOpacity(opacityOf(opacity));
        }
    }
}

// The heal number of skills 3 and 4 holds for 34 ticks and fades out.
void fadeHealNumber(const Cast& c, int i) {
    BattleScene& b = c.b;
    const int s = c.side;
    // The state is 1 while the number shows and 999 once it has faded, so a finished number is not
    // hidden again every tick. There is one such state and one tick count per side, so a side can
    // run only one heal number at a time.
    if (b.skillhealrunning[s] != 1) return;
    const int before = b.skillhealticks[s];
    b.skillhealticks[s] += 1;
    if (before > 33) b.numberopacity[s][i] -= 20;
    if (b.numberopacity[s][i] < 1) {
        b.numberopacity[s][i] = 0;
        b.skillhealrunning[s] = 999;
        show(c.number(i), false);
        show(c.sign(i), false);
    }
    if (engine::Label* label = c.number(i)) label->setOpacity(opacityOf(b.numberopacity[s][i]));
    if (engine::Sprite* sign = c.sign(i)) sign->setOpacity(opacityOf(b.numberopacity[s][i]));
}

// ---- Sparks: three cells of two rows, six ticks each

// One tick of spark i; true on the tick it has played out.
bool animateSpark(const Cast& c, int i, const Strip& strip, bool flipped, const char* firstStepSound) {
    BattleScene& b = c.b;
    const int s = c.side;
    // Running drops to 0 when the last cell ends, so true is returned once per start. Callers use
    // that single true to close their series.
    if (b.sparkrunning[s][i] != 1) return false;
    b.sparkticks[s][i] += 1;
    if (b.sparkticks[s][i] != 6) return false;
    b.sparkticks[s][i] = 0;
    // The column before the step decides both the sound and the row change. The sound therefore
    // comes with the first step, six ticks after the spark appears, and not with its start.
    const int before = b.sparkcolumn[s][i];
    if (firstStepSound && before == 0 && b.sparkrow[s][i] == 0) b.playEffectSound(firstStepSound);
    b.sparkcolumn[s][i] += 1;
    // From column 2 the first row passes on to row 1, column 0, and the second row ends the spark.
    // The steps show (1,0), (2,0), (0,1), (1,1), (2,1) and then hide it, so a spark lasts 36
    // ticks.
    if (before == 2) {
        if (b.sparkrow[s][i] == 0) {
            b.sparkrow[s][i] = 1;
            b.sparkcolumn[s][i] = 0;
        } else {
            b.sparkrunning[s][i] = 0;
            show(c.spark(i), false);
            return true;
        }
    }
    showCell(c.spark(i), strip, b.sparkcolumn[s][i], b.sparkrow[s][i], 1.f, flipped);
    return false;
}

// All four counters go back to the start, so a spark can be used again whatever state it was left
// in. The skills call this before animateSpark in the same tick, so the starting tick already
// counts as the first of the six.
void startSpark(const Cast& c, int i, const Strip& strip, bool flipped, float x, float y, float rotation) {
    BattleScene& b = c.b;
    b.sparkrunning[c.side][i] = 1;
    b.sparkticks[c.side][i] = 0;
    b.sparkcolumn[c.side][i] = 0;
    b.sparkrow[c.side][i] = 0;
    engine::Sprite* spark = c.spark(i);
    showCell(spark, strip, 0, 0, 1.f, flipped);
    if (spark) {
        spark->setPosition(x, y);
        spark->setRotation(rotation);
    }
}

// A wait for a blow that the skill figure never sends ends the cast.
bool gaveUp(const Cast& c, int blow) {
    // A blow that has arrived wins over a motion that has ended, so a strike sent on the last
    // frame still lands. When this returns true the cast has been abandoned, and the caller must
    // return at once without touching its stages.
    if (c.activecnt() == blow || !battlecast::motionPlayedOut(c)) return false;
    battlecast::abandon(c);
    return true;
}

void heal(const Cast& c, double amount) {
    BattleScene& b = c.b;
    const int s = c.side;
    // The sum is capped at the maximum: 950 of 1000 healed by 120 gives 1000. A side already at or
    // above its maximum keeps its hp, and the bar is redrawn either way.
    if (b.hp[s] < b.maxhp[s]) b.hp[s] = std::min(b.hp[s] + amount, b.maxhp[s]);
    c.redrawHp(s);
}

// ---- Skill 1: two slashes, an attack buff, the time magic

void skill1(const Cast& c) {
    // Stage 0 takes the two slashes and waits for the second spark to end. It then goes to stage
    // 4, the time magic, or straight to stage 3, the closing wait that may raise the attack buff
    // and ends the cast. The blocks test the stage one after another, so a stage set in one block
    // can already run in a later block of the same tick.
    BattleScene& b = c.b;
    const int s = c.side;
    const bool own = c.own();
    const float e = battlecast::offset(c);
    const bool dragon = battlecast::dragon(c);
    const bool plain = c.grade(1) <= 1;
    const Strip strip = plain ? Strip{"Effect/31-3.png", 270.f, 45.f} : Strip{"Effect/31-4.png", 312.f, 83.f};
    const char* sparkSound = plain ? "active31d3" : "active31d4";
    const bool tier3 = c.tier(1, 3);

    // Numbers shown on an earlier tick move on; one shown now starts on the next.
    animateNumbers(c, 0, 1, NumberMotion{3, 47, 20, 403.f, 373.f}, tier3);

    if (b.skillstage[s] == 0 && b.skillframe[s] != kFrameDone) {
        const int step = b.skilleventstep[s];
        if (c.activecnt() == kBlowSkill2 && step <= 1) {
            // The step counts the slashes taken, and clearing activecnt uses the event up. Without
            // the clearing, the next tick would read the same event as the second slash.
            b.skilleventstep[s] = step + 1;
            c.setactivecnt(0);
            battlecast::waitFromNow(c);
            battlecast::showNumber(c, step);
            if (tier3) battlecast::showNumber(c, step + 2);
            battlecast::hit(c, b.skillhitvalue[s][step], tier3 ? b.skillextravalue[s][step] : 0);
            float x = 0.f, y = 0.f, rotation = 0.f;
            if (!own) {
                x = 540.f;
                y = step == 0 ? 305.f : 343.f;
                rotation = step == 0 ? -15.f : 15.f;
            } else if (step == 0) {
                x = dragon ? 755.f : e + 720.f;
                y = dragon ? 255.f : 305.f;
                rotation = 15.f;
            } else {
                x = dragon ? e + 775.f : e + 740.f;
                y = dragon ? 293.f : 343.f;
                rotation = -15.f;
            }
            startSpark(c, step, strip, !own, x, y, rotation);
            b.playEffectSound(sparkSound);
        } else if (b.skilleventstep[s] < 2 && gaveUp(c, kBlowSkill2)) {
            return;
        }
    }

    animateSpark(c, 0, strip, !own, nullptr);
    // Slash 1 is taken only after slash 0, so the end of its spark closes the pair. Spark 0's
    // result is not needed.
    if (animateSpark(c, 1, strip, !own, nullptr)) b.skillframe[s] = kFrameDone;

    if (b.skillstage[s] == 0 && b.skillframe[s] == kFrameDone) {
        const int realonoff = own ? b.savedata.gettimemagicrealonoff() : b.savedata.gettimemagicrealonoff2();
        // The roll is 0 to 99 and is compared with "less than", so a chance of 25 wins on 0 to 24,
        // 0 never wins and 100 always does. The roll comes last in the condition and is drawn only
        // when the tier and the flag allow the magic.
        if (c.tier(1, 5) && realonoff == 0 && std::rand() % 100 < c.tierpersent(1, 5)) {
            b.playEffectSound("active31d2");
            battlecombat::play(c.figure(), "idle");
            battlecast::showFrame(c.effect(), "Effect/31-2.png", engine::Rect(0.f, 0.f, 152.5f, 163.f), 2.f, false);
            if (engine::Sprite* effect = c.effect()) {
                effect->setPosition(!own ? 762.f : dragon ? 543.f : 518.f, !own ? 400.f : dragon ? 350.f : 400.f);
            }
            show(c.shade(), false);
            b.skillframe[s] = 0;
            b.skillstage[s] = 4;
        } else {
            b.skillstage[s] = 3;
            show(c.effect(), false);
        }
        // A flag of 1 has just barred the time magic for this cast. Clearing it here, after the
        // test above has read it, makes the bar last for one cast; cleared earlier, it would bar
        // nothing.
        if (realonoff == 1) {
            if (own) {
                b.savedata.settimemagicrealonoff(0);
            } else {
                b.savedata.settimemagicrealonoff2(0);
            }
        }
    }

    if (b.skillstage[s] == 4 && frameDue(b, s, 6)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        const int frame = b.skillframe[s];
        // Steps 1 to 10 draw a cell and step 11 only closes the stage, so cell 10 stays up for a
        // full step before the sprite is hidden.
        if (before <= 9) {
            battlecast::showFrame(c.effect(), "Effect/31-2.png",
                                  engine::Rect(static_cast<float>(frame) * 152.5f, 0.f, 152.5f, 163.f), 2.f, false);
        }
        if (frame == 3) {
            battlecast::startName(c, 0, "globalstr1193", engine::Color3B(255, 234, 0), "char31.png",
                                  !own ? 770.f : dragon ? 555.f : 520.f);
        }
        if (frame == 11) {
            b.skillstage[s] = 3;
            show(c.effect(), false);
            // The negative start stretches the closing wait. Stage 3 ends on the tick that reads
            // 9, so it lasts 60 ticks from -50 and 50 ticks from -40.
            b.skilltick[s] = own ? -50 : -40;
            if (own) {
                b.savedata.settimemagiconoff(1);
            } else {
                b.savedata.settimemagiconoff2(1);
            }
        }
    }

    if (b.skillstage[s] == 3) {
        const int before = b.skilltick[s];
        b.skilltick[s] += 1;
        if (before > 8) {
            if (tier3) show(c.shade(), false);
            const int chance = own && b.battletype == BATTLE_TYPE_CAVE ? 70 : 30;
            const int r = std::rand() % 100;
            // Record 20 must be free. The gain is added to the attack outright, so raising the
            // buff while it still runs would add it a second time.
            if (r < chance && c.on()[20] == 0 && c.tier(1, 4) && b.hp[c.target()] > 0) {
                b.playEffectSound("active31d1");
                battlecast::raise(c, {20, 5, "Effect/31-1.png", 98.5f, 122.f, 2.f, !own, false, 0.f, 0.f, s,
                                      own ? 310 : 1310, s, 36});
                // The gain is a share of the base attack and not of the current one, so other
                // buffs do not compound it. A base of 200 at 15 percent adds 30, whatever the
                // attack stands at now.
                b.attack[s] += b.baseattack[s] * c.tierpersent(1, 4) / 100;
            }
            b.activeEndFunction();
            return;
        }
    }

    if (c.namerunning(0) == 1) {
        if (own) {
            b.charactivebuffFunction();
        } else {
            b.charactivebuffFunction2();
        }
    }
}

// ---- Skill 2: a strike, a second strike, the defence cut, the delayed blast

void skill2(const Cast& c) {
    // Stage 0 waits for the blow, stage 1 plays the strike's sheet, stage 4 plays the second
    // strike if tier 3 is held, and stage 3 waits, rolls the two debuffs and ends the cast. One
    // effect sprite serves both strikes in turn.
    BattleScene& b = c.b;
    const int s = c.side;
    const bool own = c.own();
    const float e = battlecast::offset(c);
    const bool dragon = battlecast::dragon(c);
    const bool plain = c.grade(2) <= 1;
    const Strip strike = plain ? Strip{"Effect/32-1.png", 182.f, 306.f} : Strip{"Effect/32-2.png", 335.f, 330.f};
    const bool strikeFlipped = !own && plain;
    const Strip second{"Effect/32-3.png", 129.f, 135.f};
    engine::Sprite* effect = c.effect();

    animateNumbers(c, 0, 1, NumberMotion{1, 29, 30, 401.f, 0.f}, false);
    // The strike's sign keeps beside its number while the number rises.
    for (int i = 0; i < 2; ++i) {
        engine::Label* label = c.number(i);
        engine::Sprite* sign = c.sign(i);
        if (!label || !sign || b.numberscale[s][i] <= 0.f || b.numberopacity[s][i] <= 0) continue;
        const float half = label->getContentSize().width / 2.f;
        // The sign sits half the number's width to the left of a fixed point, so it follows the
        // number of digits. For the enemy's cast a label 80 wide puts it at 500 - 40 = 460.
        sign->setPositionX((own ? e + (dragon ? 795.f : 760.f) : 500.f) - half);
    }

    if (b.skillstage[s] == 0) {
        if (c.activecnt() == kBlowSkill1 && b.skilleventstep[s] == 0) {
            b.skilleventstep[s] = 1;
            c.setactivecnt(0);
            showCell(effect, strike, 0, 0, 1.f, strikeFlipped);
            b.playEffectSound(plain ? "active32d1" : "active32d2");
            if (effect) {
                if (!own) {
                    effect->setPosition(plain ? 520.f : 490.f, plain ? 410.f : 385.f);
                } else if (plain) {
                    effect->setPosition(e + (dragon ? 795.f : 760.f), dragon ? 360.f : 410.f);
                } else {
                    effect->setPosition(e + (dragon ? 825.f : 790.f), dragon ? 335.f : 385.f);
                }
            }
            b.skillstage[s] = 1;
            battlecast::showNumber(c, 0);
            battlecast::hit(c, b.skillhitvalue[s][0], 0);
        } else if (gaveUp(c, kBlowSkill1)) {
            return;
        }
    }

    if (b.skillstage[s] == 1 && frameDue(b, s, 5)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        if (before <= 4) showCell(effect, strike, b.skillframe[s], 0, 1.f, strikeFlipped);
        // The strike shows cells 0 to 5, and the sixth step, 30 ticks after the blow, chooses what
        // follows.
        if (b.skillframe[s] == 6) {
            if (c.tier(2, 3)) {
                b.playEffectSound("active32d3");
                battlecombat::play(c.figure(), "idle");
                showCell(effect, second, 0, 0, 2.f, false);
                if (effect) {
                    if (!own) {
                        effect->setPosition(500.f, 395.f);
                    } else {
                        effect->setPosition(dragon ? 815.f : e + 780.f, dragon ? 345.f : 395.f);
                    }
                }
                const float left = !own ? 585.f : e + (dragon ? 730.f : 695.f);
                const float right = !own ? 425.f : e + (dragon ? 890.f : 855.f);
                const float top = dragon ? 415.f : 465.f;
                const float bottom = dragon ? 275.f : 325.f;
                // The four arrays are read together by index: left top, left bottom, right top,
                // right bottom. Each piece is then shifted by a random 0 to 19 pixels on each
                // axis, in the direction that dx and dy give.
                const float sx[4] = {left, left, right, right};
                const float sy[4] = {top, bottom, top, bottom};
                const float dx[4] = {-1.f, -1.f, 1.f, 1.f};
                const float dy[4] = {1.f, -1.f, 1.f, -1.f};
                for (int i = 0; i < 4; ++i) {
                    engine::Sprite* piece = c.scatter(i);
                    const float scale = 0.4f + static_cast<float>(std::rand() % 30) / 100.f;
                    const float x = sx[i] + dx[i] * static_cast<float>(std::rand() % 20);
                    const float y = sy[i] + dy[i] * static_cast<float>(std::rand() % 20);
                    showCell(piece, second, 0, 0, scale, false);
                    if (piece) piece->setPosition(x, y);
                }
                b.skillstage[s] = 4;
                // Stage 4 uses the same two counters as stage 1. Left at 6, the frame would start
                // the second sheet near its end and skip step 2, where the hit lands.
                b.skillframeticks[s] = 0;
                b.skillframe[s] = 0;
                const float signOffset = own ? (dragon ? 797.f : 762.f) + e : 502.f;
                battlecast::prepareNumber(c, 1, b.skillhitvalue[s][1], 0,
                                          own ? e + (dragon ? 805.f : 770.f) : 510.f, signOffset,
                                          dragon ? 350.f : 400.f, 0);
            } else {
                b.skillstage[s] = 3;
                show(effect, false);
            }
        }
    }

    if (b.skillstage[s] == 4 && frameDue(b, s, 5)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        const int frame = b.skillframe[s];
        if (before <= 6) {
            showCell(effect, second, frame, 0, 2.f, false);
            for (int i = 0; i < 4; ++i) showCell(c.scatter(i), second, frame, 0, 2.f, false);
        }
        // The second hit is tied to the sheet and not to a figure event. Its number was prepared
        // when the stage began and appears here together with the damage.
        if (frame == 2) {
            battlecast::showNumber(c, 1);
            battlecast::hit(c, b.skillhitvalue[s][1], 0);
        }
        if (frame == 8) {
            for (int i = 0; i < 4; ++i) show(c.scatter(i), false);
            show(effect, false);
            b.skillstage[s] = 3;
            // Stage 3 ends on the tick that reads 19, so from -20 the wait is 40 ticks.
            b.skilltick[s] = -20;
        }
    }

    if (b.skillstage[s] == 3) {
        const int before = b.skilltick[s];
        b.skilltick[s] += 1;
        if (before >= 19) {
            const int t = c.target();
            bool cut = false;
            // Only the defence cut is left out in a dragon battle. The delayed blast below is
            // rolled in either case, with a roll of its own, so a single cast can raise both.
            if (!dragon) {
                const int r = std::rand() % 100;
                if (r <= 29 && c.on()[21] == 0 && c.tier(2, 4) && b.hp[t] > 0) {
                    cut = true;
                    b.playEffectSound("active32d4");
                    battlecast::raise(c, {21, 5, "Effect/32-4.png", 151.f, 154.f, 1.f, false, true,
                                          own ? e + 770.f : 510.f, 530.f, t, own ? 320 : 1320, t, 32});
                    // The cut is a share of the base defence, so it is the same size whatever else
                    // has changed the defence: a base of 300 at 10 percent loses 30. The check on
                    // record 21 keeps it from being taken twice while the first cut runs.
                    b.defence[t] -= b.basedefence[t] * c.tierpersent(2, 4) / 100;
                }
            }
            const int r = std::rand() % 100;
            if (r < c.tierpersent(2, 5) && c.on()[22] == 0 && c.tier(2, 5) && b.hp[t] > 0) {
                // Both debuffs share one sound. When the defence cut has just played it, it is not
                // started again.
                if (!cut) b.playEffectSound("active32d4");
                const float x = !own ? 505.f : e + (dragon ? 810.f : 775.f);
                const float y = !own ? 242.f : dragon ? 192.f : 242.f;
                battlecast::raise(c, {22, 3, "Effect/32-5.png", 78.f, 120.f, 1.f, false, true, x, y, t,
                                      own ? 330 : 1330, t, 35});
            }
            b.activeEndFunction();
            return;
        }
    }

}

// ---- Skill 3: nine strikes, the closing blast, a heal, the stun

void skill3(const Cast& c) {
    // Stage 0 takes nine strikes, stage 99 waits for the closing blow, stage 4 plays the blast,
    // stage 5 the heal, and stage 3 waits and ends the cast. Without tier 3 the path goes from 0
    // straight to 3, and without tier 5 it goes from 4 to 3.
    BattleScene& b = c.b;
    const int s = c.side;
    const bool own = c.own();
    const float e = battlecast::offset(c);
    const bool dragon = battlecast::dragon(c);
    const bool plain = c.grade(3) <= 1;
    const Strip strip = plain ? Strip{"Effect/33-1.png", 270.f, 45.f} : Strip{"Effect/33-2.png", 266.f, 57.f};
    const char* sparkSound = plain ? "active33d1" : "active33d2";
    engine::Sprite* effect = c.effect();
    const int* height = own ? b.strikeheight : b.sangdestrikeheight;
    const int* tilt = own ? b.striketilt : b.sangdestriketilt;

    fadeHealNumber(c, 1);
    // In stage 5 number 1 carries the heal, which fadeHealNumber moves on. Running the strike
    // motion there as well would lift it and fade it too early.
    if (b.skillstage[s] != 5) animateNumbers(c, 0, 8, NumberMotion{4, 46, 20, 404.f, 0.f}, false);

    if (b.skillstage[s] == 0 && b.skillframe[s] != kFrameDone) {
        const int i = b.skilleventstep[s];
        // The index i picks the number, the damage, the spark and the entries of the height and
        // tilt tables, so all of them need nine entries. At 9 the strikes are over and both
        // branches are skipped while the last spark plays out.
        if (i <= 8 && c.activecnt() == kBlowSkill4) {
            b.skilleventstep[s] = i + 1;
            c.setactivecnt(0);
            battlecast::waitFromNow(c);
            battlecast::showNumber(c, i);
            battlecast::hit(c, b.skillhitvalue[s][i], 0);
            const float y = static_cast<float>(height[i]);
            const float x = !own ? 520.f : e + (dragon ? 795.f : 760.f);
            startSpark(c, i, strip, !own, x, dragon ? y - 50.f : y, static_cast<float>(tilt[i]));
        } else if (i <= 8 && gaveUp(c, kBlowSkill4)) {
            return;
        }
    }

    for (int i = 0; i < 9; ++i) {
        // Strikes may follow faster than the 36 ticks a spark lasts, so all nine are advanced
        // every tick. animateSpark has to stand first in the condition: with the test for 8 in
        // front, sparks 0 to 7 would never move.
        if (animateSpark(c, i, strip, !own, sparkSound) && i == 8) b.skillframe[s] = kFrameDone;
    }

    if (b.skillstage[s] == 0 && b.skillframe[s] == kFrameDone) {
        if (c.tier(3, 3)) {
            battlecombat::play(c.figure(), "skill5");
            battlecast::waitFromNow(c);
            b.skillframe[s] = 0;
            b.skillstage[s] = 99;
            const float signx = own ? e + (dragon ? 797.f : 762.f) : 502.f;
            // Number 0 was used by the first strike and is prepared again here for the blast. It
            // stays waiting through stage 99 and is shown when the blow comes.
            battlecast::prepareNumber(c, 0, b.skillblastvalue[s], 0, own ? e + (dragon ? 805.f : 770.f) : 510.f,
                                      signx, dragon ? 350.f : 400.f, 0);
        } else {
            b.skillstage[s] = 3;
            show(effect, false);
            b.skilltick[s] = 0;
        }
    }

    // The blast's sheet takes its first step five ticks after the blast: its stage starts to
    // count on the tick after.
    if (b.skillstage[s] == 4 && frameDue(b, s, 4)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        const int frame = b.skillframe[s];
        // This sheet runs downwards, so the step moves y and not x. Steps 1 to 6 draw, step 7
        // hides the sprite, and step 8 goes on after a short empty pause.
        if (before <= 5) {
            battlecast::showFrame(effect, "Effect/33-3.png",
                                  engine::Rect(0.f, static_cast<float>(frame) * 149.f, 400.f, 149.f), 1.f, !own);
        }
        if (frame == 7) show(effect, false);
        if (frame == 8) {
            if (c.tier(3, 5)) {
                battlecombat::play(c.figure(), "healing");
                battlecast::showFrame(effect, "Effect/33-4.png", engine::Rect(0.f, 0.f, 189.f, 246.f), 1.f, !own);
                const bool raid = b.battletype == BATTLE_TYPE_DRAGONRAID || b.getCheckDragonType();
                if (effect) effect->setPosition(!own ? 793.f : raid ? 515.f : 480.f, !own ? 400.f : raid ? 350.f : 400.f);
                b.skillstage[s] = 5;
                b.skillframeticks[s] = 0;
                b.skillframe[s] = 0;
                const float x = !own ? 773.f : dragon ? 535.f : 500.f;
                const float signx = !own ? 765.f : dragon ? 527.f : 492.f;
                battlecast::prepareHealNumber(c, 1, b.skillhealafter[s], x, signx, dragon ? 350.f : 400.f);
            } else {
                b.skillstage[s] = 3;
                // From -10 the closing wait takes 20 ticks below grade 3 and 40 from grade 3 on,
                // ten more than when the cast skips the blast and starts from 0.
                b.skilltick[s] = -10;
            }
        }
    }

    if (b.skillstage[s] == 99) {
        if (c.activecnt() == kBlowSkill3) {
            b.playEffectSound("active33d3");
            b.skillstage[s] = 4;
            c.setactivecnt(0);
            battlecast::showFrame(effect, "Effect/33-3.png", engine::Rect(0.f, 0.f, 400.f, 149.f), 1.f, !own);
            if (effect) effect->setPosition(!own ? 570.f : e + (dragon ? 745.f : 710.f), dragon ? 310.f : 360.f);
            // Counting from -1 to 4 takes five ticks (0, 1, 2, 3, 4), which gives the longer first
            // step. The stage 4 block stands above this one, so this tick is not counted.
            b.skillframeticks[s] = -1;
            battlecast::showNumber(c, 0);
            battlecast::hit(c, b.skillblastvalue[s], 0);
        } else if (gaveUp(c, kBlowSkill3)) {
            return;
        }
    }

    if (b.skillstage[s] == 5 && frameDue(b, s, 4)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        const int frame = b.skillframe[s];
        if (before <= 8) {
            battlecast::showFrame(effect, "Effect/33-4.png",
                                  engine::Rect(static_cast<float>(frame) * 189.f, 0.f, 189.f, 246.f), 1.f, !own);
        }
        // The number, the sound and the hp change all fall on the first step. The healed amount is
        // the value the number was prepared with, so the two agree unless the cap in heal() cuts
        // the gain.
        if (frame == 1) {
            b.playEffectSound("passiveheal");
            b.skillhealticks[s] = 0;
            battlecast::showHealNumber(c, 1);
            b.skillhealrunning[s] = 1;
            heal(c, b.skillhealafter[s]);
        }
        if (frame == 12) {
            b.skillstage[s] = 3;
            show(effect, false);
        }
    }

    if (b.skillstage[s] == 3) {
        b.skilltick[s] += 1;
        if (b.skilltick[s] >= (c.grade(3) < 3 ? 10 : 30)) {
            const int t = c.target();
            if (!dragon) {
                const int r = std::rand() % 100;
                // The stun needs more than the roll: record 23 must be free, the target alive, and
                // the motion state must be the swinging one. In any other state the roll is simply
                // lost.
                if (r < c.tierpersent(3, 4) && c.on()[23] == 0 && c.tier(3, 4) && b.hp[t] > 0 &&
                    b.motionstate == MOTION_SWINGING) {
                    b.playEffectSound("passive5");
                    // The skeleton and its overlay are separate animations and get the same motion
                    // at the same pace, so that they stay in step.
                    battlecombat::playScaled(battlecombat::skeletonOf(b, t), "stun", 1.f);
                    battlecombat::playScaled(battlecombat::overlayOf(b, t), "stun", 1.f);
                    battlecast::raise(c, {23, 2, "Effect/5.png", 156.f, 74.f, 1.f, false, false, 0.f, 0.f, t,
                                          own ? 350 : 1350, t, 5});
                }
            }
            b.activeEndFunction();
            return;
        }
    }

}

// ---- Skill 4: a heal

void skill4(const Cast& c) {
    BattleScene& b = c.b;
    const int s = c.side;
    engine::Sprite* effect = c.effect();
    const Strip strip{"Effect/34-3.png", 211.f, 408.f};
    fadeHealNumber(c, 0);
    if (b.skillstage[s] == 0 && frameDue(b, s, 6)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        if (before <= 6) showCell(effect, strip, b.skillframe[s], 0, 1.f, false);
        // The heal lands on the third step, 18 ticks in, while the sheet is still playing. The
        // cast itself goes on until the eighth step and the closing wait are over.
        if (b.skillframe[s] == 3) {
            battlecast::showHealNumber(c, 0);
            b.skillhealrunning[s] = 1;
            heal(c, static_cast<double>(c.healamount()));
        }
        if (b.skillframe[s] == 8) {
            b.skillstage[s] = 3;
            show(effect, false);
        }
    }
    if (b.skillstage[s] == 3) {
        const int before = b.skilltick[s];
        b.skilltick[s] += 1;
        // Counted from 0, the wait ends on its 40th tick. The heal number needs 34 ticks to hold
        // and 13 to fade from 255, and it started five steps earlier, so it is gone before the
        // cast ends.
        if (before > 38) b.activeEndFunction();
    }
}

// ---- Skill 5: the buff

void raiseBuff(const Cast& c) {
    // The counters of record 19 are set back before it is switched on, so the aura starts from its
    // first cell with its full 15 seconds even if an earlier run left values behind. The stat
    // gains follow, each behind its own tier or amount.
    BattleScene& b = c.b;
    const int s = c.side;
    const bool own = c.own();
    const int k = 19;
    c.elapsed()[k] = 0.f;
    c.ticks()[k] = 0;
    c.column()[k] = 0;
    c.row()[k] = 0;
    c.seconds()[k] = 15;
    c.on()[k] = 1;
    engine::Sprite* aura = c.record(k);
    battlecast::showFrame(aura, "Effect/35-2.png", engine::Rect(0.f, 0.f, 138.f, 36.f), 2.f, false);
    if (aura) {
        const bool dragon = battlecast::dragon(c);
        aura->setPosition(!own ? 797.f : dragon ? 522.f : 487.f, !own ? 249.f : dragon ? 199.f : 249.f);
        aura->setOpacity(255);
    }
    (own ? b.mypulseopacity : b.sangdepulseopacity)[3] = 255;
    (own ? b.mypulsephase : b.sangdepulsephase)[3] = 0;
    (own ? b.mypulsehold : b.sangdepulsehold)[3] = 0;
    show(c.effect(), false);
    battlecombat::pushIcon(b, s, own ? 340 : 1340);
    b.bufficonFunction();

    // The product is cut down to a whole number: 12.5 percent of a base of 250 is 31.25 and adds
    // 31. A share that comes to less than 1 adds nothing.
    const int gain = static_cast<int>(c.buffpersent(0) * static_cast<float>(b.baseattack[s]) / 100.f);
    if (gain > 0) b.attack[s] += gain;
    // This one is added as points and not as a share: 20 with a buff of 5 becomes 25. The attack
    // speed below is again a share of its base, so a base of 1.2 at 10 percent gains 0.12.
    if (c.bufftier(1)) b.critical[s] = static_cast<int>(static_cast<float>(b.critical[s]) + c.buffpersent(1));
    if (c.bufftier(2)) {
        b.attackspeed[s] += b.baseattackspeed[s] * c.buffpersent(2) / 100.f;
        // A side that the other's stun holds keeps its stunned pace.
        bool stunned = false;
        // The two sides are tested differently. The player's figure counts as stunned only in the
        // four listed battle types, the enemy's in any battle type.
        if (own) {
            stunned = battlecombat::isOneOf(b.battletype, {1, 2, 77, 99}) && b.sangdepassivetime[0] != 0;
        } else {
            stunned = b.mypassivetime[0] != 0;
        }
        // The attack speed has already been raised above. Only the change of the figure's pace is
        // held back, because setting it here would override the stunned pace.
        if (!stunned) {
            battlecombat::setTimeScale(battlecombat::skeletonOf(b, s), b.attackspeed[s]);
            battlecombat::setTimeScale(battlecombat::overlayOf(b, s), b.attackspeed[s]);
        }
    }
}

void skill5(const Cast& c) {
    // The sheet plays its first row in stage 0 and its second in stage 1, and stage 3 waits for
    // buffticks before the buff is raised. Nothing here waits for a figure event, so there is no
    // gaveUp test.
    BattleScene& b = c.b;
    const int s = c.side;
    const bool own = c.own();
    const bool dragon = battlecast::dragon(c);
    if (own) {
        b.charactivebuffFunction();
    } else {
        b.charactivebuffFunction2();
    }
    engine::Sprite* effect = c.effect();
    const Strip strip{"Effect/35-1.png", 399.f, 144.f};
    const engine::Color3B cyan(80, 255, 255);
    if ((b.skillstage[s] == 0 || b.skillstage[s] == 1) && frameDue(b, s, 6)) {
        const int before = b.skillframe[s];
        b.skillframe[s] += 1;
        if (b.skillstage[s] == 0) {
            // The first row shows cells 0 to 3. The step after cell 3 resets the count and draws
            // the first cell of the second row, so the change of row costs no extra step.
            if (before == 3) {
                b.skillframe[s] = 0;
                b.skillstage[s] = 1;
                showCell(effect, strip, 0, 1, 1.f, false);
            } else {
                showCell(effect, strip, b.skillframe[s], 0, 1.f, false);
                if (b.skillframe[s] == 1 && c.bufftier(0)) {
                    battlecast::startName(c, 0, "globalstr1196", cyan, "char36.png",
                                          !own ? 800.f : dragon ? 515.f : 480.f);
                }
                // The three names start one after another, each only if its buff is held: on steps
                // 1 and 3 of the first row and step 1 of the second. At six ticks a step that is
                // ticks 6, 18 and 30.
                if (b.skillframe[s] == 3 && c.bufftier(1)) {
                    battlecast::startName(c, 1, "globalstr1197", cyan, "char37.png", battlecast::kKeepX);
                }
            }
        } else {
            if (b.skillframe[s] <= 2) showCell(effect, strip, b.skillframe[s], 1, 1.f, false);
            if (b.skillframe[s] == 1 && c.bufftier(2)) {
                battlecast::startName(c, 2, "globalstr1198", cyan, "char38.png", battlecast::kKeepX);
            }
            // The second row has three cells, 0 to 2. Step 3 draws nothing new, so the last cell
            // holds for two steps before the stage ends.
            if (b.skillframe[s] == 4) b.skillstage[s] = 3;
        }
    }
    if (b.skillstage[s] == 3) {
        b.skilltick[s] += 1;
        if (b.skilltick[s] >= c.buffticks()) {
            raiseBuff(c);
            b.activeEndFunction();
        }
    }
}

// Runs once per tick for one side. Cast is only a view of the scene and a side here; everything
// that must last until the next tick lives in BattleScene, in arrays indexed by side.
void castEffect(Cast c) {
    switch (c.b.savedata.getskillusecnt()) {
        case 1: skill1(c); break;
        case 2: skill2(c); break;
        case 3: skill3(c); break;
        case 4: skill4(c); break;
        case 5: skill5(c); break;
        default: c.b.activeEndFunction(); break;  // no skill by that number: nothing to play
    }
}

}  // namespace

// Side 0 is the hero's cast and side 1 the enemy's. Both read the same skill number from the save
// data, and the side decides places, flips and target.
void BattleScene::activeeffectFuction() { castEffect(battlecast::Cast(*this, 0)); }

void BattleScene::activeeffectFuction2() { castEffect(battlecast::Cast(*this, 1)); }
