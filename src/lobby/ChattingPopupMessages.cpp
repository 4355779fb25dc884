// The chat overlay's message traffic: sending with the word check, the tick that services the
// client, broadcasts the queued announcements and reacts to the chat-ban request, and the
// reception of lines.
#include <stdexcept>

#include "chat/Object.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "lobby/ChatMessage.h"
#include "lobby/ChatSettings.h"
#include "lobby/ChattingPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerReply.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenWidgets.h"

using ExitGames::Common::JString;
using ExitGames::Common::JVector;
using ExitGames::Common::Object;

namespace {

// filterCheck writes this code and reactToChatBan tests for it, so both must keep using the same
// value.
constexpr int kChatBanCode = 106;
const engine::Color3B kOwnLine(222, 255, 55);
const engine::Color3B kStaffLine(252, 33, 33);
const char* const kStaffSender = "공지";
// Every announcement also goes to these local channels, whatever the player's own set.
const char* const kAnnouncementLocals[] = {
    "localCh_KR1", "localCh_KR2",  "localCh_KR3",  "localCh_KR4",  "localCh_KR5",  "localCh_KR6",
    "localCh_KR7", "localCh_KR8",  "localCh_KR9",  "localCh_KR10", "localCh_KR11", "localCh_KR12",
    "localCh_KR13", "localCh_KR14", "localCh_KR17", "localCh_KR20",
};

// The notice hangs on the given parent and not on the overlay, so it outlives the overlay's
// removal. A null parent shows nothing.
void showChatNotice(engine::Node* parent, const char* text) {
    if (!parent) return;
    CheckPopup* notice = CheckPopup::create();
    if (!notice) return;
    notice->setAnchorPoint(engine::Vec2(0.f, 0.f));
    notice->setPosition(engine::Vec2(0.f, 0.f));
    parent->addChild(notice, 99999);
    notice->conformPopup("notice", text, nullptr, true, "globalstr464", "globalstr463", nullptr);
}

}  // namespace

// Handles one finished press: the typed line passes the euro check, the word check and the
// notice-channel check before it is published. Empty input returns at once.
void ChattingPopup::onClickInputBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    const std::string typed = inputBox->getText();
    if (typed.empty()) return;
    if (JString(typed).indexOf(ChatMessage::kEuro) != JString::npos) {
        // The euro sign separates the fields of an announcement.
        inputBox->setText("");
        return;
    }
    // A forbidden word starts the report and does not stop the line.
    filterCheck(&typed);
    // The line carries the user's index along with the text, and onGetMessages compares that index
    // with the player's own to colour the line.
    const std::string line = ChatMessage::chatLine(GameManager::getInstance()->currentUserIndex, typed);
    // Only the administrator writes to the notice channel. The test comes after filterCheck, so a
    // forbidden word typed there still has its effect.
    if (!isChatAdmin && currentChannel == noticeChannel()) {
        inputBox->setText("");
        return;
    }
    // Without a subscribed channel the line is dropped, not queued, and the box is emptied all the
    // same.
    if (client && !client->getPublicChannels().isEmpty()) {
        client->opPublishMessage(JString(currentChannel), Object(JString(line)));
    }
    inputBox->setText("");
}

// Stops at the first listed word found and returns true. The search is a plain, case-sensitive
// substring match, so a listed "cat" is also found in "concatenate". Null text or a list that is
// no array gives false.
bool ChattingPopup::filterCheck(const std::string* text) {
    if (!text || !chatFilterWords || !chatFilterWords->isArray()) return false;
    for (const Json::Value& word : *chatFilterWords) {
        // An empty word would be in every line (logged once when the list was read).
        if (!word.isString() || word.asString().empty()) continue;
        if (text->find(word.asString()) == std::string::npos) continue;
        // These fields are the request itself and are set before the runner is created. Even if
        // create() returns null, the code stays set and the result is true.
        savedata.setwhatfightcnt(0);
        savedata.setreloadonoff(0);
        savedata.setwhatserverloading(kChatBanCode);
        savedata.setfullloadingcnt(1);
        savedata.setnowloadingcnt(0);
        if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
            runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            runner->setPosition(engine::Vec2(0.f, 0.f));
            addChild(runner, 100000);
        }
        return true;
    }
    return false;
}

