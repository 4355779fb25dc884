// The chat overlay's messages: what the player's lines become on the channels and on the
// devices, the word check and its chat ban, the queued announcements and the received forms.
#include "ChatTestFixture.h"
#include "engine/resources/BackgroundLoader.h"
#include "lobby/ChatFilter.h"
#include "shop/PackGearPopup.h"

namespace {

using ExitGames::Common::JString;

const engine::Color3B kOwn(222, 255, 55);
const engine::Color3B kStaff(252, 33, 33);
const engine::Color3B kWhite(255, 255, 255);

class ChatMessages : public ChatTestFixture {
public:
    std::vector<std::string> history(const std::string& channel) const {
        std::vector<std::string> out;
        for (const auto& m : hub.getHistory(JString(channel))) out.push_back(m.message.getString().UTF8Representation().str());
        return out;
    }
    void queueAnnouncement(const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
        GameManager::sChattingInfo info;
        info.text = text;
        info.r = r;
        info.g = g;
        info.b = b;
        GameManager::getInstance()->chatAnnouncements.push_back(info);
    }
};

TEST_F(ChatMessages, ALineReachesEveryDeviceOnTheChannelColouredBySender) {
    ChatPeer mira(hub, "13_Mira");
    mira.join({"worldCh_EN"});
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    unfold();

    send("hello all");
    EXPECT_EQ(overlay->getInputBox()->getText(), "");
    EXPECT_TRUE(lineTexts(1).empty()) << "shown when the channel gives it back";
    h().step();
    ASSERT_EQ(lineTexts(1), (std::vector<std::string>{"[13_Hero] : \"hello all\""}));
    EXPECT_EQ(colourOf(overlay->getLines(1).back().label), kOwn);
    EXPECT_EQ(colourOf(overlay->getPreviewLabel(1)), kOwn);
    // The other device got the wire form, the player's user index first.
    EXPECT_EQ(mira.received(), (std::vector<std::string>{"message worldCh_EN 13_Hero \"7#\"hello all\""}));

    mira.say("worldCh_EN", "9#\"hi Hero");
    h().step();
    EXPECT_EQ(lineTexts(1).back(), "[13_Mira] : \"hi Hero\"") << "in the quotes it travels in";
    EXPECT_EQ(colourOf(overlay->getLines(1).back().label), kWhite);
}

TEST_F(ChatMessages, WhatTheSendButtonDoesWithTheTypedLine) {
    struct Case {
        const char* name;
        const char* typed;
        int language;
        bool subscribed;
        int tab;  // the tab the line is sent from
        std::vector<std::string> published;  // on that tab's channel
        bool chatBan;
        const char* left;  // what the input box holds afterwards
    };
    const Case cases[] = {
        {"nothing typed", "", 0, true, 1, {}, false, ""},
        {"a euro sign", "a\u20ACb", 0, true, 1, {}, false, ""},
        {"the notice channel, not the administrator", "hello", 8, true, 1, {}, false, ""},
        {"no channel joined yet", "hello", 0, false, 1, {}, false, ""},
        {"a forbidden word", "a scam here", 0, true, 1, {"7#\"a scam here"}, true, ""},
        {"a forbidden word with no channel joined", "사기", 0, false, 1, {}, true, ""},
        {"hashes and quotes", "a#\"b\" #c", 0, true, 1, {"7#\"a#\"b\" #c"}, false, ""},
        {"Korean on the world tab", "안녕", 8, true, 2, {"7#\"안녕"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.clearHistory();
        ChattingPopup* overlay = openChat(c.language, c.subscribed ? 2 : 0);
        ASSERT_NE(overlay, nullptr);
        unfold();
        if (c.tab != 1) tap(overlay->getTabButton(c.tab));
        const std::string channel = overlay->getCurrentChannel();
        h().clearLog();
        // The box may be locked (the notice tab): the text is set as a typing player would leave it.
        send(c.typed);
        // A locked send button takes no touch; the refusal holds even if it were pressed.
        if (!overlay->getSendButton()->isEnabled()) {
            overlay->onClickInputBtn(overlay->getSendButton(), ChattingPopup::TouchEventType::ENDED);
        }
        EXPECT_EQ(history(channel), c.published);
        EXPECT_EQ(overlay->getInputBox()->getText(), c.left);
        EXPECT_EQ(save.getwhatserverloading(), c.chatBan ? 106 : 0);
        EXPECT_EQ(http->requestsTo(page("chatting_block")).size(), c.chatBan ? 1u : 0u);
        if (!c.published.empty() && !c.chatBan) {
            h().step();
            EXPECT_EQ(lineTexts(c.tab).back(), "[13_Hero] : \"" + std::string(c.typed) + "\"") << "shown whole";
        }
        if (c.chatBan) {
            // The next frame ends the chat: the wait is cleared, the notice is on the town and
            // the overlay and its connection are gone.
            h().step();
            EXPECT_EQ(save.getwhatserverloading(), 0);
            EXPECT_EQ(save.getfullloadingcnt(), 0);
            EXPECT_EQ(save.getnowloadingcnt(), 0);
            EXPECT_EQ(save.getreloadonoff(), 0);
            EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"채팅사용이 금지되었습니다."}));
            EXPECT_EQ(chat(), nullptr);
            EXPECT_EQ(hub.getConnectionCount(), 0u);
        }
        http->clearRequests();
        ServerWait::clear();
    }
}

