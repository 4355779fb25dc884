// The hub as the game's openers make it, a part a frame: the screen in front holds until the
// hub is made, the hub names itself live from the opener's frame on, and what shows is the hub
// that is made at once, with the same requests sent in the same order.
#include <string>
#include <vector>

#include "GuildHubFixture.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "guild/GuildSceneOpeners.h"

namespace {

class GuildSceneOverFrames : public GuildHubFixture {
protected:
    // What the frame drew, in draw order: kind, picture or text, place and opacity.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const engine::DrawItem& item : h().drawList()) {
            char place[96];
            std::snprintf(place, sizeof place, " %.1f,%.1f %.1fx%.1f o%d", item.rect.origin.x, item.rect.origin.y,
                          item.rect.size.width, item.rect.size.height, item.opacity);
            out.push_back(std::string(item.typeName) + " " + (item.texture ? item.texture->getPath() : item.text) + place);
        }
        return out;
    }

    // Opens a hub over frames from the running scene, as the game does; answers the frames it
    // took until the hub ran.
    int openOverFrames() {
        engine::Scene* front = h().scene();
        GuildSceneOpeners::replaceWithGuildScene();
        int frames = 0;
        while (h().scene() == front && frames < 20) {
            h().step();
            ++frames;
        }
        hub = dynamic_cast<GuildScene*>(h().scene());
        return frames;
    }
};

TEST_F(GuildSceneOverFrames, TheFrontHoldsUntilTheHubIsMadeAndTheHubIsLiveAtOnce) {
    GuildScene* front = openHub(0);
    h().step(3);
    const int frontStrip = front->getStripX(0);
    GuildSceneOpeners::replaceWithGuildScene();
    engine::Node* made = GameManager::getInstance()->liveGuildScene;
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, front) << "the new hub is named live in the opener's frame";
    // Four parts on the four frames after the opener's, the show on the fifth.
    for (int frame = 1; frame <= 4; ++frame) {
        h().step();
        EXPECT_EQ(h().scene(), front) << "frame " << frame;
        EXPECT_EQ(front->getStripX(0), frontStrip) << "the front stands still, frame " << frame;
    }
    h().step();
    EXPECT_EQ(h().scene(), made);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, made);
}

// Each town, made at once and then over frames from it (a hub replacing a hub, as the ways
// between the towns do): the same screen on its entry frame and the same requests sent.
TEST_F(GuildSceneOverFrames, ItShowsTheHubMadeAtOnceInEachTown) {
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ServerWait::clear();
        http->clearRequests();
        enterHub(mode);
        const std::vector<std::string> atOnce = drawn();
        const std::vector<std::string> sentAtOnce = pagesSent();
        ASSERT_FALSE(sentAtOnce.empty());
        EXPECT_TRUE(chatsOn(hub));

        ServerWait::clear();
        http->clearRequests();
        GameManager::getInstance()->lobbyMode = mode;
        EXPECT_EQ(openOverFrames(), 5);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(GameManager::getInstance()->lobbyMode, mode);
        EXPECT_EQ(drawn(), atOnce) << "the entry frames draw the same";
        EXPECT_EQ(pagesSent(), sentAtOnce);
        EXPECT_TRUE(chatsOn(hub)) << "the overlay made in one part has its client from the next";
    }
}

}  // namespace
