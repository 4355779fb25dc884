// The gear packs' reservation marks and the level pass: its state and the collect of its
// rewards, one row or all at once.
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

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

}  // namespace

// ----- packagecheck -------------------------------------------------------------------------

void ReturnpostApi::packagecheckpostRequest(int code) {
    // Until the answer is in, no pack is marked.
    for (int column = 0; column < kPacks; ++column) data.setsendvspuregear(kPackRow, column, 0);
    newRequestData("packagecheck", FormParams().add("code", code).text(), &ReturnpostApi::packagecheckRequestCompleted);
}

bool ReturnpostApi::packagecheckParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    packageReturn = ServerReply::intOf(head, "return");
    if (packageReturn != kPassDone) return true;
    for (int column = 0; column < kPacks; ++column) {
        data.setsendvspuregear(kPackRow, column, ServerReply::intOf(head, packKey(column)));
    }
    return true;
}

void ReturnpostApi::packagecheckRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::packagecheckParseJson)) return;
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
    newRequestData("levelpassget", parameters, &ReturnpostApi::levelpassgetRequestCompleted);
}

bool ReturnpostApi::levelpassgetParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    levelPassReturn = ServerReply::intOf(head, "return");
    if (levelPassReturn != kPassDone) return true;
    // The new balances, each only where the reply names it.
    if (ServerReply::hasText(head, "gold")) data.setmygoldvalue(ServerReply::realOf(head, "gold"));
    if (ServerReply::hasText(head, "ticket")) data.setmyticketvalue(ServerReply::intOf(head, "ticket"), true);
    if (ServerReply::hasText(head, "dia")) data.setmydiavalue(ServerReply::intOf(head, "dia"));
    if (ServerReply::hasText(head, "sotang")) data.setmysotangvalue(ServerReply::intOf(head, "sotang"));
    if (ServerReply::hasText(head, "xp")) data.setmainxp(ServerReply::intOf(head, "xp"));
    if (ServerReply::hasText(head, "lv")) data.setmainlv(ServerReply::intOf(head, "lv"));
    data.setmainvaluenew(4);
    return true;
}

void ReturnpostApi::levelpassgetRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::levelpassgetParseJson)) return;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(levelPassReturn);
    ServerWait::countReply();
}

// ----- levelpassmyinfo ----------------------------------------------------------------------

void ReturnpostApi::levelpassmyinfopostRequest() {
    newRequestData("levelpassmyinfo", "", &ReturnpostApi::levelpassmyinfoRequestCompleted);
}

bool ReturnpostApi::levelpassmyinfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    levelPassReturn = ServerReply::intOf(head, "return");
    if (levelPassReturn != kPassDone) return true;
    GameManager* manager = GameManager::getInstance();
    manager->levelPassBought = ServerReply::intOf(head, "levelpass_buy");
    manager->levelPassIdx = ServerReply::intOf(head, "levelpass_idx");
    manager->levelPassBuyIdx = ServerReply::intOf(head, "levelpass_buy_idx");
    manager->levelPassTotalNormalLv = ServerReply::intOf(head, "total_normal_lv");
    manager->levelPassTotalSpecialLv = ServerReply::intOf(head, "total_special_lv");
    manager->levelPassTotalNormalCnt = ServerReply::intOf(head, "total_normal_cnt");
    manager->levelPassTotalSpecialCnt = ServerReply::intOf(head, "total_special_cnt");
    // Element 1 the free line, element 2 the paid line; rows the reply lacks stay as they were.
    LevelPassRow* lines[2] = {manager->levelPassFreeRows, manager->levelPassPaidRows};
    for (int line = 0; line < 2 && line + 1 < reply.size(); ++line) {
        const Json::Value& element = reply.objectAt(line + 1);
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            LevelPassRow& row = lines[line][k];
            row.idx = ServerReply::intOf(element, "idx" + n);
            row.level = ServerReply::intOf(element, "level" + n);
            row.type = ServerReply::intOf(element, "type" + n);
            row.cnt = ServerReply::intOf(element, "cnt" + n);
            row.itemid = ServerReply::intOf(element, "itemid" + n);
            row.special = ServerReply::intOf(element, "special" + n);
        }
    }
    return true;
}

void ReturnpostApi::levelpassmyinfoRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::levelpassmyinfoParseJson)) return;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(levelPassReturn);
    ServerWait::countReply();
}