// The chat ended on a forbidden word before its ban request was answered; the player then asks
// the town for its packs. The ban's late answer is stored, but it is no answer of the packs: their
// shop opens with its own answer, and their request goes out once.
TEST_F(ChatMessages, TheBansLateAnswerCountsIntoNoOtherRequestsWait) {
    ASSERT_NE(openChat(0), nullptr);
    unfold();
    GameManager::getInstance()->chattingBlock = 0;
    answer("chatting_block", Reply::ok(R"([{"chatting_block":1}])").after(20), 1);
    answer("packagecheck", Reply::ok(R"([{"return":1}])").after(90), 1);
    send("a scam here");
    ASSERT_EQ(save.getwhatserverloading(), 106);
    h().step();
    ASSERT_EQ(chat(), nullptr) << "the chat ended";
    std::vector<CheckPopup*> notices = h().findAllOf<CheckPopup>(town);
    ASSERT_EQ(notices.size(), 1u);
    tap(notices[0]->getConfirmButton());
    h().step();
    ASSERT_TRUE(h().stepUntil([this] { return town->isBuilt(); }, kTownBuildFrames));
    engine::Node* packs = h().findByName("starPackage", town);
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(save.getwhatserverloading(), 0);
    tap(packs);
    ASSERT_EQ(save.getwhatserverloading(), 140);
    h().step(40);
    EXPECT_EQ(GameManager::getInstance()->chattingBlock, 1) << "the ban's answer is in";
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_EQ(h().find<PackGearPopup>(), nullptr) << "the packs' shop waits for its own answer";
    ASSERT_TRUE(h().stepUntil([this] { return h().find<PackGearPopup>() != nullptr; }, 120));
    EXPECT_EQ(sent("packagecheck"), 1u);
    EXPECT_EQ(sent("chatting_block"), 1u);
}

TEST_F(ChatMessages, AnEmptyWordOfTheListIsSkipped) {
    useWordList(R"({"text": {"chattingTextFilter": ["", "scam"]}})");
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(h().logContains("an empty or non-text chat word is skipped"));
    unfold();
    send("fine words");
    EXPECT_EQ(history("worldCh_EN"), (std::vector<std::string>{"7#\"fine words"}));
    EXPECT_EQ(save.getwhatserverloading(), 0);
    send("a scam");
    EXPECT_EQ(save.getwhatserverloading(), 106);
}

