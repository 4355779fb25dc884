#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "guild/GuildMembership.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "lobby/LobbyTestFixture.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmKind.h"

// The guild hub as a player meets it, on top of the town's fixture (settings store, texts in
// which every key reads as itself, the scripted game server, a recording activity, the chat
// hub): the hub's buildings from tests/fixtures/guild, a finished tutorial, level 30, stage 10.
//
// openHub(mode) builds a hub in that lobby mode and runs it; the helpers answer the hub's
// requests with a scripted reply and step until the hub has finished them.
//
// Building boxes in street coordinates (from the fixture's pictures and skeletons):
//   mode 0: rank hall 60..540 x 220..820 (touchable 135..465 x 395..645), guild house 550..750 x
//   170..370, tower 905..1095 x 160..350, shop 1230..1530 x 195..445, versus ranking house
//   1680..1880 x 190..390, versus house 2080..2280 x 190..390;
//   mode 3: guild house 200..400 x 100..300, versus ranking house 650..850, versus house
//   1050..1250 (both 100..300), shop 1400..1700 x 155..405;
//   mode 1: arena 152..306 x 142..296, World tower 480..620 x 10..150, temple 839..1039 x 46..246,
//   World gate and raid gate centred on (715, 481) and (1246, 341).
class GuildHubFixture : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), std::string(THORNVEIL_FIXTURES) + "/guild/res");
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
        GameManager* manager = GameManager::getInstance();
        for (int n = 2101; n <= 2110; ++n) manager->textTable["globalstr" + std::to_string(n)]["en"] = "globalstr" + std::to_string(n);
        manager->lobbyMode = 0;
        manager->guildPendingAction = 0;
        manager->guildVsMode = 0;
        manager->guildTargetUser = 0;
        manager->topGuildMark = 0;
        manager->topGuildId.clear();
        // Every guild page answers a plain success unless a test says otherwise.
        save.setserverGuildIndex(0);
        save.setserverGuildCode(0);
    }

    // A hub in the lobby mode, entered and one frame run. A request of an earlier hub of the same
    // test still holds the wait values; fresh() forgets it first.
    // The plates and captions that follow the entry under the cover are made at once, before it.
    GuildScene* openHub(int mode = 0, float width = 1280.f) { return enterHub(mode, width, true); }

    // As openHub, but the buildings' plates and captions come on the frames after the entry, as
    // in the game.
    GuildScene* enterHub(int mode = 0, float width = 1280.f, bool whole = false) {
        if (!hasWindow() || GameManager::getInstance()->winWidth != static_cast<int>(width)) openWindow(width);
        GameManager::getInstance()->lobbyMode = mode;
        hub = GuildScene::createScene();
        if (whole) hub->finishBuild();
        h().run(hub);
        return hub;
    }

    GuildScene* fresh(int mode = 0) {
        ServerWait::clear();
        http->clearRequests();
        return openHub(mode);
    }

    // The stored membership pair.
    void member(int index, int code) {
        save.setserverGuildIndex(index);
        save.setserverGuildCode(code);
    }

    // The reply of "guilduserindexcode" that reads this pair.
    static std::string membershipReply(int index, int code) {
        return "[{\"guildindex\":" + std::to_string(index) + "},{\"guildcode\":" + std::to_string(code) +
               "},{},{\"guild_level\":1,\"guild_donation_gold_total\":\"0\"},[]]";
    }

    // Steps until no request holds the wait values (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
    }

    // The game server answers nothing during the test (the replies come a million frames late):
    // complete() alone finishes requests.
    void holdReplies() {
        http->clearRules();
        Reply late = Reply::ok(R"([{"return":1}])");
        late.after(1000000);
        http->setUnmatchedReply(late);
    }

    // Finishes a request as its reply would: the code in place, answered, the verdict stored.
    void complete(int code, int answer = 1) {
        save.setwhatserverloading(code);
        save.setfullloadingcnt(1);
        save.setnowloadingcnt(1);
        save.setreloadonoff(0);
        save.setserverreturnvalue(answer);
    }

    // ---- touches on the street
    // Scrolls the street so that its left edge stands at the window's x = offset (offset <= 0).
    void scrollTo(float offset) {
        engine::ui::ScrollView* scroll = hub->getTownScroll();
        scroll->setInnerContainerPosition(engine::Vec2(offset, scroll->getInnerContainerPosition().y));
    }
    float offset() const { return hub->getTownScroll()->getInnerContainerPosition().x; }
    // The window point of a street point at the current scroll.
    engine::Vec2 window(const engine::Vec2& street) const { return engine::Vec2(street.x + offset(), street.y); }
    void press(const engine::Vec2& street, int id = 0) {
        const engine::Vec2 at = window(street);
        h().touchDown(at.x, at.y, id);
    }
    void moveTo(const engine::Vec2& street, int id = 0) {
        const engine::Vec2 at = window(street);
        h().touchMove(at.x, at.y, id);
    }
    void release(const engine::Vec2& street, int id = 0) {
        const engine::Vec2 at = window(street);
        h().touchUp(at.x, at.y, id);
    }
    void tapStreet(const engine::Vec2& street) {
        press(street);
        release(street);
    }

    // The requests sent to a page, in order.
    std::vector<std::string> pagesSent() const {
        std::vector<std::string> out;
        for (const auto& request : http->requests()) out.push_back(request.url);
        return out;
    }

    // A numbered message shown as a banner.
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    bool shows(const std::string& screen) const { return h().findByName(screen, hub) != nullptr; }
    // A screen of that class is up: on the hub, or pushed over it.
    bool opened(const std::string& screen) const {
        return !h().findAllByType(screen, hub).empty() || !h().findAllByType(screen).empty();
    }
    std::vector<GuildOKPopup*> notices() const { return h().findAllOf<GuildOKPopup>(); }

    GuildScene* hub = nullptr;
};
