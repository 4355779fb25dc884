#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LobbyTestFixture.h"
#include "chat/Client.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "lobby/ChatSettings.h"
#include "lobby/ChattingPopup.h"
#include "testing/RecordingChatListener.h"
#include "testing/TemporaryDirectory.h"
#include "testing/WidgetDrivers.h"
#include "ui/CheckPopup.h"

// Another player's device on the test's chat hub: a chat client of its own that connects,
// joins channels, says lines and records what it receives.
class ChatPeer final {
public:
    ChatPeer(chat::ChatHub& hub, const std::string& userId)
        : client(listener, ExitGames::Common::JString(ChatSettings::applicationId()),
                 ExitGames::Common::JString("1.0"), std::make_unique<chat::HubTransport>(hub)) {
        client.connect(ExitGames::Chat::AuthenticationValues().setUserID(ExitGames::Common::JString(userId)));
        client.service();
    }
    void join(const std::vector<std::string>& channels) {
        ExitGames::Common::JVector<ExitGames::Common::JString> names;
        for (const std::string& c : channels) names.addElement(ExitGames::Common::JString(c));
        client.opSubscribe(names, 0);
        client.service();
    }
    void say(const std::string& channel, const std::string& message) {
        client.opPublishMessage(ExitGames::Common::JString(channel),
                                ExitGames::Common::Object(ExitGames::Common::JString(message)));
    }
    // What reached the peer ("message <channel> <sender> <quoted message>").
    std::vector<std::string> received() {
        client.service();
        return listener.with("message ");
    }

    engine::testkit::RecordingChatListener listener;
    ExitGames::Chat::Client client;
};

// A connection to the test's hub that fails as told: it throws the chat layer's integer codes,
// or the service closes each connection as soon as it is made.
class FaultyChatTransport final : public chat::Transport {
public:
    struct Faults {
        int throwOnConnect = 0;
        int throwOnService = 0;
        int closeAtOnce = 0;  // a disconnect cause
    };
    FaultyChatTransport(chat::ChatHub& hub, std::shared_ptr<Faults> faults)
        : hub(hub), inner(hub), faults(std::move(faults)) {}

    void setEventSink(EventSink sink) override { inner.setEventSink(std::move(sink)); }
    bool connect(const chat::ConnectRequest& request) override {
        if (faults->throwOnConnect) throw faults->throwOnConnect;
        const bool sent = inner.connect(request);
        if (sent && faults->closeAtOnce) hub.dropConnections(request.userId, faults->closeAtOnce);
        return sent;
    }
    void disconnect() override { inner.disconnect(); }
    bool subscribe(const std::vector<ExitGames::Common::JString>& channels, int history) override {
        return inner.subscribe(channels, history);
    }
    bool unsubscribe(const std::vector<ExitGames::Common::JString>& channels) override {
        return inner.unsubscribe(channels);
    }
    bool publish(const ExitGames::Common::JString& channel, const ExitGames::Common::Object& message) override {
        return inner.publish(channel, message);
    }
    bool sendPrivate(const ExitGames::Common::JString& user, const ExitGames::Common::Object& message) override {
        return inner.sendPrivate(user, message);
    }
    bool setOnlineStatus(int status, const ExitGames::Common::Object& message, bool skip) override {
        return inner.setOnlineStatus(status, message, skip);
    }
    void service() override {
        if (faults->throwOnService) throw faults->throwOnService;
    }

private:
    chat::ChatHub& hub;
    chat::HubTransport inner;
    std::shared_ptr<Faults> faults;
};

