/*
 * Decides what a daily quest needs and pays out a claim once the server has answered. applyClaim
 * reads the verdict and the one-based quest number from SaveData, pays numbers 18 to 20 itself and
 * passes the others to grantReward, which picks the reward from the tables here. The tables do not
 * overlap, so a quest earns one kind of reward. Both methods read sendtouchcnt, which must stay
 * unchanged until the claim is applied.
 */
#include "shop/QuestRewards.h"

#include "core/Saturate.h"
#include "core/SaveData.h"
#include "core/ValueData.h"
#include "engine/scene/Node.h"
#include "lobby/LvUpPopup.h"

namespace {

constexpr int kDone = 1;
constexpr int kRefused = 10000;
constexpr int kQuests = 25;

// 0 means the quest pays no experience, and grantReward then goes on to the diamonds.
int experienceOf(int quest) {
    switch (quest) {
        case 0: case 8: case 9: case 10: case 11: case 12: case 13: case 15: case 16: return 100;
        case 1: case 2: return 30;
        case 7: return 50;
        default: return 0;
    }
}

int diamondsOf(int quest) {
    switch (quest) {
        case 3: case 4: case 5: case 6: case 14: case 21: case 24: return 100;
        case 20: return 50;
        default: return 0;
    }
}

}  // namespace

// Quests without a case of their own need a single step.
int QuestRewards::goalOf(int quest) {
    switch (quest) {
        case 0: case 20: return 10;
        case 7: case 10: return 5;
        case 11: case 16: return 3;
        default: return 1;
    }
}

void QuestRewards::markSignIn() {
    SaveData data;
    // Each sign-in switch has its own "on" value: 1, 3 or 5. The quest value is set, not added to,
    // so repeated calls change nothing more.
    if (data.getgoogleloginonoff() == 1 || data.getgamecenterloginonoff() == 3 || data.getappleIDloginonoff() == 5) {
        data.setquestvalue(18, 1);
    }
}

int QuestRewards::productValue(int quest) {
    const SaveData data;
    if (quest == kDiamondQuest) return data.getdiabuyonoff(8);
    if (quest == kTicketQuest) return data.getmonthticketcnt();
    return 0;
}

void QuestRewards::grantReward(engine::Node* owner) {
    SaveData data;
    const ValueData values;
    // sendtouchcnt counts from 1 and the tables from 0: a claim of 8 is quest 7, worth 50
    // experience.
    const int quest = data.getsendtouchcnt() - 1;
    if (const int experience = experienceOf(quest)) {
        data.setmainxp(Saturate::add(data.getmainxp(), experience));
        bool levelled = false;
        // One pass for each completed level, with the level read anew each time. If 250 experience
        // meets thresholds of 100 and then 120, the passes leave 150 and then 30, with two popups.
        for (;;) {
            const int full = values.xpfullvalueFunction(data.getmainlv());
            // A threshold of 0 or less would take nothing off, so it ends the loop instead of
            // letting it run forever.
            if (full <= 0 || data.getmainxp() < full) break;
            data.setmainxp(data.getmainxp() - full);
            LvUpPopup* levelUp = LvUpPopup::create();
            if (!levelUp) break;
            levelUp->setAnchorPoint(engine::Vec2(0.f, 0.f));
            levelUp->setPosition(engine::Vec2(0.f, 0.f));
            owner->addChild(levelUp, 100000);
            levelled = true;
        }
        // Written only when no level-up popup was added.
        if (!levelled) data.setmainvaluenew(111);
        return;
    }
    if (const int diamonds = diamondsOf(quest)) {
        data.setmydiavalue(Saturate::add(data.getmydiavalue(), diamonds));
        data.setmainvaluenew(3);
        return;
    }
    if (quest == 22 || quest == 23) {
        data.setMyDonationPointValue(Saturate::add(data.getMyDonationPointValue(), 100));
        data.setmainvaluenew(3);
    }
}

int QuestRewards::applyClaim(engine::Node* owner, bool& applied) {
    SaveData data;
    // Cleared before the verdict is read, so both early returns report that nothing was granted.
    applied = false;
    const int verdict = data.getserverreturnvalue();
    if (verdict == kRefused) return 191;
    if (verdict != kDone) return 70;
    applied = true;
    const int code = data.getsendtouchcnt();
    // Claim numbers 18, 19 and 20 are quests 17, 18 and 19, hence the mark one lower than the
    // code. None of them appears in the reward tables.
    if (code == 18) {
        data.setquesttodayonoff(17, 1);
        data.setmainvaluenew(3);
        data.setmydiavalue(Saturate::add(data.getmydiavalue(), 300));
        return 58;
    }
    if (code == 19) {
        data.setquesttodayonoff(18, 1);
        data.setmainvaluenew(3);
        data.setmydiavalue(Saturate::add(data.getmydiavalue(), 500));
        return 62;
    }
    if (code == 20) {
        data.setquesttodayonoff(19, 1);
        data.setmainvaluenew(1);
        data.setmyticketvalue(Saturate::add(data.getmyticketvalue(), 30), true);
        data.setticketstarttime(Saturate::add(data.getticketstarttime(), -18000));
        return 106;
    }
    grantReward(owner);
    // The range check keeps the mark within indexes 0 to 24; a claim of 25 marks index 24.
    if (code >= 1 && code <= kQuests) data.setquesttodayonoff(code - 1, 1);
    return 62;
}
