/*
 * Keeps one season in a single ObjDailyReward (two step lists, points, pass flag, day numbers) and
 * works out from it what each step allows. A season comes in through createList, as "_"-joined
 * text or as lists already read, and both forms end in setSeason. The step queries compare
 * tiketCount with multiples of 100 points and look for a 0 in the step's entry, which marks it as
 * not taken. The setting methods write a step's entry, and the getServer texts join the lists back
 * into the "_" form. Until the first season dailyReward is null, so the methods that read it test
 * for that.
 */
#include "core/DailyRewardManager.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"

DailyRewardManager* DailyRewardManager::pDailyRewardManagerInstance_ = nullptr;

namespace {

constexpr int kPointsPerStep = 100;
// Length of the step texts sent before any season is known.
constexpr int kDefaultSteps = 31;

// One piece of a step text: blanks and one sign skipped, digits up to the first other character,
// 0 without digits. Values beyond the int range stop at its ends.
int readPiece(const std::string& text, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < end && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Once value has reached 2^31 further digits are skipped without being added, so the
        // 64-bit number cannot overflow however long the text is. "99999999999" stops at
        // 9999999999 and is then cut to 2147483647.
        if (value < limit) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Splits at every "_"; nothing follows a trailing "_", and an empty text gives no entry.
void readSteps(const std::string& text, std::vector<int>& into) {
    into.clear();
    std::size_t begin = 0;
    // "3__1_" gives 3, 0, 1: the empty piece in the middle reads as 0, and after the last "_"
    // begin equals the size, which ends the loop.
    while (begin < text.size()) {
        std::size_t end = text.find('_', begin);
        if (end == std::string::npos) end = text.size();
        const int value = readPiece(text, begin, end);
        into.push_back(value < 0 ? 0 : value);
        begin = end + 1;
    }
}

std::string joinSteps(const std::vector<int>& steps) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i) text += '_';
        text += std::to_string(steps[i]);
    }
    return text;
}

// Thirty-one zeros, a list in which no step is taken.
std::string defaultSteps() {
    return joinSteps(std::vector<int>(kDefaultSteps, 0));
}

// Bounds check shared by the setters and the queries, so a step number outside the list is
// answered with false and never used as an index.
bool exists(const std::vector<int>& steps, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < steps.size();
}

bool untaken(const std::vector<int>& steps, int n) {
    return exists(steps, n) && steps[n] == 0;
}

// Index of the first step not taken, or the last index when all are taken: {5,7,0,0} gives 2 and
// {5,7} gives 1. An empty list gives -1, so a caller must check before using the result as an
// index.
int endStep(const std::vector<int>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == 0) return static_cast<int>(i);
    }
    return static_cast<int>(steps.size()) - 1;
}

bool hasUntaken(const std::vector<int>& steps) {
    for (int v : steps) {
        if (v == 0) return true;
    }
    return false;
}

// Points needed before step n is in progress (offset 0) or complete (offset 1).
int64_t pointsFor(int n, int offset) {
    // Widened to 64 bits before the multiplication, so a large n cannot overflow. Step 2 is in
    // progress from 200 points and complete from 300.
    return (static_cast<int64_t>(n) + offset) * kPointsPerStep;
}

// Stands in for a season's list while there is none. Being a named object, it lets the conditional
// expressions below yield a reference, so endStep gets its list without a copy.
const std::vector<int> kNoSteps;

void setSeason(ObjDailyReward& reward, int tiketCount, bool buySpecial, int today, int endDay, int dailyDate) {
    reward.dailyDate = dailyDate;
    reward.tiketCount = tiketCount;
    reward.buySpecial = buySpecial;
    reward.today = today;
    reward.endDay = endDay;
}

}  // namespace

DailyRewardManager* DailyRewardManager::getInstance() {
    if (!pDailyRewardManagerInstance_) pDailyRewardManagerInstance_ = new DailyRewardManager();
    return pDailyRewardManagerInstance_;
}

DailyRewardManager::~DailyRewardManager() {
    engine::safeRelease(dailyReward);
    // The constructor is public, so the object going away need not be the shared one; only the
    // shared one clears the pointer, and the next getInstance then builds a new manager.
    if (pDailyRewardManagerInstance_ == this) pDailyRewardManagerInstance_ = nullptr;
}

void DailyRewardManager::createList(const std::string& normal, const std::string& special, int tiketCount,
                                    bool buySpecial, int today, int endDay, int dailyDate) {
    // The state object is made once and refilled by later seasons, so a held dailyReward pointer
    // stays the same while its contents change.
    if (!dailyReward) dailyReward = new ObjDailyReward();
    readSteps(normal, dailyReward->normalData);
    readSteps(special, dailyReward->specialData);
    setSeason(*dailyReward, tiketCount, buySpecial, today, endDay, dailyDate);
}

void DailyRewardManager::createList(const std::vector<int>& normal, const std::vector<int>& special, int tiketCount,
                                    bool buySpecial, int today, int endDay, int dailyDate) {
    if (!dailyReward) dailyReward = new ObjDailyReward();
    // Into the lists' own storage: the next season of the same length takes no allocation.
    dailyReward->normalData.assign(normal.begin(), normal.end());
    dailyReward->specialData.assign(special.begin(), special.end());
    setSeason(*dailyReward, tiketCount, buySpecial, today, endDay, dailyDate);
}

