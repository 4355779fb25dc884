#pragma once

#include <string>
#include <vector>

#include "engine/config/DeploymentSettings.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Texture2D.h"
#include "lobby/LobbyTestFixture.h"
#include "net/ServerLoadingPopup.h"
#include "net/ZelOrvelRest.h"
#include "shop/PostPopup.h"
#include "support/EffectsPlayed.h"
#include "support/PlatformReset.h"
#include "support/PlatformWire.h"
#include "ui/LabelTTFScroll.h"

// The mailbox as a player meets it: the town's world (settings store, texts that read as their
// keys with the row formats below, the scripted game server, 1/59 s frames), the mailbox's
// picture sizes, and the publisher platform answered by the scripted transport with envelopes
// sealed under a test key. The server's table is written as the mailbox read leaves it; the
// server clock stands at 0 unless a test moves it.
class PostPopupFixture : public LobbyTestFixture {
public:
    static constexpr const char* kPlatformKey = "mail test key 40";
    static constexpr const char* kPlatform = "https://platform.test/mail";
    using SentCall = platform_wire::SentCall;
    // The plain success of every page, its first element naming the 500 diamonds of SetUp.
    static constexpr const char* kClaimedKeepingTheDiamonds =
        R"([{"return":1,"result_dia":500},{"return":1},{"return":1,"count":0}])";

    struct Post {
        int kind;
        int value;
        int expiry;  // server seconds
        int index;   // what a claim sends
    };

