/*
 * Carries out the steps that both sides' skill casts share: it takes damage off the target,
 * prepares and reveals the floating numbers, starts effect records and buff names, and decides
 * when a missing blow must end the cast. A Cast only picks the casting side's arrays and nodes;
 * the state itself stays in the BattleScene and is changed there. Numbers are prepared hidden and
 * shown later by a separate call. For the wait, waitFromNow resets the side's counter,
 * motionPlayedOut advances it by one per call, and abandon clears the display and hands control
 * back.
 */
#include "battle/BattleCast.h"

#include <cmath>
#include <cstdint>

#include "battle/BattleCombat.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace battlecast {

namespace {

constexpr float kTicksPerSecond = 59.f;
// Two ticks of slack over the motion's length before a missing blow ends the cast.
constexpr int kWaitSlack = 2;

void hideNode(engine::Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

int Cast::activecnt() const {
    return own() ? b.savedata.getanimationactivecnt1() : b.savedata.getanimationactivecnt2();
}

void Cast::setactivecnt(int value) const {
    if (own()) {
        b.savedata.setanimationactivecnt1(value);
    } else {
        b.savedata.setanimationactivecnt2(value);
    }
}

void Cast::redrawHp(int s) const {
    if (s == 0) {
        b.myhpFunction();
    } else {
        b.sangdehpFunction();
    }
}

bool dragon(const Cast& c) { return c.own() && battlecombat::dragonLayout(c.b); }

float offset(const Cast& c) { return c.own() ? static_cast<float>(GameManager::getInstance()->winWidthOffset) : 0.f; }

// With 1000 HP, a value of 300 and an extra of 100, whitehp becomes 1000, hp 600 and whitestep 400
// / 20 = 20, so twenty such steps bring the trail to the new HP. The step is computed before the
// clamp to 0, so a hit that goes past zero gives a larger step.
void hit(const Cast& c, int value, int extra) {
    BattleScene& b = c.b;
    const int t = c.target();
    b.whitehp[t] = static_cast<int64_t>(b.hp[t]);
    b.hp[t] -= value;
    b.hp[t] -= extra;
    b.whitestep[t] = static_cast<float>((static_cast<double>(b.whitehp[t]) - b.hp[t]) / 20.0);
    if (t == 1) {
        // In the hell battle's return state a hit still takes HP off but does not start another
        // fall.
        const bool hellReturn = b.battletype == BATTLE_TYPE_HELL && b.motionstate == MOTION_HELLRETURN;
        if (b.hp[1] <= 0 && b.motionstate != MOTION_FINISHED && !hellReturn) {
            b.hp[1] = 0;
            b.motionstate = MOTION_ENEMYDOWN;
            b.swingcount = 0;
        }
    } else if (b.hp[0] <= 0 && b.motionstate != MOTION_FINISHED) {
        b.swingcount = 0;
        b.hp[0] = 0;
        // heroFalls spends a revival charge, so it must not run again while a revival state is
        // already under way; a further hit then only holds the HP at 0.
        if (b.motionstate != MOTION_HEROREVIVEGEAR && b.motionstate != MOTION_HEROREVIVESKILL) {
            battlecombat::heroFalls(b);
        }
    }
    c.redrawHp(t);
}

void prepareNumber(const Cast& c, int i, int value, int jitter, float x, float signx, float y, int z) {
    BattleScene& b = c.b;
    const int s = c.side;
    b.numberopacity[s][i] = 255;
    b.numberrise[s][i] = 0;
    b.numberscale[s][i] = 0.f;
    b.numberjitter[s][i] = jitter;
    b.sparkticks[s][i] = 0;
    b.sparkcolumn[s][i] = 0;
    b.sparkrow[s][i] = 0;
    float width = 0.f;
    if (engine::Label* label = c.number(i)) {
        battlecombat::setDigits(label, "Ingame/passivedamage.png", 26, 35, value, -3.f);
        label->setVisible(false);
        label->setScale(0.f);
        label->setOpacity(255);
        label->setPosition(x, y);
        // A z of 0 or less keeps the present draw order; otherwise the digits are drawn one above
        // their sign.
        if (z > 0) label->setLocalZOrder(z + 1);
        // Read after setDigits, because the width depends on the digits: a label 80 wide puts the
        // sign 40 to the left of signx.
        width = label->getContentSize().width;
    }
    if (engine::Sprite* sign = c.sign(i)) {
        sign->initWithFile("Ingame/passivedamageminus.png");
        sign->setPosition(signx - width / 2.f, y);
        sign->setVisible(false);
        sign->setOpacity(255);
        if (z > 0) sign->setLocalZOrder(z);
    }
}

// Of the animation counters only the opacity is reset here; scale, rise, jitter and the spark
// counters keep what they held.
void prepareHealNumber(const Cast& c, int i, int value, float x, float signx, float y) {
    c.b.numberopacity[c.side][i] = 255;
    float width = 0.f;
    if (engine::Label* label = c.number(i)) {
        battlecombat::setDigits(label, "Ingame/healnumber.png", 24, 30, value, -3.f);
        label->setVisible(false);
        label->setOpacity(255);
        label->setScale(1.f);  // a heal number keeps its size
        label->setPosition(x, y);
        width = label->getContentSize().width;
    }
    if (engine::Sprite* sign = c.sign(i)) {
        sign->initWithFile("Ingame/healplus.png");
        sign->setPosition(signx - width / 2.f, y);
        sign->setVisible(false);
        sign->setOpacity(255);
    }
}

void showNumber(const Cast& c, int i) {
    c.b.numberscale[c.side][i] = 2.f;
    if (engine::Label* label = c.number(i)) {
        label->setScale(2.f);
        label->setVisible(true);
    }
    if (engine::Sprite* sign = c.sign(i)) sign->setVisible(true);
}

void showHealNumber(const Cast& c, int i) {
    if (engine::Label* label = c.number(i)) label->setVisible(true);
    if (engine::Sprite* sign = c.sign(i)) sign->setVisible(true);
}

void showFrame(engine::Sprite* sprite, const char* file, const engine::Rect& cell, float scale, bool flipped) {
    if (!sprite) return;
    sprite->initWithFile(file, cell);
    if (scale > 0.f) sprite->setScale(scale);
    if (flipped) sprite->setFlippedX(true);
    sprite->setVisible(true);
}

void raise(const Cast& c, const Raise& r) {
    BattleScene& b = c.b;
    const int k = r.record;
    c.elapsed()[k] = 0.f;
    c.ticks()[k] = 0;
    c.column()[k] = 0;
    c.seconds()[k] = r.seconds;
    c.on()[k] = 1;
    b.topz += 1;
    if (engine::Sprite* sprite = c.record(k)) {
        // topz grows by one with each raise, so a later effect covers the earlier ones. Record 22
        // of the own cast in the dragon layout is lifted 900 further: with topz at 50 it sits at
        // 950.
        sprite->setLocalZOrder(k == 22 && dragon(c) ? b.topz + 900 : b.topz);
        showFrame(sprite, r.file, engine::Rect(0.f, 0.f, r.width, r.height), r.scale, r.flipped);
        if (r.placed) sprite->setPosition(r.x, r.y);
    }
    battlecombat::pushIcon(b, r.iconList, r.icon);
    b.bufficonFunction();
    b.charfirstbuffFunction(r.nameSide, r.nameId);
}

void startName(const Cast& c, int slot, const char* key, engine::Color3B colour, const char* picture, float x) {
    c.nameticks(slot) = 0;
    c.namerise(slot) = 0;
    c.nameopacity(slot) = 255;
    c.namerunning(slot) = 1;
    c.namescale(slot) = 0.f;
    GameManager* gm = GameManager::getInstance();
    engine::Node* node = nullptr;
    // These languages get a text label, the others a picture chosen by language. The language
    // decides first, so an absent label does not fall back to the picture, and the slot's counters
    // are running by then even if nothing can be shown.
    if (battlecombat::isOneOf(gm->language, {2, 4, 5, 7, 11, 21, 23, 24})) {
        if (engine::Label* label = c.namelabel(slot)) {
            label->setString(gm->getLanguageString(key));
            label->setColor(colour);
            node = label;
        }
    } else if (engine::Sprite* sprite = c.namepicture(slot)) {
        sprite->initWithFile(gm->getLanguageString2("Ingame", picture));
        node = sprite;
    }
    if (!node) return;
    node->setScale(0.f);
    // The comparison is exact, so pass kKeepX itself to keep the place; a computed x of -1 would
    // be taken the same way.
    if (x != kKeepX) node->setPositionX(x);
    node->setVisible(true);
}

// A motion of one second at speed 1 gives a limit of 59 + 2 = 61, so the 62nd call after
// waitFromNow is the first to return true. At speed 2 the limit is ceil(29.5) + 2 = 32.
bool motionPlayedOut(const Cast& c) {
    int& waited = c.b.skillwaitticks[c.side];
    waited += 1;
    const skeleton::SkeletonAnimation* figure = c.figure();
    const skeleton::TrackEntry* entry = figure ? figure->getCurrent(0) : nullptr;
    if (!entry) return true;
    const float duration = entry->getAnimation().getDuration();
    if (duration <= 0.f) return true;
    float speed = figure->getTimeScale() * entry->getTimeScale();
    if (speed <= 0.f) speed = 1.f;  // a figure that stands still is given its motion's plain length
    const int limit = static_cast<int>(std::ceil(duration / speed * kTicksPerSecond)) + kWaitSlack;
    return waited > limit;
}

void waitFromNow(const Cast& c) { c.b.skillwaitticks[c.side] = 0; }

void abandon(const Cast& c) {
    BattleScene& b = c.b;
    engine::log("!!!! battle: skill %d of side %d played its motion without its blow; the cast ends",
                b.savedata.getskillusecnt(), c.side);
    hideNode(c.effect());
    hideNode(c.shade());
    // All nine slots are cleared whether or not this skill used them, and the spark flags and
    // opacities go to 0 together with the hidden nodes.
    for (int i = 0; i < 9; ++i) {
        hideNode(c.number(i));
        hideNode(c.sign(i));
        hideNode(c.spark(i));
        b.sparkrunning[c.side][i] = 0;
        b.numberopacity[c.side][i] = 0;
    }
    for (int i = 0; i < 4; ++i) hideNode(c.scatter(i));
    for (int i = 0; i < 3; ++i) {
        c.namerunning(i) = 0;
        hideNode(c.namelabel(i));
        hideNode(c.namepicture(i));
    }
    b.skillhealrunning[c.side] = 0;
    // The active count is already 0 when activeEndFunction runs.
    c.setactivecnt(0);
    b.activeEndFunction();
}

}  // namespace battlecast