TEST_F(ChatMessages, WithoutAWordListNoLineIsReported) {
    // An empty file, one that does not parse, a list that is no array, and no file at all.
    for (const char* list : {"", "// no list\n{", R"({"text": {"chattingTextFilter": "scam"}})", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(list ? list : "no file");
        if (list) {
            useWordList(list);
        } else {
            useSearchPaths({});
        }
        ChattingPopup* overlay = openChat(0);
        ASSERT_NE(overlay, nullptr);
        unfold();
        send("a scam");
        EXPECT_EQ(history("worldCh_EN").back(), "7#\"a scam");
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

// Every overlay checks lines against the list the file holds when it opens: the same list for
// the next overlay, another one once the file changed. A list read ahead (at boot) is the one
// checked only while the file still holds it.
TEST_F(ChatMessages, EachOverlayChecksAgainstTheWordListOfItsOpening) {
    struct Opening {
        const char* ahead;  // the file's text when it is read ahead; null: not read ahead
        const char* list;
        const char* refused;  // null: the file does not parse, nothing is refused
        const char* sent;
    };
    const char* const scam = R"({"text": {"chattingTextFilter": ["scam"]}})";
    const char* const spam = R"({"text": {"chattingTextFilter": ["spam"]}})";
    for (const Opening& o : {Opening{nullptr, scam, "a scam", "a spam"}, Opening{nullptr, scam, "a scam", "a spam"},
                             Opening{nullptr, spam, "a spam", "a scam"}, Opening{scam, scam, "a scam", "a spam"},
                             Opening{scam, spam, "a spam", "a scam"}, Opening{spam, "// broken\n{", nullptr, "a spam"}}) {
        SCOPED_TRACE(std::string(o.ahead ? o.ahead : "not ahead") + " then " + o.list);
        if (o.ahead) {
            useWordList(o.ahead);
            ChatFilter::readAhead();
            engine::BackgroundLoader::getInstance().finishAll();
        }
        useWordList(o.list);
        ChattingPopup* overlay = openChat(0);
        ASSERT_NE(overlay, nullptr);
        unfold();
        send(o.sent);
        EXPECT_EQ(history("worldCh_EN").back(), std::string("7#\"") + o.sent);
        EXPECT_EQ(save.getwhatserverloading(), 0);
        if (!o.refused) {
            EXPECT_TRUE(h().logContains("filter.json cannot be read"));
            continue;
        }
        send(o.refused);
        EXPECT_EQ(save.getwhatserverloading(), 106);
        save.setwhatserverloading(0);
    }
}

TEST_F(ChatMessages, QueuedAnnouncementsLeaveOnePerFrameOnceConnected) {
    save.setchattingInOut(true);
    queueAnnouncement("first", 242, 150, 97);
    queueAnnouncement("second", 243, 97, 220);
    queueAnnouncement("third", 47, 231, 39);
    ChattingPopup* overlay = openChat(0, 5);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(GameManager::getInstance()->chatAnnouncements.size(), 3u) << "none while disconnected";
    EXPECT_TRUE(history("worldCh_EN").empty());

    unfold();
    tap(overlay->getOffButton());
    // Connected in the next frame; from the frame that hears the channels joined, one per frame.
    h().step();
    EXPECT_EQ(GameManager::getInstance()->chatAnnouncements.size(), 3u);
    const char* const locals[] = {"localCh_KR1",  "localCh_KR2",  "localCh_KR3",  "localCh_KR4",
                                  "localCh_KR5",  "localCh_KR6",  "localCh_KR7",  "localCh_KR8",
                                  "localCh_KR9",  "localCh_KR10", "localCh_KR11", "localCh_KR12",
                                  "localCh_KR13", "localCh_KR14", "localCh_KR17", "localCh_KR20"};
    const std::vector<std::string> sent = {"242\u20AC150\u20AC097\u20AC\"first", "243\u20AC097\u20AC220\u20AC\"second",
                                           "047\u20AC231\u20AC039\u20AC\"third"};
    for (std::size_t n = 1; n <= 3; ++n) {
        h().step();
        EXPECT_EQ(GameManager::getInstance()->chatAnnouncements.size(), 3u - n);
        const std::vector<std::string> expected(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(history("worldCh_EN"), expected);
        for (const char* local : locals) EXPECT_EQ(history(local), expected) << local;
    }
    std::size_t publications = 0;
    for (const char* local : locals) publications += publishedTo(local);
    EXPECT_EQ(publications + publishedTo("worldCh_EN"), 3u * 17u);
    // The world channel gives them back: the colours they carry, without sender, in their quotes.
    h().step();
    EXPECT_EQ(lineTexts(1), (std::vector<std::string>{"\"first\"", "\"second\"", "\"third\""}));
    EXPECT_EQ(colourOf(overlay->getLines(1)[0].label), engine::Color3B(242, 150, 97));
    EXPECT_EQ(colourOf(overlay->getLines(1)[2].label), engine::Color3B(47, 231, 39));
}

TEST_F(ChatMessages, TheTestSwitchSendsAnnouncementsToTheTwoTestChannels) {
    GameManager::getInstance()->testServerList = 1;
    queueAnnouncement("Win", 1, 2, 3);
    ChattingPopup* overlay = openChat(0, 3);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(history("localCh_Test"), (std::vector<std::string>{"001\u20AC002\u20AC003\u20AC\"Win"}));
    EXPECT_EQ(history("worldCh_Test"), (std::vector<std::string>{"001\u20AC002\u20AC003\u20AC\"Win"}));
    EXPECT_TRUE(history("worldCh_EN").empty());
}

TEST_F(ChatMessages, ReceivedFormsAreShownByTheirKind) {
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kStaffUserId), "1_Staff");
    struct Case {
        const char* name;
        const char* sender;
        const char* message;
        const char* shown;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {"a chat line", "13_Mira", "9#\"hi", "[13_Mira] : \"hi\"", kWhite},
        {"the player's own index", "13_Other", "7#\"mine", "[13_Other] : \"mine\"", kOwn},
        {"an announcement", "13_Mira", "242\u20AC150\u20AC097\u20AC\"Win", "\"Win\"", engine::Color3B(242, 150, 97)},
        {"colours past a byte", "13_Mira", "300\u20AC256\u20AC-01\u20AC\"odd", "\"odd\"", engine::Color3B(44, 0, 255)},
        {"the staff account", "1_Staff", "9#\"maintenance soon", "[공지] : \"maintenance soon\"", kStaff},
        {"the staff account's announcement", "1_Staff", "001\u20AC002\u20AC003\u20AC\"news", "\"news\"", kStaff},
        {"no separator", "13_Mira", "plain", "[13_Mira] : ", kWhite},
        {"a first euro sign far on", "13_Mira", "9#\"a\u20ACb", "", engine::Color3B(9, 0, 0)},
        {"a number", "13_Mira", "", "[13_Mira] : ", kWhite},
    };
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.message).empty()) {
            hub.publishAs(JString(c.sender), JString("worldCh_EN"), ExitGames::Common::Object(42));
        } else {
            publishAs(c.sender, "worldCh_EN", c.message);
        }
        h().step();
        ASSERT_FALSE(lineTexts(1).empty());
        EXPECT_EQ(lineTexts(1).back(), c.shown);
        EXPECT_EQ(colourOf(overlay->getLines(1).back().label), c.colour);
    }
}