    void SetUp() override {
        LobbyTestFixture::SetUp();
        // A claim of a server post is answered with the diamonds the player holds: its tickets,
        // if any, are the reward popup's to add.
        http->setUnmatchedReply(Reply::ok(kClaimedKeepingTheDiamonds));
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/mail/res", "res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.purgeCachedEntries();
        engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
        settings.set("ORVEL_CRYPTO_KEY", kPlatformKey);
        settings.set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), kPlatform);
        resetPlatformClient();
        GameManager* manager = GameManager::getInstance();
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr820", "rows %d"},     {"globalstr821", "rank %s"},      {"globalstr823", "place %s"},
            {"globalstr825", "%dd %dh"},     {"globalstr826", "%dh %dm"},      {"globalstr1987", "box %s"},
            {"globalstr2012", "fire %d"},    {"globalstr2013", "water %d"},    {"globalstr2014", "wind %d"},
            {"globalstr2015", "earth %d"},   {"globalstr2016", "light %d"},
        };
        for (const auto& [key, text] : formats) manager->textTable[key]["en"] = text;
        // Gear names read as their keys, and the keys of the guild-point posts.
        for (int n = 1; n <= 175; ++n) manager->textTable["itemname" + std::to_string(n)]["en"] = "itemname" + std::to_string(n);
        for (const char* key : {"globalstr2131", "globalstr2132"}) manager->textTable[key]["en"] = key;
        manager->platformMail = GameManager::sPlatformMail();
        manager->claimedPostKind = 0;
        manager->balanceChanged = 0;
        manager->accessIndex = 40;
        save.setrealphoneservercnt(1);
        save.setservernowtime(0);
        save.setclientmovetime(0);
        save.setmydiavalue(500);
        save.setmyticketvalue(10, false);
        save.setticketstarttime(100000);
        save.setmainvaluenew(0);
        save.setrealtempvalue17(0);
        save.setbosangvalue(0);
        posts({});
    }

    void TearDown() override {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        resetPlatformClient();
        engine::DeploymentSettings::getInstance().reset();
        GameManager* manager = GameManager::getInstance();
        manager->accessIndex = -1;
        manager->platformMail = GameManager::sPlatformMail();
        manager->claimedPostKind = 0;
        manager->lobbyMode = 0;
        LobbyTestFixture::TearDown();
    }

    // ---- the game server's table, as the mailbox read leaves it
    void posts(const std::vector<Post>& table) {
        for (int e = 0; e < PostPopup::kSlots; ++e) {
            const bool row = e < static_cast<int>(table.size());
            const Post post = row ? table[static_cast<std::size_t>(e)] : Post{0, 0, 0, 0};
            save.setrecpostvalue(0, e, post.kind);
            save.setrecpostvalue(1, e, post.expiry);
            save.setrecpostvalue(2, e, post.value);
            save.setrecpostvalue(3, e, post.index);
        }
        save.setrecpostcound(static_cast<int>(table.size()));
    }
    // n posts of stamina tickets (kind 2), indexes 1 to n.
    static std::vector<Post> ticketPosts(int n) {
        std::vector<Post> out;
        for (int i = 0; i < n; ++i) out.push_back({2, 0, 3600, i + 1});
        return out;
    }
    // The mailbox read's reply of a table.
    static std::string postboxReply(const std::vector<Post>& table) {
        std::string rows[4];
        const char* const keys[4] = {"whatpost", "time", "rank", "index"};
        for (int r = 0; r < 4; ++r) {
            rows[r] = "{";
            for (std::size_t e = 0; e < table.size(); ++e) {
                const Post& p = table[e];
                const int v = r == 0 ? p.kind : r == 1 ? p.expiry : r == 2 ? p.value : p.index;
                rows[r] += std::string(e ? "," : "") + "\"" + keys[r] + std::to_string(e) + "\":" + std::to_string(v);
            }
            rows[r] += "}";
        }
        return "[" + rows[0] + "," + rows[1] + "," + rows[2] + "," + rows[3] + "]";
    }

    // ---- the platform
    std::string seal(const std::string& plain) const { return platform_wire::seal(plain, kPlatformKey); }
    // The next platform call is answered with this JSON text, sealed.
    void platformAnswers(const std::string& json, int times = 1, int delayFrames = 0) {
        http->on(engine::HttpMethod::POST, kPlatform, Reply::ok(seal(json)).after(delayFrames), times);
    }
    // A mail list of (item, message) pairs; ids "m0", "m1", ... (from "m<firstId>").
    static std::string mailList(const std::vector<std::pair<std::string, std::string>>& items, std::size_t firstId = 0) {
        std::string out = R"({"success": true, "result": [)";
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += std::string(i ? ", " : "") + R"({"mailId": "m)" + std::to_string(firstId + i) + R"(", "item": ")" +
                   items[i].first + R"(", "message": ")" + items[i].second + R"("})";
        }
        return out + "]}";
    }
    std::vector<SentCall> platformCalls() const {
        return platform_wire::openedCalls(http->requestsTo(kPlatform), kPlatformKey);
    }
    std::vector<std::string> platformFunctions() const { return platform_wire::functionsOf(platformCalls()); }

    // ---- the mailbox
    // The mailbox over an empty scene (as the town adds it), one frame run.
    PostPopup* open(float width = 1280.f) {
        if (!hasWindow() || GameManager::getInstance()->winWidth != static_cast<int>(width)) openWindow(width);
        PostPopup* popup = PostPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(popup, 99999);
        h().step();
        return popup;
    }
    PostPopup* mailbox() const { return h().find<PostPopup>(); }
    // Frames until the platform's list is in and the mailbox has rebuilt.
    void settlePlatform() { h().step(8); }
    // Frames until no request waits, and what the last reply opens over the frames after (the
    // reward) is shown.
    bool settle(int limit = 240) {
        h().step();
        const bool done = h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        return done;
    }

    // Frames until a gift's report is answered: the mailbox does not wait for it (its rows stay
    // open), and ends its wait in its next tick.
    bool settleReport(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return save.getnowloadingcnt() >= save.getfullloadingcnt() &&
                                             h().find<ServerLoadingPopup>() == nullptr; }, limit);
    }
    static float xoff() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }
    // The middle of a slot's claim button on screen (x in the claim column).
    engine::Vec2 claimPoint(int slot, float columnX = 800.f) const {
        // Slot 0 stands at the top of the list, 112 above slot 1 (an empty slot has no frame).
        const float y = static_cast<float>(PostPopup::kTopSlotY - PostPopup::kSlotStep * slot);
        const engine::Vec2 origin = mailbox()->getContainer()->convertToWorldSpace(engine::Vec2(0.f, y));
        return engine::Vec2(columnX + xoff(), origin.y + 51.f);
    }
    void tapSlot(int slot) { h().touch(claimPoint(slot)); }
    engine::Vec2 closePoint() const { return engine::Vec2(896.f + xoff(), 650.f); }

    static std::string text(const LabelTTFScroll* label) { return label ? label->getLabel()->getString() : "<none>"; }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    static std::size_t played(const std::string& file) {
        std::size_t n = 0;
        for (const std::string& effect : effectsPlayed()) n += effect == file ? 1 : 0;
        return n;
    }
    // One form field of every request sent to a page ("<none>" where a body lacks it).
    std::vector<std::string> fieldSent(const std::string& path, const std::string& name) const {
        std::vector<std::string> out;
        for (const engine::HttpExchange& exchange : http->requestsTo(page(path))) {
            std::string value = "<none>";
            const std::string& body = exchange.body;
            std::size_t start = 0;
            while (start <= body.size()) {
                std::size_t end = body.find('&', start);
                if (end == std::string::npos) end = body.size();
                const std::string pair = body.substr(start, end - start);
                if (pair.rfind(name + "=", 0) == 0) value = pair.substr(name.size() + 1);
                start = end + 1;
            }
            out.push_back(value);
        }
        return out;
    }
};
