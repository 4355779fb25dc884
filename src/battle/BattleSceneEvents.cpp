// Animation events of the figures become work through flags: a listener only writes a small number
// into a SaveData animation value or plays a sound, and the tick acts on it.
#include <cstring>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"

namespace {

bool is(const char* name, const char* wanted) { return name && std::strcmp(name, wanted) == 0; }

// "skill4" gives 4 and "skill3" gives 5: the skill doubles' blows in the order they land.
int skillStep(const char* name) {
    if (is(name, "skill1")) return 2;
    if (is(name, "skill2")) return 3;
    if (is(name, "skill4")) return 4;
    if (is(name, "skill3")) return 5;
    return 0;
}

}  // namespace

void BattleScene::heroeventFunction(int, const char* eventName) {
    if (is(eventName, "attack")) savedata.setanimationcnt1(1);
    if (is(eventName, "diy")) playEffectSound("diy");
    if (is(eventName, "walk")) playEffectSound("walk");
}

void BattleScene::sangdeeventFunction(int, const char* eventName) {
    if (battlecombat::dragonLayout(*this)) return;  // the dragon or the tower strikes in its place
    if (is(eventName, "attack")) savedata.setanimationcnt2(1);
    if (is(eventName, "dead")) savedata.setanimationcnt2(6);
    if (is(eventName, "diy")) playEffectSound("diy");
    if (is(eventName, "diymon")) playEffectSound("diymon");
}

void BattleScene::bosseventFunction(int, const char* eventName) {
    if (is(eventName, "breathstart")) savedata.setanimationcnt2(5);
    if (is(eventName, "damage")) savedata.setanimationcnt2(1);
    if (is(eventName, "fire")) playEffectSound("dragonfire");
}

void BattleScene::heroskilleventFunction(int, const char* eventName) {
    if (const int step = skillStep(eventName)) savedata.setanimationactivecnt1(step);
}

void BattleScene::sangdeskilleventFunction(int, const char* eventName) {
    if (const int step = skillStep(eventName)) savedata.setanimationactivecnt2(step);
}
