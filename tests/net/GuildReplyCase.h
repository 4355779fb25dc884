#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "net/ReturnpostApi.h"

// One guild endpoint answered once: what the state holds before, the request sent through a
// fresh client, the reply of its page, the wait values after the reply, and what the reply left.
struct GuildReplyCase {
    const char* name;
    void (*prepare)();
    void (*send)(ReturnpostApi& api);
    const char* path;
    // The body of a 200 reply, or "<500>" for a reply with that status.
    std::string reply;
    // nowloadingcnt after the reply: 1 counted, 0 a failure (then reloadonoff is 999).
    int counted;
    void (*check)();
    // Requests sent by the end: more than 1 where the completion sends a follow-up.
    std::size_t sent = 1;
};

inline GameManager& gm() { return *GameManager::getInstance(); }
inline SaveData save() { return SaveData(); }
inline void nothing() {}

// The guild values of GameManager as a fresh process has them (CTest runs each case in a process
// of its own; this keeps a whole-program run honest too).
inline void resetGuildState() {
    GameManager& m = gm();
    m.guildSelectIndex = m.guildSecondArg = m.guildPendingAction = m.guildContext = m.guildTargetUser = 0;
    m.guildSelectServer = m.guildReplyValue = m.lobbyMode = 0;
    m.guildVsMode = 0;
    m.guildLevel = 1;
    m.selectedName.clear();
    m.selectedTexts[0].clear();
    m.selectedTexts[1].clear();
    m.guildCard = GameManager::sGuildSelectInfo{};
    m.guildAdmissions.clear();
    m.guildNotices.clear();
    for (auto& row : m.guildSearchResults) row = GameManager::sGuildListRow{};
    m.guildRanking = GameManager::sGuildRankInfo{};
    m.guildDefendRanking = GameManager::sGuildTowerRankInfo{};
}

// Table-driven over GuildReplyCase; each guild family instantiates it with its own cases.
class GuildReplies : public NetTestFixture, public ::testing::WithParamInterface<GuildReplyCase> {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        resetGuildState();
        s_log = &log;
    }
    void TearDown() override {
        s_log = nullptr;
        NetTestFixture::TearDown();
    }

public:
    // Whether a line of the running case's log holds the text (for the cases' checks).
    static bool logged(std::string_view text) { return s_log && s_log->contains(text); }

private:
    static inline engine::testkit::LogCapture* s_log = nullptr;
};

inline std::string guildFixture(const std::string& name) {
    std::string text = fixtureText("replies/guild/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

inline std::string caseName(const ::testing::TestParamInfo<GuildReplyCase>& info) { return info.param.name; }

// A reply of `count` numbered rows, one element per key prefix (a prefix starting with "$" holds
// texts): a list longer than the table it fills. `tail` is appended after the elements.
inline std::string numberedReply(const std::vector<std::string>& prefixes, int count, const std::string& tail = "") {
    std::string body = "[";
    for (std::size_t e = 0; e < prefixes.size(); ++e) {
        const bool text = prefixes[e][0] == '$';
        const std::string prefix = text ? prefixes[e].substr(1) : prefixes[e];
        body += e ? ",{" : "{";
        for (int k = 0; k < count; ++k) {
            body += k ? "," : "";
            body += "\"" + prefix + std::to_string(k) + "\":";
            body += text ? "\"row" + std::to_string(k) + "\"" : std::to_string(k + 1);
        }
        body += "}";
    }
    return body + tail + "]";
}
