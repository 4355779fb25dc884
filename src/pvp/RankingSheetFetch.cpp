/*
 * Sends the request behind a tapped ranking row and turns its verdict into a message or a pushed
 * sheet. send leaves the row's values in SaveData, GameManager and the settings store; answered,
 * run once the reply is in, takes the verdict from SaveData. Neither keeps any state of its own
 * between the two calls.
 */
#include "pvp/RankingSheetFetch.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingRows.h"

namespace {

constexpr int kRefused = 10000;
constexpr int kNotOpen = 11000;
constexpr int kWorldSheet = 130;
constexpr int kSheetCode = 6;

}  // namespace

void RankingSheetFetch::send(engine::Node* owner, const RankingRows& rows, int row, bool crossServer, int kind,
                             int localCode) {
    // Row 0, the player himself, and rows past the last leave without a message, before any array
    // is indexed.
    if (row < 1 || row >= RankingRows::kRows) return;
    if (rows.userIndexes[row] == 0) {
        ListPopupChores::showMessage(owner, 46);
        return;
    }
    SaveData save;
    GameManager* manager = GameManager::getInstance();
    ListPopupChores::resetMessage();
    // Across servers a kind 4 tap sends 4, the row's server and its user index; a local tap sends
    // 6, 0 and the index.
    save.setsendvalue1(crossServer ? kind : kSheetCode);
    save.setsendvalue2(crossServer ? rows.servers[row] : 0);
    save.setsendvalue3(rows.userIndexes[row]);
    // Set before the request starts; a local fetch leaves the earlier value in place.
    if (crossServer) manager->worldTargetServer = rows.servers[row];
    ListPopupChores::startRequest(owner, crossServer ? kWorldSheet : localCode);
    save.setrankvalue(row);
    manager->rankSelectedKey = rows.records[row];
    save.settempranklv(rows.levels[row]);
    engine::SettingsStore::getInstance().setString("savrankinfor", rows.names[row]);
}

void RankingSheetFetch::answered(engine::Node* owner, bool crossServer) {
    ServerWait::clear();
    const int verdict = SaveData().getserverreturnvalue();
    if (verdict == kRefused) {
        ListPopupChores::showMessage(owner, 191);
    } else if (crossServer && verdict == kNotOpen) {
        // Only the cross-server sheet has a closed state; a local sheet opens on any other answer.
        ListPopupChores::showMessage(owner, 193);
    } else if (crossServer && verdict == 0) {
        ListPopupChores::showMessage(owner, 70);
    } else if (engine::Scene* sheet = RankInformationScene::createScene()) {
        // If createScene returns null nothing is pushed and the running scene stays.
        engine::Director::getInstance()->pushScene(sheet);
    }
}
