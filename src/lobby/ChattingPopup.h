#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "chat/Client.h"
#include "chat/JString.h"
#include "chat/Listener.h"
#include "chat/Logger.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Color.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/extension/TableView.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"
#include "lobby/ChatChannels.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The chat over a lobby scene (tag 55555, z-order 10000): a folded one-line bar with the newest
// line of the shown tab, or an 800 x 438 window with one tab per channel, the ON/OFF switch and
// the input row. It is the chat client's listener, owns the client the lobby hands it and
// services it from its own tick; every callback of the client runs inside that call.
//
// The definitions are split by topic: ChattingPopup (building, tabs, folding, the line lists
// and the overlay's lifetime), ChattingPopupConnection (the user id, the switch, connecting,
// subscribing and reconnecting, the error callbacks) and ChattingPopupMessages (sending, the
// word check, the tick with its announcements and chat-ban reaction, receiving).
class ChattingPopup final : public engine::Layer,
                            public engine::ui::EditBoxDelegate,
                            public ExitGames::Chat::Listener,
                            public engine::extension::TableViewDataSource,
                            public engine::extension::TableViewDelegate {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kTag = 55555;
    static constexpr int kZOrder = 10000;
    static constexpr int kTabs = ChatChannels::kKinds;
    // Reconnects after repeated losses wait this long at first, doubling up to the cap.
    static constexpr int kFirstReconnectWait = 59;
    static constexpr int kLongestReconnectWait = 60 * 59;

    // One kept line of a tab.
    struct sPhotonChatIfno {
        int height = 0;
        std::string sender;
        std::string text;
        engine::Label* label = nullptr;
    };

    static ChattingPopup* create();
    // What a lobby scene does when it may show the chat, in two parts of its making (each half
    // is cold code as long as a whole frame's work): placeOn puts the overlay on the scene (tag
    // 55555, z 10000) and answers it, or null when it could not be built; connectOn then hands
    // the scene's overlay its chat client (the deployment's application id and version,
    // protocol 0, the overlay as listener and as the chat layer's base listener, debug output
    // level 2) with setClient, unless it has one or there is none. A failing hand-over ends in
    // its notice, without the overlay.
    static ChattingPopup* placeOn(engine::Node* lobbyScene);
    static void connectOn(engine::Node* lobbyScene);
    // Makes the next lobby scene's overlay ahead, its nodes only, a part a call: the folded bar,
    // then the hidden window in the steps it is always made in. placeOn takes it (made whole or
    // not) while the server, language, guild and texts it was made for still hold, and makes its
    // own otherwise. A quiet town and the title call it once the town's picture is made. False
    // when one that fits is made whole already, or the town opens no chat.
    static bool makeAheadPart();
    static constexpr int kAheadParts = 7;
    static int aheadParts();
    // What a new process starts with: nothing made ahead.
    static void dropAhead();
    // The folded overlay makes its hidden window on the frames after this many of its own (2
    // unless set), so that a scene that makes its own parts first keeps them apart.
    void setWindowWait(int frames) { windowWaitFrames = frames; }
    // The lobby scenes' minute check: once chat has been blocked for the account, the overlay
    // (tag 55555) leaves the scene and a notice says so.
    static void closeWhenBlocked(engine::Node* lobbyScene);

    ChattingPopup();
    ~ChattingPopup() override;
    ChattingPopup(const ChattingPopup&) = delete;
    ChattingPopup& operator=(const ChattingPopup&) = delete;

    const char* getTypeName() const override { return "ChattingPopup"; }

    bool init() override;
    void cleanup() override;

    // ----- view and tabs (ChattingPopup)
    void createChBtn(int p, const std::string& name);
    void btnClickColor();
    void changeDraw();
    void onClickUpDownBtn(engine::Ref* sender, TouchEventType event);
    void onClickOutBtn(engine::Ref* sender, TouchEventType event);
    void onClickChannelBtn(engine::Ref* sender, TouchEventType event);
    void addMessage(std::string channel, std::string sender, std::string text, engine::Color3B colour);
    void cleanupData();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The tab lists are scroll containers around their layers: no cells.
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void scrollViewDidZoom(engine::extension::ScrollView* view) override;
    engine::Size tableCellSizeForIndex(engine::extension::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::extension::TableView* table) override;
    engine::extension::TableViewCell* tableCellAtIndex(engine::extension::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::extension::TableView* table) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void tableCellHighlight(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // ----- connection (ChattingPopupConnection)
    // Takes the client (the overlay owns it from now on), builds the user id, sets the online
    // status and the time-out, decides the administrator and applies the tab and the switch.
    void setClient(std::unique_ptr<ExitGames::Chat::Client> chatClient);
    void setNickname(std::string nickname);
    void chattingState();
    // The chat user id of a server number, nickname and rank.
    static std::string chatUserIdFor(int server, const std::string& nickname, double rank);

    void debugReturn(int debugLevel, const ExitGames::Common::JString& string) override;
    void onStateChange(int state) override;
    void connectionErrorReturn(int errorCode) override;
    void clientErrorReturn(int errorCode) override;
    void warningReturn(int warningCode) override;
    void serverErrorReturn(int errorCode) override;
    void connectReturn(int errorCode, const ExitGames::Common::JString& errorString) override;
    void disconnectReturn() override;
    void subscribeReturn(const ExitGames::Common::JVector<ExitGames::Common::JString>& channels,
                         const ExitGames::Common::JVector<bool>& results) override;
    void unsubscribeReturn(const ExitGames::Common::JVector<ExitGames::Common::JString>& channels) override;
    void onStatusUpdate(const ExitGames::Common::JString& user, int status, bool gotMessage,
                        const ExitGames::Common::Object& message) override;
    void onGetMessages(const ExitGames::Common::JString& channelName,
                       const ExitGames::Common::JVector<ExitGames::Common::JString>& senders,
                       const ExitGames::Common::JVector<ExitGames::Common::Object>& messages) override;
    void onPrivateMessage(const ExitGames::Common::JString& sender, const ExitGames::Common::Object& message,
                          const ExitGames::Common::JString& channelName) override;

    // ----- messages (ChattingPopupMessages)
    void onClickInputBtn(engine::Ref* sender, TouchEventType event);
    // Starts the chat-ban request when the text holds a forbidden word; answers whether it did.
    bool filterCheck(const std::string* text);
    void scheduleFunction(float dt);

    // The edit box reports nothing the chat needs: a line is sent with the send button only.
    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // ----- what tests and tools read
    int getChannelCount() const { return channelCount; }
    int getCurrentTab() const { return currentTab; }
    const std::string& getCurrentChannel() const { return currentChannel; }
    const std::string& getChannelName(int kind) const { return channels.name(kind); }
    bool isUnfolded() const { return unfolded; }
    bool isAdministrator() const { return isChatAdmin; }
    std::string getChatUserId() const { return chatUserId.UTF8Representation().str(); }
    int getClientState() const { return clientState; }
    bool hasClient() const { return client != nullptr; }
    const std::vector<sPhotonChatIfno>& getLines(int tab) const { return lineLists[tab - 1]; }
    int getLineSerial(int tab) const { return lineSerial[tab - 1]; }
    // The window's parts (tabs, lists, input row, switches, notice) are made on the frames after
    // the overlay opens, or at once when something needs them first.
    engine::Layer* getTabLayer(int tab) { return ensureWindow(), tabLayers[tab - 1]; }
    engine::extension::TableView* getTabList(int tab) { return ensureWindow(), tabLists[tab - 1]; }
    engine::Label* getPreviewLabel(int tab) const { return previewLabels[tab - 1]; }
    engine::ui::Button* getTabButton(int tab) { return ensureWindow(), tabButtons[tab - 1]; }
    engine::ui::EditBox* getInputBox() { return ensureWindow(), inputBox; }
    engine::ui::Button* getSendButton() { return ensureWindow(), sendButton; }
    engine::ui::Button* getUpButton() { return ensureWindow(), upButton; }
    engine::ui::Button* getDownButton() const { return downButton; }
    engine::ui::Button* getOnButton() { return ensureWindow(), onButton; }
    engine::ui::Button* getOffButton() { return ensureWindow(), offButton; }
    engine::Scale9Sprite* getChatWindow() { return ensureWindow(), chatWindow; }
    engine::Scale9Sprite* getFoldedBar() const { return foldedBar; }
    engine::Label* getNoticeLabel() { return ensureWindow(), noticeLabel; }
    engine::Sprite* getChannelIcon() { return ensureWindow(), channelIcon; }
    bool isWindowBuilt() const { return windowBuilt; }
    // Frames until a delayed reconnect (0: none waiting).
    int getReconnectWait() const { return reconnectWait; }

private:
    // What the overlay's nodes are made for: the channel set's inputs and the language's texts.
    struct MadeFor {
        int server = 0;
        int language = 0;
        int guild = 0;
        bool testServer = false;
        std::string placeholder;
        std::string font;
        std::string sendLabel;
        bool operator==(const MadeFor&) const = default;
    };
    static MadeFor madeForNow();

    // ----- building (ChattingPopup)
    // The nodes of the folded overlay and the state they show; the filter is read with them
    // unless the overlay is made ahead, whose filter is read when it is taken.
    void makeParts(bool readingFilter);
    // The overlay's touches and tick, from its opening on.
    void start();
    void readFilter();
    void buildWindowRows();
    // The window's buttons, in kButtonParts parts: the on/off switch, the send button with the
    // channel icon, the fold button with the notice strip.
    static constexpr int kButtonParts = 3;
    void buildWindowButtons(int part);
    // Makes the hidden window's parts once and shows on them the state the overlay is in.
    void ensureWindow();
    // Makes the tabs' buttons and lists (the window's first steps) when they are not made yet.
    void ensureTabs();
    void buildWindowStep();
    void showSwitchState();
    void buildFoldedBar();
    void makeTabList(int p);
    engine::ui::Button* overlayButton(const std::string& picture,
                                      void (ChattingPopup::*handler)(engine::Ref*, TouchEventType));
    engine::Label* outlinedLabel(const std::string& text, float size);
    bool inputLocked() const;
    void showCurrentList();

    // ----- connection (ChattingPopupConnection)
    void connectClient();
    void lostConnection(int cause);
    void releaseClient();

    // ----- messages (ChattingPopupMessages)
    void broadcastAnnouncement();
    void reactToChatBan();
    // The notice of a chat failure on the lobby scene, and the overlay's end.
    void endWithNotice(const char* text);

    SaveData savedata;
    Sound sound;
    MadeFor madeFor;

    std::vector<sPhotonChatIfno> lineLists[kTabs];
    int lineSerial[kTabs] = {};
    engine::Layer* tabLayers[kTabs] = {};
    engine::extension::TableView* tabLists[kTabs] = {};
    int channelCount = 0;
    std::string currentChannel;
    int currentTab = 1;
    int maxLines = 60;
    int lastLineCount = 0;
    int lastLineHeight = 0;
    int listHeight = 340;
    int windowHeight = 0;
    // The chat's forbidden words ("text" / "chattingTextFilter" of filter.json), shared by the
    // overlays made from the same file text; null when the file has none.
    std::shared_ptr<const Json::Value> chatFilterWords;
    bool unfolded = false;
    bool chatOff = false;
    bool isChatAdmin = false;
    std::string inputPlaceholder;
    engine::ui::Button* touchGuard = nullptr;
    engine::Scale9Sprite* chatWindow = nullptr;
    engine::Scale9Sprite* foldedBar = nullptr;
    engine::Scale9Sprite* inputRow = nullptr;
    engine::ui::EditBox* inputBox = nullptr;
    engine::ui::Button* sendButton = nullptr;
    engine::ui::Button* upButton = nullptr;
    engine::ui::Button* downButton = nullptr;
    engine::ui::Button* onButton = nullptr;
    engine::ui::Button* offButton = nullptr;
    engine::Sprite* channelIcon = nullptr;
    engine::Scale9Sprite* noticeStrip = nullptr;
    engine::Label* noticeLabel = nullptr;
    engine::Label* previewLabels[kTabs] = {};
    engine::ui::Button* tabButtons[kTabs] = {};
    engine::Sprite* tabIcons[kTabs] = {};
    engine::Label* lastLineLabel = nullptr;

    std::unique_ptr<ExitGames::Chat::Client> client;
    int serverNumber = 0;
    ExitGames::Common::JString chatUserId;
    int clientState = 0;
    ExitGames::Common::Logger logger;

    // The channel set that init chose and its four names (empty: no such channel); received
    // lines are filed by its rules.
    ChatChannels channels;
    const std::string& noticeChannel() const { return channels.name(1); }
    const std::string& worldChannel() const { return channels.name(2); }
    // The channel kind of each tab, for its icon.
    int tabKinds[kTabs] = {};
    // A connect asked for while the client was still connected or on its way: it goes out once
    // the client reports the end of that connection.
    bool connectAfterDisconnect = false;
    // Losses (server closed, timed out) since a connection last subscribed its channels, and the
    // frames until the delayed reconnect after the second and later of them.
    int lossesInARow = 0;
    int reconnectWait = 0;
    // Inside the client's service call: the client may not go before the call returns.
    bool inService = false;
    // The overlay has left its lobby scene: callbacks still in the client's batch do nothing.
    bool gone = false;
    // The folded overlay hides its window: its parts wait for the frames after the first busy ones
    // (buildWindowStep), or for the first need (ensureWindow).
    int windowWaitFrames = 2;
    int foldedFrames = 0;
    bool tabButtonsMade = false;
    bool tabsMade = false;
    bool rowsMade = false;
    int buttonPartsMade = 0;
    bool windowBuilt = false;
    // The on/off switch and the input row have a state still to show on the window.
    bool switchStatePending = false;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
