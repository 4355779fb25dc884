// Casting without a touch: the own side in auto mode, both sides in the arena, and the
// infinite tower's enemy. Both count calls, not time: the tick calls them only while both sides
// fight and no skill plays.
#include <cstdint>
#include <cstdlib>

#include "battle/BattleScene.h"
#include "battle/SkillButtonPopup.h"
#include "core/GameManager.h"

namespace {

constexpr int kDraws = 11;

bool anyReady(const int (&values)[5], int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        if (values[slot] == SkillButtonPopup::kReady) return true;
    }
    return false;
}

}  // namespace

BattleScene* SkillButtonPopup::liveBattle() {
    return dynamic_cast<BattleScene*>(GameManager::getInstance()->liveBattleScene);
}

// Above 30 % health the fourth skill (slot 3) is never drawn; at 30 % or less it is taken
// whenever it is ready. A slot 3 that is closed or cooling counts as not ready, so that it
// cannot hold every draw while the others are ready.
int SkillButtonPopup::chooseSlotByHealth(int side, const int (&values)[5]) const {
    int range = 5;
    bool low = false;
    if (BattleScene* battle = liveBattle()) {
        const auto hp = static_cast<int64_t>(battle->hp[side]);
        const auto maxhp = static_cast<int64_t>(battle->maxhp[side]);
        if (maxhp > 0) low = static_cast<float>(hp) / static_cast<float>(maxhp) <= 0.3f;
        range = low ? 5 : 4;
    }
    int slot = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        int r = std::rand() % range;
        if (low && values[3] == kReady) r = 3;
        slot = (r == 3 && range == 4) ? 4 : r;
        if (values[slot] == kReady) break;
    }
    return slot;
}

void SkillButtonPopup::autoskillFunction() {
    myautotick += 1;

    if (savedata.getvsautocnt() == 1) {
        sangdeautotick += 1;
        if (sangdeautotick >= autoskillinterval) {
            const bool fifthReady = sangdecooldown[4] == kReady;
            const bool may = fifthReady ? savedata.getactiveskillbuffonoff2() != 1 : anyReady(sangdecooldown, 0, 3);
            if (may) {
                const int slot = chooseSlotByHealth(1, sangdecooldown);
                if (sangdecooldown[slot] == kReady) {
                    savedata.setskilluseonoff(3);
                    savedata.setskillusecnt(slot + 1);
                    sangdecooldown[slot] = cooldownSeconds(slot);
                    if (slot == 4) savedata.setactiveskillbuffonoff2(1);
                    sangdeautotick = 0;
                }
            }
        }
    }

    // One skill plays at a time: an opponent's cast of this call is not overwritten by an own
    // one; the own side tries again at the next call.
    if (savedata.getskilluseonoff() != 0) return;
    if (myautotick < autoskillinterval) return;
    const int stage = savedata.getnowstage();
    bool may = false;
    if (cooldown[0] == kReady && stage > 1) may = true;
    if (cooldown[1] == kReady && stage > 3) may = true;
    if (cooldown[2] == kReady && stage > 5) may = true;
    if (cooldown[3] == kReady && stage > 7) may = true;
    if (cooldown[4] == kReady && stage >= 10) may = savedata.getactiveskillbuffonoff() != 1;
    if (!may) return;
    const int slot = chooseSlotByHealth(0, cooldown);
    if (cooldown[slot] != kReady) return;
    castOwnSkill(slot);
    myautotick = 0;
}

void SkillButtonPopup::autoSangDaeFunction() {
    sangdeautotick += 1;
    if (sangdeautotick < autoskillinterval) return;
    const bool fifthReady = sangdecooldown[4] == kReady;
    const bool may = fifthReady ? savedata.getactiveskillbuffonoff2() != 1 : anyReady(sangdecooldown, 0, 3);
    BattleScene* battle = liveBattle();
    if (!may || !battle) return;

    int candidates[5];
    int count = 0;
    for (int slot = 0; slot < 5; ++slot) {
        if (battle->sangdeskilllv[slot] >= 1) candidates[count++] = slot;
    }
    if (count == 0) {
        sangdeautotick = 0;
        return;
    }
    int slot = candidates[0];
    if (count > 1) {
        for (int draw = 0; draw < kDraws; ++draw) {
            slot = candidates[std::rand() % count];
            if (sangdecooldown[slot] == kReady) break;
        }
    }
    if (sangdecooldown[slot] != kReady) return;
    savedata.setskilluseonoff(3);
    savedata.setskillusecnt(slot + 1);
    sangdecooldown[slot] = cooldownSeconds(slot);
    if (slot == 4) savedata.setactiveskillbuffonoff2(1);
    sangdeautotick = 0;
}
