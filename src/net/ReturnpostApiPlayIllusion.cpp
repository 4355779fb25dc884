// The illusion trial: its entry with the day's slot offers, the reward table of a difficulty,
// and the end of a run.
#include <atomic>
#include <climits>
#include <string>

#include "core/DecimalText.h"
#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/IllusionEndReply.h"
#include "net/IllusionRewardTable.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// These families answer 0 for success. The reward table's reply without "return" reads as a
// refusal; an entry or a run's end without one is refused (it is sent again), as the server may
// have spent the entry or booked the run.
constexpr int kEntered = 0;
constexpr int kNoVerdict = 1;
// The daily quest counted by every finished run, and the lobby menu that shows its red dot.
constexpr int kIllusionQuest = 24;
constexpr int kQuestMenu = 3;

std::string numbered(const char* stem, int i) { return stem + std::to_string(i); }

// A difficulty's reward table: six values for each of its five rows, in the order of the
// stored table's columns ("type", "value", "1gear" .. "4gear").
struct RewardTable {
    int verdict = kNoVerdict;
    int rows[IllusionRewardTable::kRewards][IllusionRewardTable::kColumns] = {};
};

// The "illusion_reward_info" reply's reader proper; it touches nothing shared, so it also runs
// off the frame.
bool readRewardTable(const ServerReply& reply, RewardTable& table) {
    if (!reply.valid()) return false;
    table.verdict = kNoVerdict;
    if (!ServerReply::optionalVerdict(reply.objectAt(0), "return", table.verdict)) return false;
    if (table.verdict != kEntered) return true;
    static const char* const kColumns[6] = {"type", "value", "1gear", "2gear", "3gear", "4gear"};
    const Json::Value& rows = reply.objectAt(1);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) table.rows[r][c] = ServerReply::intOf(rows, NumberedKey(kColumns[c], r, false));
    }
    return true;
}

using RewardTableReading = ValueReading<RewardTable, &readRewardTable>;

void take(ReturnpostApi& api, const RewardTable& table) {
    api.returnValue = table.verdict;
    if (table.verdict != kEntered) return;
    IllusionRewardTable::store(table.rows);
}

// An offer is sent as decimal text (nine digits: three gear codes with their +levels).
int offerOf(const Json::Value& element, const std::string& key) {
    const int64_t value = DecimalText::parse64(ServerReply::textOf(element, key, "0"));
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The entry reply: its verdict, the entries bought today, the diamonds left, the six slots'
// offers and the reward views of the three difficulties, in the order they are stored.
struct Entry {
    int verdict = kNoVerdict;
    int bought = 0;
    int diamonds = 0;
    int offers[6] = {};
    int views[6] = {};
};

// Touches nothing shared, so it also runs off the frame.
bool readEntry(const ServerReply& reply, Entry& entry) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // The entry's diamonds are spent on the verdict, a number the reply must name (0 is the entry).
    entry.verdict = kNoVerdict;
    if (!ServerReply::requireVerdict(head, "return", entry.verdict)) return false;
    if (entry.verdict != kEntered) return true;
    // The day's entries and the diamonds left replace the stored ones: an entry without them
    // is a failed reply, not a balance of nothing.
    if (!ServerReply::requireInt(head, "result_illusionbuy", 0, INT_MAX, entry.bought) ||
        !ServerReply::requireInt(head, "result_dia", 0, INT_MAX, entry.diamonds)) {
        return false;
    }
    for (int slot = 1; slot <= 6; ++slot) entry.offers[slot - 1] = offerOf(head, numbered("item_id_in_category", slot));
    static const char* const kViews[6] = {"easy0", "easy1", "normal0", "normal1", "hard0", "hard1"};
    for (int i = 0; i < 6; ++i) entry.views[i] = ServerReply::intOf(head, kViews[i]);
    return true;
}

using EntryReading = ValueReading<Entry, &readEntry>;

void storeEntry(SaveData& data, const Entry& entry) {
    data.setserverreturnvalue(entry.verdict);
    if (entry.verdict != kEntered) return;
    data.settodaycontentsuse(9, entry.bought);
    data.setmydiavalue(entry.diamonds);
    GameManager* manager = GameManager::getInstance();
    manager->balanceChanged = 1;
    for (int slot = 1; slot <= 6; ++slot) {
        manager->illusionOffers[slot - 1] = entry.offers[slot - 1];
        data.setillusionRandomItem(entry.offers[slot - 1], slot);
    }
    for (int i = 0; i < 6; ++i) data.setillusionRewardView(entry.views[i], i + 1);
}

// A run's end reply: its verdict and the reward rows paid, one per step of its last group of
// five, each row's members in the order they are stored.
constexpr int kMostRows = 5;
constexpr const char* kRewardMembers[] = {"reward_type", "reward_value", "reward_count", "gear_category", "gear_code"};
constexpr int kRewardFields = sizeof kRewardMembers / sizeof kRewardMembers[0];

