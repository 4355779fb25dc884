#pragma once

#include "battle/BattleScene.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// What the active-skill cast of one side reads and writes, by side: the own side (0) casts with
// the hero's skill values and effect records, the enemy (1) with its own. Both casts are one set
// of rules; where they differ, the rules ask `own()`.
namespace battlecast {

struct Cast {
    BattleScene& b;
    int side;

    Cast(BattleScene& battle, int s) : b(battle), side(s) {}

    bool own() const { return side == 0; }
    BattleScene& layers() const {
        b.finishSkillLayers();
        return b;
    }
    int target() const { return 1 - side; }

    // The skill skeleton that plays the motion and its after-image.
    skeleton::SkeletonAnimation* figure() const { return own() ? b.heroskilldouble : b.sangdeskilldouble; }
    skeleton::SkeletonAnimation* shade() const { return own() ? b.heroskillshade : b.sangdeskillshade; }

    // The skill layers, made now if the battle's opening has not made them yet.
    engine::Sprite* effect() const { return own() ? layers().myskilleffect : layers().sangdeskilleffect; }
    engine::Label* number(int i) const { return (own() ? layers().myskillnumber : layers().sangdeskillnumber)[i]; }
    engine::Sprite* sign(int i) const { return (own() ? layers().myskillminus : layers().sangdeskillminus)[i]; }
    engine::Sprite* spark(int i) const { return (own() ? layers().myskillhit : layers().sangdeskillhit)[i]; }
    engine::Sprite* scatter(int i) const {
        return (own() ? layers().myskill32sprite : layers().sangdeskill32sprite)[i];
    }

    // Grade of skill k (1..5): tier t of it is owned from grade t.
    int grade(int k) const { return (own() ? b.myskilllv : b.sangdeskilllv)[k - 1]; }
    // Skills 1..3: damage percent; tier flags and percentages of tiers 3, 4, 5.
    int damagepersent(int k) const {
        if (own()) return k == 1 ? b.myskill1value : k == 2 ? b.myskill2value : b.myskill3value;
        return k == 1 ? b.sangdeskill1value : k == 2 ? b.sangdeskill2value : b.sangdeskill3value;
    }
    bool tier(int k, int t) const {
        const int* up = own() ? (k == 1 ? b.myskill1up : k == 2 ? b.myskill2up : b.myskill3up)
                              : (k == 1 ? b.sangdeskill1up : k == 2 ? b.sangdeskill2up : b.sangdeskill3up);
        return up[t - 3] == 1;
    }
    int tierpersent(int k, int t) const {
        const int* value = own() ? (k == 1 ? b.myskill1upvalue : k == 2 ? b.myskill2upvalue : b.myskill3upvalue)
                                 : (k == 1 ? b.sangdeskill1upvalue : k == 2 ? b.sangdeskill2upvalue
                                                                           : b.sangdeskill3upvalue);
        return value[t - 3];
    }
    float healamount() const { return (own() ? b.myskill4heal : b.sangdeskill4heal)[0]; }
    // Skill 5: tiers 1, 3, 5 as entries 0, 1, 2.
    bool bufftier(int entry) const { return (own() ? b.myskill5up : b.sangdeskill5up)[entry] == 1; }
    float buffpersent(int entry) const { return (own() ? b.myskill5value : b.sangdeskill5value)[entry]; }
    int buffticks() const { return own() ? b.myskill5time : b.sangdeskill5time; }

    // The effect records (effect slots) of the casting side: a cast keeps its buffs and its
    // debuffs on the target in its own records.
    int* on() const { return own() ? b.mypassiveon : b.sangdepassiveon; }
    int* ticks() const { return own() ? b.mypassivetick : b.sangdepassivetick; }
    int* column() const { return own() ? b.mypassiveframe : b.sangdepassiveframe; }
    int* row() const { return own() ? b.mypassivestep : b.sangdepassivestep; }
    int* seconds() const { return own() ? b.mypassivetime : b.sangdepassivetime; }
    float* elapsed() const { return own() ? b.mypassiveelapsed : b.sangdepassiveelapsed; }
    engine::Sprite* record(int k) const { return (own() ? b.mypassivesprite : b.sangdepassivesprite)[k]; }

    // The three active-buff name slots.
    engine::Label* namelabel(int i) const { return (own() ? b.myskillbufflabel : b.sangdeskillbufflabel)[i]; }
    engine::Sprite* namepicture(int i) const { return (own() ? b.myskillbuffsprite : b.sangdeskillbuffsprite)[i]; }
    int& namerunning(int i) const { return (own() ? b.myskillbuffon : b.sangdeskillbuffon)[i]; }
    int& nameticks(int i) const { return (own() ? b.myskillbufftick : b.sangdeskillbufftick)[i]; }
    int& nameopacity(int i) const { return (own() ? b.myskillbuffopacity : b.sangdeskillbuffopacity)[i]; }
    int& namerise(int i) const { return (own() ? b.myskillbuffrise : b.sangdeskillbuffrise)[i]; }
    float& namescale(int i) const { return (own() ? b.myskillbuffscale : b.sangdeskillbuffscale)[i]; }

    int activecnt() const;
    void setactivecnt(int value) const;
    void redrawHp(int s) const;
};

// The dragon layout moves the own cast's pictures; the enemy's cast has one set of places.
bool dragon(const Cast& c);

// The x-offset of the own cast's numbers and effects: the wide-screen x-offset (the window
// width / 2 - 640). The enemy cast's places over the hero have none.
float offset(const Cast& c);

// A hit of the cast on the target, with its extra damage: the HP trail starts from the HP before
// it; a target brought to 0 falls (the battle's end waits for the cast to end).
void hit(const Cast& c, int value, int extra);

// A cast number prepared as the set-up prepares it: hidden at scale 0, the passive-damage digits
// with the value, at its place; its sign beside it.
void prepareNumber(const Cast& c, int i, int value, int jitter, float x, float signx, float y, int z);

// A number (and sign) made a heal number of the heal digits at a fixed place, hidden.
void prepareHealNumber(const Cast& c, int i, int value, float x, float signx, float y);

// Shows number i (and its sign) at scale 2: the animation of the skill takes it from there.
void showNumber(const Cast& c, int i);
// Shows a heal number as it stands.
void showHealNumber(const Cast& c, int i);

// One cell of a picture, shown: scale 0 leaves the scale as it is.
void showFrame(engine::Sprite* sprite, const char* file, const engine::Rect& cell, float scale, bool flipped);

// Effect record k of the casting side raised: its counters, its seconds, its first frame on top
// of the effects; the icon at the head of a list; the buff's name over the side it names.
struct Raise {
    int record;
    int seconds;
    const char* file;
    float width;
    float height;
    float scale;  // 0: left as it is
    bool flipped;
    bool placed;  // false: the record keeps the place the battle's set-up gave it
    float x;
    float y;
    int iconList;
    int icon;
    int nameSide;
    int nameId;
};
void raise(const Cast& c, const Raise& r);

// A name slot (0..2) started with a text of the language or its picture, at an x (kKeepX: where
// the battle's set-up put it).
constexpr float kKeepX = -1.f;
void startName(const Cast& c, int slot, const char* key, engine::Color3B colour, const char* picture, float x);

// One tick more of waiting for a blow; true once the wait is longer than one play of the skill
// figure's motion (at once when it has no motion to play).
bool motionPlayedOut(const Cast& c);
// The wait for the next blow starts now.
void waitFromNow(const Cast& c);
// Ends the cast early: whatever it shows goes, and the battle takes over again.
void abandon(const Cast& c);

}  // namespace battlecast
