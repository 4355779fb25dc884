#include "net/AccountRequestCodes.h"

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/storage/SettingsStore.h"
#include "net/KeptResults.h"
#include "net/LoginKind.h"
#include "net/ReplyPacer.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/SERVER_STATE.h"

namespace {

std::string stored(const char* key) { return engine::SettingsStore::getInstance().getString(key); }

// The book, bag, quest and skill reads that open the full loads, each the branch of its own code.
void fireAccountReads(RequestClients& clients) {
    clients.fire(999);
    clients.fire(47);
    clients.fire(998);
    clients.fire(997);
}

// The identity and kind of sign-in the session opens with: a linked identity while its switch
// is on, else the device identity.
void fireSession(RequestClients& clients) {
    const SaveData data;
    const int code = data.getgooglelogincode();
    std::string key = "savuuid";
    int kind = LOGIN_GUEST;
    if ((code == 1 || code == 2) && data.getgoogleloginonoff() == 1) {
        key = "savgoogleuid";
        kind = LOGIN_GOOGLE;
    } else if ((code == 3 || code == 4) && data.getgamecenterloginonoff() == 3) {
        key = "savgamecenterid";
        kind = LOGIN_GAME_CENTER;
    } else if ((code == 5 || code == 6) && data.getappleIDloginonoff() == 5) {
        key = "savappleid";
        kind = LOGIN_APPLE_ID;
    }
    clients.api().sessionpostRequest(stored(key.c_str()), kind);
}

}  // namespace

void AccountRequestCodes::addTo(RequestDispatch& dispatch) {
    // The full load after the title screen: seven replies, handled one a frame (each stores
    // its part; together they weighed on one frame).
    dispatch.add(1, [](RequestClients& clients) {
        // A battle's report that an earlier run could not get answered goes first, so that the
        // load after it brings what the server made of it.
        KeptResults::sendAgain();
        const ReplyPacer::Scope paced;
        fireAccountReads(clients);
        clients.api().userallvaluepostRequest(clients.userIndex());
        clients.api().introrankpostRequest();
        clients.api().pushtokenpostRequest(stored("savfcmpush"));
    });
    dispatch.add(16, [](RequestClients& clients) { clients.api().introrankpostRequest(); });
    const RequestDispatch::Branch userValue = [](RequestClients& clients) {
        clients.api().uservaluepostRequest(SaveData().getsenduservaluecnt(), stored("savlastidchange"));
    };
    dispatch.add(24, userValue);
    dispatch.add(43, userValue);
    dispatch.add(45, userValue);
    dispatch.add(SERVER_USER_MAKE, [](RequestClients& clients) { clients.api().usermakepostRequest(stored("savuuid")); });
    dispatch.add(36, [](RequestClients& clients) { clients.api().userallvaluepostRequest(clients.userIndex()); });
    dispatch.add(SERVER_SESSION, fireSession);
    // The lobby's reload: the first five requests of the full load.
    dispatch.add(44, [](RequestClients& clients) {
        fireAccountReads(clients);
        clients.api().userallvaluepostRequest(clients.userIndex());
    });
    // The gear list of the selected category (the branch of code 29), then the user load.
    dispatch.add(49, [](RequestClients& clients) {
        clients.fire(29);
        clients.api().userallvaluepostRequest(clients.userIndex());
    });
    dispatch.add(SERVER_USER_LOAD, [](RequestClients& clients) {
        clients.api().googleloginpostRequest(stored("savgoogleuid2"), SaveData().getgooglelogincode(),
                                             clients.userIndex());
    });
    dispatch.add(SERVER_VERSION_CHECK, [](RequestClients& clients) { clients.api().versionpostRequest(); });
    dispatch.add(53, [](RequestClients& clients) {
        const SaveData data;
        clients.api().selectserverpostRequest(clients.userIndex(), data.gettempserverchoose(), data.gettempchoosecode());
    });
    dispatch.add(54, [](RequestClients& clients) { clients.api().servercodepostRequest(); });
    dispatch.add(55, [](RequestClients& clients) {
        clients.api().ticketallvaluepostRequest(SaveData().getrecaccessindex());
    });
    dispatch.add(106, [](RequestClients& clients) { clients.api().chattingBlockRequest(); });
    dispatch.add(147, [](RequestClients& clients) { clients.api().deleteRequest(); });
    // The developer tools' requests go out only from a developer build; the servers must refuse
    // them on live servers whatever a client sends.
    dispatch.addSentOnce(1000, [](RequestClients& clients) {
        const GameManager* manager = GameManager::getInstance();
        if (!manager->developerBuild) return clients.refuse(1000, "not a developer build");
        clients.api().testCodeRequest(manager->devToolValue);
    });
    dispatch.add(1001, [](RequestClients& clients) {
        const GameManager* manager = GameManager::getInstance();
        if (!manager->developerBuild) return clients.refuse(1001, "not a developer build");
        clients.api().adminRequest(manager->guildSelectIndex, manager->guildSecondArg, manager->devToolValue,
                                   manager->selectedTexts[1]);
    });
    dispatch.add(1002, [](RequestClients& clients) { clients.api().getCurrentTimeRequest(); });
}