struct RunEnd {
    int verdict = kNoVerdict;
    int rows = 0;
    int rewards[kMostRows][kRewardFields] = {};
};

int rowsOfStep(int step) { return step % 5 == 0 ? kMostRows : step % 5 < 0 ? 0 : step % 5; }

// Touches nothing shared: `step` is the step the request reported.
bool readRunEnd(const ServerReply& reply, int step, RunEnd& end) {
    if (!reply.valid()) return false;
    end.verdict = kNoVerdict;
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", end.verdict)) return false;
    if (end.verdict != kEntered) return true;
    end.rows = rowsOfStep(step);
    const Json::Value& rewards = reply.objectAt(1);
    for (int r = 0; r < end.rows; ++r)
        for (int f = 0; f < kRewardFields; ++f)
            end.rewards[r][f] = ServerReply::intOf(rewards, NumberedKey(kRewardMembers[f], r, false));
    return true;
}

// The step of the end request last sent, for its reply's reader on the HTTP worker.
std::atomic<int> g_stepSent{0};

bool readSentRunEnd(const ServerReply& reply, RunEnd& end) { return readRunEnd(reply, g_stepSent.load(), end); }

using RunEndReading = ValueReading<RunEnd, &readSentRunEnd>;

void storeRunEnd(SaveData& data, const RunEnd& end) {
    IllusionEndReply::read(end.verdict, 0);
    if (end.verdict != kEntered) return;
    for (int r = 0; r < end.rows; ++r)
        for (int f = 0; f < kRewardFields; ++f) data.setrecgameover(f, r, end.rewards[r][f]);
    IllusionEndReply::read(end.verdict, end.rows);
}

}  // namespace

// ----- illusion_enter4 ----------------------------------------------------------------------

void ReturnpostApi::illusionEnterRequest() {
    GameManager* manager = GameManager::getInstance();
    for (int slot = 1; slot <= 6; ++slot) {
        manager->illusionOffers[slot - 1] = 0;
        data.setillusionRandomItem(0, slot);
    }
    newRequestData("illusion_enter4", "", &ReturnpostApi::illusionEnterRequestCompleted, &EntryReading::reader);
}

bool ReturnpostApi::illusionEnterParseJson(const std::string& body) {
    Entry entry;
    if (!readEntry(ServerReply::parse(body), entry)) return false;
    storeEntry(data, entry);
    return true;
}

void ReturnpostApi::illusionEnterRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    Entry entry;
    if (!EntryReading::readReply(*this, response, entry)) return;
    storeEntry(data, entry);
    ServerWait::countReply();
}

// ----- illusion_reward_info -----------------------------------------------------------------

void ReturnpostApi::IllusionRewardListRequest() {
    const int step = GameManager::getInstance()->selectedTag + 1;
    newRequestData("illusion_reward_info", FormParams().add("step", step).text(),
                   &ReturnpostApi::IllusionRewardRequestCompleted, &RewardTableReading::reader);
}

bool ReturnpostApi::IllusionRewardParseJson(const std::string& body) {
    RewardTable table;
    if (!readRewardTable(ServerReply::parse(body), table)) return false;
    take(*this, table);
    return true;
}

void ReturnpostApi::IllusionRewardRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    RewardTable table;
    if (!RewardTableReading::readReply(*this, response, table)) return;
    take(*this, table);
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- illusion_end2 ------------------------------------------------------------------------

void ReturnpostApi::illusionEndRequest() {
    const int step = data.getillusionStep();
    if (data.getillusionbest() < step) data.setillusionbest(step);
    const int sent = step <= 1 ? 1 : step;
    // The reply's reader takes the number of reward rows from the step sent.
    GameManager::getInstance()->guildSelectIndex = sent;
    g_stepSent.store(sent);
    IllusionEndReply::sent();
    newRequestData("illusion_end2", FormParams().add("step", sent).text(), &ReturnpostApi::illusionEndRequestCompleted,
                   &RunEndReading::reader);
}

bool ReturnpostApi::illusionEndParseJson(const std::string& body) {
    RunEnd end;
    if (!readRunEnd(ServerReply::parse(body), GameManager::getInstance()->guildSelectIndex, end)) return false;
    storeRunEnd(data, end);
    return true;
}

void ReturnpostApi::illusionEndRequestCompleted(engine::HttpResponse* response) {
    RunEnd end;
    if (!RunEndReading::readReply(*this, response, end)) return;
    storeRunEnd(data, end);
    // Every finished run counts for the daily quest, whatever the server's verdict.
    data.setquestvalue(kIllusionQuest, data.getquestvalue(kIllusionQuest) + 1);
    if (data.getquestvalue(kIllusionQuest) > 0 && data.getquesttodayonoff(kIllusionQuest) == 0) {
        data.setnewredonoff(kQuestMenu, 1);
    }
    ServerWait::countReply();
}