// The town with its chat over a hub of the test's own: a Korean or English player ("Hero", user
// index 7, server 13 unless a test says otherwise) at stage 10, the chat pictures and a word
// list of "scam" and "사기".
class ChatTestFixture : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        useSearchPaths({chatFolder()});
        engine::DeploymentSettings::getInstance().reset();
        GameManager* manager = GameManager::getInstance();
        // The request runners copy the stored user index into the game state.
        save.setrecaccessindex(7);
        manager->currentUserIndex = 7;
        manager->testServer = 0;
        manager->testServerList = 0;
        manager->chatAnnouncements.clear();
        store().setInt("savsetrealphoneservercnt", 13);
        save.setserverGuildIndex(0);
        save.setrecrankvalue(9, 0, 0.0);
        save.setchattingInOut(false);
    }

    void TearDown() override {
        LobbyTestFixture::TearDown();
        engine::DeploymentSettings::getInstance().reset();
        GameManager* manager = GameManager::getInstance();
        manager->currentUserIndex = 0;
        manager->language = 0;
        manager->testServer = 0;
        manager->testServerList = 0;
        manager->chatAnnouncements.clear();
    }

    // The town in a language (8 Korean), with its chat; `frames` more frames run after entering.
    ChattingPopup* openChat(int language = 0, int frames = 2) {
        GameManager::getInstance()->language = language;
        GameManager::getInstance()->textTable = chatTexts();
        openWindow();
        enterTown();
        h().step(frames);
        return chat();
    }
    ChattingPopup* chat() const {
        return town ? dynamic_cast<ChattingPopup*>(town->getChildByTag(ChattingPopup::kTag)) : nullptr;
    }

    // The chat's own texts over the town's table.
    static Json::Value chatTexts() {
        Json::Value table = texts();
        table["globalstr170"]["en"] = "rank %d";
        table["globalstr170"]["kr"] = "%d위";
        for (const char* key : {"globalstr1688", "globalstr1689", "globalstr463", "globalstr464"}) {
            for (const char* code : {"kr", "jp", "cn", "tw", "fr"}) table[key][code] = key;
        }
        return table;
    }

    // ---- resources
    static std::string chatFolder() { return std::string(THORNVEIL_FIXTURES) + "/chat/res"; }
    // The town's resources with these folders first (the chat's pictures and word list live in
    // chatFolder()).
    static void useSearchPaths(const std::vector<std::string>& first) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = first;
        paths.push_back("res");
        paths.push_back(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
    }
    // A word list of this text instead of the fixture's.
    void useWordList(const std::string& text) {
        std::ofstream(words.file("filter.json")) << text;
        useSearchPaths({words.path(), chatFolder()});
    }

    // ---- the player's side
    void unfold() { tap(chat()->getDownButton()); }
    // Types into the input box and presses send.
    void send(const std::string& text) {
        chat()->getInputBox()->setText(text);
        tap(chat()->getSendButton());
    }

    // ---- what the player sees
    // The texts of a tab's kept lines, oldest first.
    std::vector<std::string> lineTexts(int tab) const {
        std::vector<std::string> out;
        for (const auto& line : chat()->getLines(tab)) out.push_back(line.label->getString());
        return out;
    }
    static engine::Color3B colourOf(const engine::Node* node) { return node->getColor(); }
    // The chat's notices on the town.
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> out;
        for (CheckPopup* notice : h().findAllOf<CheckPopup>(town)) out.push_back(notice->getBodyLabel()->getString());
        return out;
    }

    // ---- the chat service's side
    std::size_t publishedTo(const std::string& channel) const {
        return hub.getHistory(ExitGames::Common::JString(channel)).size();
    }
    std::vector<std::string> connectIds() const {
        std::vector<std::string> out;
        for (const auto& request : hub.getConnectRequests()) out.push_back(request.userId.UTF8Representation().str());
        return out;
    }
    void publishAs(const std::string& sender, const std::string& channel, const std::string& message) {
        hub.publishAs(ExitGames::Common::JString(sender), ExitGames::Common::JString(channel),
                      ExitGames::Common::Object(ExitGames::Common::JString(message)));
    }

    // Clients made from now on connect through a FaultyChatTransport driven by `faults`.
    void useFaultyTransport() {
        chat::Transport::setDefaultFactory([this] { return std::make_unique<FaultyChatTransport>(hub, faults); });
    }

    engine::testkit::TemporaryDirectory words;
    std::shared_ptr<FaultyChatTransport::Faults> faults = std::make_shared<FaultyChatTransport::Faults>();
};