TEST_F(ChatMessages, LongTextsFromTheChannelAreCut) {
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    publishAs(std::string(300, 's'), "worldCh_EN", "9#\"" + std::string(1000, 'x'));
    // 400 Hangul syllables of three bytes each: cut at a whole character.
    std::string hangul;
    for (int n = 0; n < 400; ++n) hangul += "가";
    publishAs("13_Mira", "worldCh_EN", "9#\"" + hangul);
    h().step();
    ASSERT_EQ(overlay->getLines(1).size(), 2u);
    EXPECT_EQ(overlay->getLines(1).front().sender, std::string(192, 's'));
    // The quote before the text counts: 719 letters after it; 239 syllables fit after it.
    EXPECT_EQ(overlay->getLines(1).front().text, "\"" + std::string(719, 'x'));
    EXPECT_EQ(overlay->getLines(1).back().text, "\"" + hangul.substr(0, 717));
    EXPECT_TRUE(h().logContains("reply text \"chat text\" of 1002 bytes: kept to 720"));
}

TEST_F(ChatMessages, TheKoreanAdministratorSeesNoticeLinesOnTheStrip) {
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminServer), "13");
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kAdminUserIndex), "7");
    for (bool admin : {true, false}) {
        SCOPED_TRACE(admin);
        GameManager::getInstance()->currentUserIndex = admin ? 7 : 8;
        hub.clearHistory();
        ChattingPopup* overlay = openChat(8);
        ASSERT_NE(overlay, nullptr);
        publishAs("13_Mira", "noticeCh", "9#\"server news");
        publishAs("13_Mira", "worldCh_KR", "9#\"not news");
        h().step();
        EXPECT_EQ(overlay->getNoticeLabel()->getString(), admin ? "[13_Mira] : \"server news\"" : "");
        EXPECT_EQ(lineTexts(1), (std::vector<std::string>{"[13_Mira] : \"server news\""}));
        if (admin) {
            unfold();
            send("to all");
            EXPECT_EQ(history("noticeCh").back(), "7#\"to all") << "the administrator posts in the notice channel";
        }
    }
}

}  // namespace
