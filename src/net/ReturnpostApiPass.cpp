// The gear packs' reservation marks and the level pass: its state and the collect of its
// rewards, one row or all at once.
#include <limits>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kPassDone = 1;
// The pack flags: row 11 of sendvspuregear, column = product index - 17.
constexpr int kPackRow = 11;
constexpr int kPacks = 15;
// Level-pass buttons: a paid row r is tagged kPaidRow + r; the two "all" buttons.
constexpr int kPaidRow = 1000000;
constexpr int kAllFree = 2000000;
constexpr int kAllRewards = 3000000;

std::string packKey(int column) {
    const int star = 6 - column / 5;
    return "pack_" + std::to_string(star) + "_" + std::to_string(column % 5 + 1);
}

// A pack reservation check: its verdict and, on a yes, each pack's mark.
struct PackMarks {
    int verdict = 0;
    int marks[kPacks] = {};
};

// The "packagecheck" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readPackMarks(const ServerReply& reply, PackMarks& packs) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::optionalVerdict(head, "return", packs.verdict)) return false;
    if (packs.verdict != kPassDone) return true;
    for (int column = 0; column < kPacks; ++column) packs.marks[column] = ServerReply::intOf(head, packKey(column));
    return true;
}

using PackMarksReading = ValueReading<PackMarks, &readPackMarks>;

void take(ReturnpostApi& api, const PackMarks& packs) {
    api.packageReturn = packs.verdict;
    if (packs.verdict != kPassDone) return;
    for (int column = 0; column < kPacks; ++column) api.data.setsendvspuregear(kPackRow, column, packs.marks[column]);
}

// A collected row's verdict and, when it was collected, the new balances.
struct PassBalances {
    int verdict = 0;
    double gold = 0.0;
    int ticket = 0;
    int dia = 0;
    int sotang = 0;
    int xp = 0;
    int level = 0;
};

// The "levelpassget" reply's reader proper; it touches nothing shared, so it also runs off the frame.
// The verdict is a number; a collect comes with every balance it may have changed, which the
// device writes over its own: one left out or mistyped would leave the device apart from the
// server, so the reply is refused (and sent again) instead.
bool readPassBalances(const ServerReply& reply, PassBalances& balances) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    constexpr int kMost = std::numeric_limits<int>::max();
    if (!ServerReply::requireInt(head, "return", std::numeric_limits<int>::min(), kMost, balances.verdict)) return false;
    if (balances.verdict != kPassDone) return true;
    return ServerReply::requireReal(head, "gold", 0.0, ServerReply::kMostGold, balances.gold) &&
           ServerReply::requireInt(head, "ticket", 0, kMost, balances.ticket) &&
           ServerReply::requireInt(head, "dia", 0, kMost, balances.dia) &&
           ServerReply::requireInt(head, "sotang", 0, kMost, balances.sotang) &&
           ServerReply::requireInt(head, "xp", 0, kMost, balances.xp) &&
           ServerReply::requireInt(head, "lv", 0, kMost, balances.level);
}

using PassBalancesReading = ValueReading<PassBalances, &readPassBalances>;

void take(ReturnpostApi& api, const PassBalances& balances) {
    api.levelPassReturn = balances.verdict;
    if (balances.verdict != kPassDone) return;
    SaveData& data = api.data;
    data.setmygoldvalue(balances.gold);
    data.setmyticketvalue(balances.ticket, true);
    data.setmydiavalue(balances.dia);
    data.setmysotangvalue(balances.sotang);
    data.setmainxp(balances.xp);
    data.setmainlv(balances.level);
    data.setmainvaluenew(4);
}

// The pass's state as "levelpassmyinfo" gives it.
struct PassState {
    int verdict = 0;
    int bought = 0;
    int idx = 0;
    int buyIdx = 0;
    int totalNormalLv = 0;
    int totalSpecialLv = 0;
    int totalNormalCnt = 0;
    int totalSpecialCnt = 0;
    // The lines the reply holds (free, then paid); the others stay as they were.
    int lines = 0;
    LevelPassRow rows[2][5] = {};
};

// A member the pass's state may leave out (it reads 0) but must not send as anything but a number:
// a flag read as 1 would mark every row claimed.
bool passNumber(const Json::Value& object, std::string_view key, int& out) {
    return ServerReply::optionalInt(object, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                    out);
}