// One tick: build the window if due, count down to a reconnect, service the client, send at most
// one announcement, then look for the ban code. The extra reference keeps the object alive when a
// step removes it from its parent.
void ChattingPopup::scheduleFunction(float) {
    engine::RefPtr<ChattingPopup> keep(this);
    // The first frames of a town build it and take the replies of its requests.
    if (!isWindowBuilt() && ++foldedFrames >= windowWaitFrames) buildWindowStep();
    // The wait counts ticks and connects once, on reaching zero: a wait of 3 connects on the third
    // tick, and 0 means that none is pending.
    if (reconnectWait > 0 && --reconnectWait == 0 && !savedata.getchattingInOut()) connectClient();
    if (client) {
        inService = true;
        try {
            // The client reports through its listener from inside this call, so onGetMessages and
            // onStateChange run here. The client must not be destroyed until it returns, which is
            // what inService marks.
            client->service(true);
        } catch (int code) {
            engine::log("!!!! ChattingPopup: the chat client failed with %d", code);
            inService = false;
            endWithNotice("chatting Error.");
        }
        inService = false;
        // The overlay left inside the call: the client goes now that the call is over.
        if (gone) {
            releaseClient();
            return;
        }
    }
    try {
        broadcastAnnouncement();
    } catch (int code) {
        engine::log("!!!! ChattingPopup: the chat client failed with %d", code);
        endWithNotice("chatting Error.");
        return;
    }
    reactToChatBan();
}

// Sends the front announcement to either the two test channels or the world channel and the
// sixteen locals, one queue entry a tick. While the client isn't ready the queue is left as it is.
void ChattingPopup::broadcastAnnouncement() {
    std::deque<GameManager::sChattingInfo>& queue = GameManager::getInstance()->chatAnnouncements;
    if (queue.empty() || !client || client->getPublicChannels().isEmpty() || clientState != 7) return;
    const GameManager::sChattingInfo& front = queue.front();
    const Object message(JString(ChatMessage::announcement(ChatMessage::Colour{front.r, front.g, front.b}, front.text)));
    if (GameManager::getInstance()->testServerList) {
        client->opPublishMessage(JString("localCh_Test"), message);
        client->opPublishMessage(JString("worldCh_Test"), message);
    } else {
        client->opPublishMessage(JString(worldChannel()), message);
        for (const char* local : kAnnouncementLocals) client->opPublishMessage(JString(local), message);
    }
    // Popped only after the last publish: front refers into the queue, and an entry whose publish
    // throws stays queued.
    queue.pop_front();
}

// Clears the request fields first, so that the code is not acted on again, then closes the overlay
// with a notice.
void ChattingPopup::reactToChatBan() {
    if (savedata.getwhatserverloading() != kChatBanCode) return;
    savedata.setreloadonoff(0);
    savedata.setwhatserverloading(0);
    savedata.setnowloadingcnt(0);
    savedata.setfullloadingcnt(0);
    // The parent is fetched before removeFromParent, as the overlay has none afterwards.
    showChatNotice(getParent(), "채팅사용이 금지되었습니다.");
    removeFromParent();
}

void ChattingPopup::endWithNotice(const char* text) {
    showChatNotice(getParent(), text);
    removeFromParent();
}

// Senders and messages are parallel lists for one channel, read by the same index. A thrown int or
// out_of_range ends the overlay with a notice.
void ChattingPopup::onGetMessages(const JString& channelName, const JVector<JString>& senders,
                                  const JVector<Object>& messages) {
    if (gone) return;
    try {
        GameManager* manager = GameManager::getInstance();
        const std::string channel = channelName.UTF8Representation().str();
        const std::string staff = ChatSettings::staffChatUserId();
        // The client is serviced before the window is built, so lines can arrive early and the
        // tabs are made ready here.
        ensureTabs();
        for (std::size_t i = 0; i < senders.getSize(); ++i) {
            const ChatMessage::Reading reading = ChatMessage::read(messages[i].toString());
            // Later rules override earlier ones: white, then the player's own line, then the
            // announcement's colour, then the staff colour.
            engine::Color3B colour = engine::Color3B::WHITE;
            if (reading.hasIndex && reading.index == manager->currentUserIndex) colour = kOwnLine;
            if (reading.announcement) colour = engine::Color3B(reading.colour.r, reading.colour.g, reading.colour.b);
            std::string sender = senders[i].UTF8Representation().str();
            // Compared while the id is still whole, before bounded() is applied to it.
            if (sender == staff) {
                sender = kStaffSender;
                colour = kStaffLine;
            }
            sender = ServerReply::bounded(std::move(sender), "chat sender", ChatMessage::kKeptSender);
            const std::string text = ServerReply::bounded(reading.text, "chat text", ChatMessage::kKeptText);
            if (manager->language == 8 && channel == noticeChannel() && isChatAdmin) {
                ensureWindow();
                noticeLabel->setString("[" + sender + "] : " + text);
                noticeLabel->setColor(colour);
            }
            addMessage(channel, reading.announcement ? std::string() : sender, text, colour);
        }
    } catch (int code) {
        engine::log("!!!! ChattingPopup: a received message failed with %d", code);
        endWithNotice("chatting Error.");
    } catch (const std::out_of_range& error) {
        engine::log("!!!! ChattingPopup: a received message was out of range: %s", error.what());
        endWithNotice("chatting out_of_range Error.");
    }
}
