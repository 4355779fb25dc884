// The chat overlay's connection: the user id, the administrator, the ON/OFF switch, connecting
// and subscribing, reconnecting after a loss, and the client's error callbacks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "chat/AuthenticationValues.h"
#include "chat/Base.h"
#include "chat/ClientState.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "lobby/ChatSettings.h"
#include "lobby/ChattingPopup.h"

using ExitGames::Common::JString;
using ExitGames::Common::JVector;
namespace State = ExitGames::Chat::ClientState;
namespace Cause = ExitGames::Chat::DisconnectCause;

namespace {

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// The rank without its fraction; 0 (no rank) for what is no number an int holds.
int wholeRank(double rank) {
    if (!std::isfinite(rank) || rank <= -2147483648.0 || rank >= 2147483647.0) return 0;
    return static_cast<int>(rank);
}

}  // namespace

std::string ChattingPopup::chatUserIdFor(int server, const std::string& nickname, double rank) {
    const int r = wholeRank(rank);
    const std::string base = std::to_string(server) + "_" + nickname;
    if (r < 1 || r > 999) return base;
    GameManager* manager = GameManager::getInstance();
    if (manager->language == 8) return base + "_" + TextFormat::fill(manager->getLanguageString("globalstr170"), {r});
    return base + "_rank" + std::to_string(r);
}

void ChattingPopup::setClient(std::unique_ptr<ExitGames::Chat::Client> chatClient) {
    releaseClient();
    client = std::move(chatClient);
    if (!client) return;
    try {
        serverNumber = store().getInt("savsetrealphoneservercnt", 0);
        const std::string nickname = store().getString("savsetmyidchar", "");
        chatUserId = JString(chatUserIdFor(serverNumber, nickname, savedata.getrecrankvalue(9, 0)));
        client->opSetOnlineStatus(ExitGames::Chat::UserStatus::Online);
        client->setDisconnectTimeout(60000);
        if (GameManager::getInstance()->currentUserIndex == ChatSettings::chatAdminUserIndex() &&
            serverNumber == ChatSettings::chatAdminServer()) {
            isChatAdmin = true;
        }
        btnClickColor();
        chattingState();
    } catch (int code) {
        engine::log("!!!! ChattingPopup: the chat client failed with %d", code);
        endWithNotice("chatting Error.");
    }
}

void ChattingPopup::setNickname(std::string nickname) {
    const int server = store().getInt("savsetrealphoneservercnt", 0);
    chatUserId = JString(chatUserIdFor(server, nickname, savedata.getrecrankvalue(9, 0)));
    chattingState();
}

void ChattingPopup::chattingState() {
    savedata.setchattingInOut(chatOff);
    if (windowBuilt)
        showSwitchState();
    else
        switchStatePending = true;
    // A switch or a new id replaces any reconnect still waiting.
    reconnectWait = 0;
    connectAfterDisconnect = false;
    if (chatOff) {
        if (client) client->disconnect();
        cleanupData();
        return;
    }
    connectClient();
}

// The switch and the input row as the chat's state has them: off, locked to the administrator,
// or open for typing.
void ChattingPopup::showSwitchState() {
    onButton->setVisible(!chatOff);
    offButton->setVisible(chatOff);
    const bool locked = inputLocked();
    inputBox->setEnabled(!locked);
    if (locked) inputBox->setPlaceHolder("ADMIN LOCK");
    if (chatOff)
        inputBox->setPlaceHolder("disconnect");
    else if (!locked)
        inputBox->setPlaceHolder(inputPlaceholder);
}

void ChattingPopup::connectClient() {
    if (!client) return;
    if (client->connect(ExitGames::Chat::AuthenticationValues().setUserID(chatUserId),
                        ExitGames::Chat::Client::M_NAMESERVER)) {
        return;
    }
    // The client is connected (or on its way) under the id it had: that connection ends first,
    // and the new one goes out when the client reports its end.
    connectAfterDisconnect = true;
    client->disconnect();
}

void ChattingPopup::onStateChange(int state) {
    if (gone) return;
    clientState = state;
    engine::log("!!!!! ChattingPopup state  :%d", state);
    if (state == State::Uninitialized || state == State::Disconnected) {
        const int cause = client ? client->getDisconnectedCause() : Cause::None;
        engine::log("!!!!! getDisconnectedCause :%d", cause);
        if (connectAfterDisconnect) {
            connectAfterDisconnect = false;
            if (!savedata.getchattingInOut()) {
                // The new connection subscribes again: its stored messages must not double.
                cleanupData();
                connectClient();
            }
            return;
        }
        if ((cause == Cause::ServerClosed || cause == Cause::TimeOut) && !savedata.getchattingInOut()) lostConnection(cause);
        return;
    }
    if (state == State::ConnectedToFrontEnd && client && !connectAfterDisconnect) {
        std::vector<JString> names;
        names.reserve(kTabs);
        for (int kind = 1; kind <= kTabs; ++kind) {
            if (!channels.name(kind).empty()) names.emplace_back(channels.name(kind));
        }
        client->opSubscribe(JVector<JString>(std::move(names)), 12);
    }
}

void ChattingPopup::lostConnection(int cause) {
    cleanupData();
    // The first loss reconnects at once; losses in a row before a connection has subscribed
    // again wait longer each time, so that a service that keeps dropping us is not stormed.
    if (lossesInARow == 0) {
        connectClient();
    } else {
        const int shift = std::min(lossesInARow - 1, 16);
        reconnectWait = std::min(kFirstReconnectWait << shift, kLongestReconnectWait);
        engine::log("!!!!! ChattingPopup reconnects in %d frames (cause %d)", reconnectWait, cause);
    }
    ++lossesInARow;
}

void ChattingPopup::subscribeReturn(const JVector<JString>&, const JVector<bool>& results) {
    if (gone) return;
    for (bool ok : results) {
        if (ok) lossesInARow = 0;
    }
}

void ChattingPopup::releaseClient() {
    // The client ends its connection as it goes, without queueing the states no one would read.
    client.reset();
    if (ExitGames::Common::Base::getListener() == this) ExitGames::Common::Base::setListener(nullptr);
}

void ChattingPopup::connectionErrorReturn(int errorCode) {
    if (gone) return;
    logger.log(ExitGames::Common::DebugLevel::ERRORS, "connectionErrorReturn", "connection failed with error %d",
               errorCode);
}

void ChattingPopup::clientErrorReturn(int errorCode) {
    if (gone) return;
    logger.log(ExitGames::Common::DebugLevel::ERRORS, "clientErrorReturn", "received error %d from client", errorCode);
}

void ChattingPopup::warningReturn(int warningCode) {
    if (gone) return;
    logger.log(ExitGames::Common::DebugLevel::WARNINGS, "warningReturn", "received warning %d from client",
               warningCode);
}

void ChattingPopup::serverErrorReturn(int errorCode) {
    if (gone) return;
    logger.log(ExitGames::Common::DebugLevel::ERRORS, "serverErrorReturn", "received error %d from server", errorCode);
}

void ChattingPopup::debugReturn(int, const JString&) {}
void ChattingPopup::connectReturn(int, const JString&) {}
void ChattingPopup::disconnectReturn() {}
void ChattingPopup::unsubscribeReturn(const JVector<JString>&) {}
void ChattingPopup::onStatusUpdate(const JString&, int, bool, const ExitGames::Common::Object&) {}
void ChattingPopup::onPrivateMessage(const JString&, const ExitGames::Common::Object&, const JString&) {}