std::vector<int> DailyRewardManager::readStepList(const std::string& text) {
    std::vector<int> steps;
    readSteps(text, steps);
    return steps;
}

int DailyRewardManager::getEndDay() const {
    return dailyReward ? dailyReward->endDay : 0;
}

std::string DailyRewardManager::getServerNormalData() const {
    // Without a season this gives 31 zeros, but a season whose list is empty gives an empty text.
    return dailyReward ? joinSteps(dailyReward->normalData) : defaultSteps();
}

std::string DailyRewardManager::getServerSpecialData() const {
    return dailyReward ? joinSteps(dailyReward->specialData) : defaultSteps();
}

void DailyRewardManager::settingNormalData(int step, int value) {
    // A step outside the list, or a call before any season, is ignored. The value is stored as
    // given, while createList turns negative text values into 0.
    if (dailyReward && exists(dailyReward->normalData, step)) dailyReward->normalData[step] = value;
}

void DailyRewardManager::settingSpecialData(int step, int value) {
    if (dailyReward && exists(dailyReward->specialData, step)) dailyReward->specialData[step] = value;
}

std::vector<int> DailyRewardManager::getNormalData() const {
    return dailyReward ? dailyReward->normalData : kNoSteps;
}

std::vector<int> DailyRewardManager::getSpecialData() const {
    return dailyReward ? dailyReward->specialData : kNoSteps;
}

int DailyRewardManager::getTiketCount() const {
    return dailyReward ? dailyReward->tiketCount : 0;
}

bool DailyRewardManager::getBuySpecial() const {
    return dailyReward && dailyReward->buySpecial;
}

void DailyRewardManager::setBuySpecial() {
    if (!dailyReward) {
        // The next season reply carries the pass from the server.
        engine::log("!!!! daily reward: pass granted before any season was read");
        return;
    }
    dailyReward->buySpecial = true;
}

int DailyRewardManager::getDailyDate() const {
    return dailyReward ? dailyReward->dailyDate : 0;
}

int DailyRewardManager::getNormalEndStep() const {
    return endStep(dailyReward ? dailyReward->normalData : kNoSteps);
}

int DailyRewardManager::getSpecialEndStep() const {
    return endStep(dailyReward ? dailyReward->specialData : kNoSteps);
}

bool DailyRewardManager::getCheckAllReward() const {
    // No season counts as nothing left to take, and so do two empty lists. The special list counts
    // whether or not the pass is bought, so untaken special steps keep the answer false without
    // it.
    if (!dailyReward) return true;
    return !hasUntaken(dailyReward->normalData) && !hasUntaken(dailyReward->specialData);
}

bool DailyRewardManager::checkNormalIngStep(int n) const {
    // There is no upper limit on the points, so a completed step that is not taken passes too:
    // with 250 points steps 0, 1 and 2 pass and step 3 does not. A negative n passes the points
    // test but fails in untaken.
    return dailyReward && dailyReward->tiketCount >= pointsFor(n, 0) && untaken(dailyReward->normalData, n);
}

bool DailyRewardManager::checkSpecialIngStep(int n) const {
    return dailyReward && dailyReward->buySpecial && dailyReward->tiketCount >= pointsFor(n, 0) &&
           untaken(dailyReward->specialData, n);
}

bool DailyRewardManager::checkNormalRewardGet(int n) const {
    // Asks for the points at the end of the step: with 250 points steps 0 and 1 can be collected,
    // while step 2 needs 300.
    return dailyReward && dailyReward->tiketCount >= pointsFor(n, 1) && untaken(dailyReward->normalData, n);
}

bool DailyRewardManager::checkSpecialRewardGet(int n) const {
    return dailyReward && dailyReward->buySpecial && dailyReward->tiketCount >= pointsFor(n, 1) &&
           untaken(dailyReward->specialData, n);
}

bool DailyRewardManager::chekOepnNormalReward(int n) const {
    if (!dailyReward) return false;
    const std::vector<int>& steps = dailyReward->normalData;
    // A pass owner's steps open by points, everyone else's by the day of the season.
    if (dailyReward->buySpecial) return dailyReward->tiketCount >= pointsFor(n, 0) && untaken(steps, n);
    // Steps count from 0, so today = 3 opens steps 0 to 2.
    if (n >= dailyReward->today) return false;
    // On this path a step outside the list counts as open, unlike the pass owner's path, where
    // untaken answers false for it.
    return !exists(steps, n) || steps[n] <= 0;
}

int DailyRewardManager::getDailyRewardInfo(REWARD_KIND kind, int index) const {
    // The tests go by the numeric order of REWARD_KIND, so moving a value in that enum changes the
    // codes. A kind before the gears is its own code and index is not used.
    if (kind < REWARD_KIND_GEAR1) return kind;
    if (kind <= REWARD_KIND_GEAR5) {
        // The gear's category in the hundreds, its code in the remainder.
        const int64_t code = static_cast<int64_t>(kind - REWARD_KIND_GEAR1 + 1) * 100 + index;
        if (code > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (code < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(code);
    }
    if (kind < REWARD_KIND_CRISTAL5) return 1;
    return 8;
}