// The "levelpassmyinfo" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readPassState(const ServerReply& reply, PassState& state) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // The screen opens on the verdict: a reply without one is no state, and is sent again.
    if (!ServerReply::requireVerdict(head, "return", state.verdict)) return false;
    if (state.verdict != kPassDone) return true;
    if (!passNumber(head, "levelpass_buy", state.bought) || !passNumber(head, "levelpass_idx", state.idx) ||
        !passNumber(head, "levelpass_buy_idx", state.buyIdx) ||
        !passNumber(head, "total_normal_lv", state.totalNormalLv) ||
        !passNumber(head, "total_special_lv", state.totalSpecialLv) ||
        !passNumber(head, "total_normal_cnt", state.totalNormalCnt) ||
        !passNumber(head, "total_special_cnt", state.totalSpecialCnt)) {
        return false;
    }
    // Element 1 the free line, element 2 the paid line.
    for (int line = 0; line < 2 && line + 1 < reply.size(); ++line) {
        // A line that is there is a line: anything else would empty its rows.
        if (!reply.at(line + 1).isObject()) return false;
        const Json::Value& element = reply.objectAt(line + 1);
        for (int k = 0; k < 5; ++k) {
            LevelPassRow& row = state.rows[line][k];
            if (!passNumber(element, NumberedKey("idx", k, false), row.idx) ||
                !passNumber(element, NumberedKey("level", k, false), row.level) ||
                !passNumber(element, NumberedKey("type", k, false), row.type) ||
                !passNumber(element, NumberedKey("cnt", k, false), row.cnt) ||
                !passNumber(element, NumberedKey("itemid", k, false), row.itemid) ||
                !passNumber(element, NumberedKey("special", k, false), row.special)) {
                return false;
            }
        }
        state.lines = line + 1;
    }
    return true;
}

using PassStateReading = ValueReading<PassState, &readPassState>;

void take(ReturnpostApi& api, const PassState& state) {
    api.levelPassReturn = state.verdict;
    if (state.verdict != kPassDone) return;
    GameManager* manager = GameManager::getInstance();
    manager->levelPassBought = state.bought;
    manager->levelPassIdx = state.idx;
    manager->levelPassBuyIdx = state.buyIdx;
    manager->levelPassTotalNormalLv = state.totalNormalLv;
    manager->levelPassTotalSpecialLv = state.totalSpecialLv;
    manager->levelPassTotalNormalCnt = state.totalNormalCnt;
    manager->levelPassTotalSpecialCnt = state.totalSpecialCnt;
    LevelPassRow* lines[2] = {manager->levelPassFreeRows, manager->levelPassPaidRows};
    for (int line = 0; line < state.lines; ++line) {
        for (int k = 0; k < 5; ++k) lines[line][k] = state.rows[line][k];
    }
}

}  // namespace

// ----- packagecheck -------------------------------------------------------------------------

void ReturnpostApi::packagecheckpostRequest(int code) {
    // Until the answer is in, no pack is marked.
    for (int column = 0; column < kPacks; ++column) data.setsendvspuregear(kPackRow, column, 0);
    newRequestData("packagecheck", FormParams().add("code", code).text(), &ReturnpostApi::packagecheckRequestCompleted,
                   &PackMarksReading::reader);
}

bool ReturnpostApi::packagecheckParseJson(const std::string& body) {
    PackMarks packs;
    if (!readPackMarks(ServerReply::parse(body), packs)) return false;
    take(*this, packs);
    return true;
}

void ReturnpostApi::packagecheckRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    PackMarks packs;
    if (!PackMarksReading::readReply(*this, response, packs)) return;
    take(*this, packs);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(packageReturn);
    ServerWait::countReply();
}

// ----- levelpassget -------------------------------------------------------------------------

void ReturnpostApi::levelpassgetpostRequest() {
    const GameManager* manager = GameManager::getInstance();
    const int tag = manager->levelPassSelectTag;
    int special = 0;
    int idx = 0;
    if (tag == kAllFree) {
        special = 2;
    } else if (tag == kAllRewards) {
        special = 3;
    } else if (tag >= kPaidRow && tag < kPaidRow + 5) {
        special = manager->levelPassPaidRows[tag - kPaidRow].special;
        idx = manager->levelPassPaidRows[tag - kPaidRow].idx;
    } else if (tag >= 0 && tag < 5) {
        special = manager->levelPassFreeRows[tag].special;
        idx = manager->levelPassFreeRows[tag].idx;
    }
    const std::string parameters = FormParams().add("special", special).add("idx", idx).text();
    engine::log("%s", parameters.c_str());
    newRequestData("levelpassget", parameters, &ReturnpostApi::levelpassgetRequestCompleted,
                   &PassBalancesReading::reader);
}

bool ReturnpostApi::levelpassgetParseJson(const std::string& body) {
    PassBalances balances;
    if (!readPassBalances(ServerReply::parse(body), balances)) return false;
    take(*this, balances);
    return true;
}

void ReturnpostApi::levelpassgetRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    PassBalances balances;
    if (!PassBalancesReading::readReply(*this, response, balances)) return;
    take(*this, balances);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(levelPassReturn);
    ServerWait::countReply();
}

// ----- levelpassmyinfo ----------------------------------------------------------------------

void ReturnpostApi::levelpassmyinfopostRequest() {
    newRequestData("levelpassmyinfo", "", &ReturnpostApi::levelpassmyinfoRequestCompleted, &PassStateReading::reader);
}

bool ReturnpostApi::levelpassmyinfoParseJson(const std::string& body) {
    PassState state;
    if (!readPassState(ServerReply::parse(body), state)) return false;
    take(*this, state);
    return true;
}

void ReturnpostApi::levelpassmyinfoRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    PassState state;
    if (!PassStateReading::readReply(*this, response, state)) return;
    take(*this, state);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(levelPassReturn);
    ServerWait::countReply();
}
