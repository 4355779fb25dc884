#pragma once

#include <string>
#include <vector>

#include "core/ObjDailyReward.h"
#include "core/REWARD_KIND.h"
#include "engine/base/Ref.h"

// Process-wide holder of the daily-reward state. The server keeps the truth; its replies replace
// the state through createList, and the daily-reward popup and its cells ask which steps are open,
// in progress or collectable. Steps are numbered from 0. Until the first createList there is no
// state, and every query answers as an empty season would.
class DailyRewardManager : public engine::Ref {
public:
    // The one instance, null until first use; whoever needs it first creates it.
    static DailyRewardManager* pDailyRewardManagerInstance_;
    // Creates the instance when it does not exist yet.
    static DailyRewardManager* getInstance();

    DailyRewardManager() = default;
    ~DailyRewardManager() override;

    virtual bool init() { return true; }
    void erase() {}

    // The step lists are texts of decimal values joined by "_"; a negative value is stored as 0.
    void createList(const std::string& normal, const std::string& special, int tiketCount, bool buySpecial,
                    int today, int endDay, int dailyDate);
    // The same with the step lists already read (readStepList): the user load reads them where
    // its reply is read, off the frame.
    void createList(const std::vector<int>& normal, const std::vector<int>& special, int tiketCount,
                    bool buySpecial, int today, int endDay, int dailyDate);
    // A step text read as createList reads it; touches nothing shared.
    static std::vector<int> readStepList(const std::string& text);

    int getEndDay() const;
    std::string getServerNormalData() const;
    std::string getServerSpecialData() const;
    void settingNormalData(int step, int value);
    void settingSpecialData(int step, int value);
    std::vector<int> getNormalData() const;
    std::vector<int> getSpecialData() const;
    int getTiketCount() const;
    bool getBuySpecial() const;
    void setBuySpecial();
    int getDailyDate() const;

    int getNormalEndStep() const;
    int getSpecialEndStep() const;
    bool getCheckAllReward() const;
    bool checkNormalIngStep(int n) const;
    bool checkSpecialIngStep(int n) const;
    bool checkNormalRewardGet(int n) const;
    bool checkSpecialRewardGet(int n) const;
    bool chekOepnNormalReward(int n) const;

    // The claim in progress: normal step n as n + 1, special step n as n + 1001.
    void setDailyUpdateStep(int v) { dailyUpdateStep = v; }
    int getDailyUpdateStep() const { return dailyUpdateStep; }
    void setDailyEnable(bool b) { dailyEnable = b; }
    bool getDailyEnable() const { return dailyEnable; }
    void setShowEquipAniEnable(bool b) { showEquipAniEnable = b; }
    bool getShowEquipAniEnable() const { return showEquipAniEnable; }

    // The code written into a step for one reward taken.
    int getDailyRewardInfo(REWARD_KIND kind, int index) const;

    ObjDailyReward* dailyReward = nullptr;
    int dailyUpdateStep = 0;
    bool dailyEnable = false;
    bool showEquipAniEnable = false;
};
