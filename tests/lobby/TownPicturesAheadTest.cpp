#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "LobbyTestFixture.h"
#include "engine/Engine.h"
#include "lobby/TownPicture.h"
#include "lobby/TownPicturesAhead.h"

namespace {

class TownPicturesAheadTest : public LobbyTestFixture {
public:
    // The cached pictures' names.
    static std::set<std::string> cached() {
        std::set<std::string> names;
        std::istringstream lines(engine::TextureCache::getInstance().getCachedTextureInfo());
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t end = line.find('"', 1);
            if (end != std::string::npos) names.insert(line.substr(1, end - 1));
        }
        return names;
    }
    // An empty scene in place of whatever ran, its pictures dropped. The next town's picture,
    // made while the town showed, holds pictures of its own: it goes too, so that the cache
    // shows what the read-ahead leaves.
    void leave() {
        h().run(engine::Scene::create());
        h().step(3);
        TownPicture::dropAhead();
        engine::TextureCache::getInstance().removeUnusedTextures();
    }
    // The town entered and given the frames of its build and its chat's.
    void enterAndBuild() {
        enterTown();
        h().step(kFramesAfterEntry);
    }
    static constexpr int kFramesAfterEntry = 20;
};

// Loaded ahead, the pictures leave the town's entry and build nothing to load but the player's
// face; once the town has left, the cache holds what it holds when the town loaded them itself.
TEST_F(TownPicturesAheadTest, TheTownFindsItsPicturesLoadedAndDropsWhatItDoesNotUse) {
    openWindow();
    leave();
    enterAndBuild();
    leave();
    const std::set<std::string> leftByTheTown = cached();

    const std::set<std::string> before = cached();
    TownPicturesAhead::restart();
    int calls = 1;
    while (TownPicturesAhead::loadSome(4)) ++calls;
    EXPECT_EQ(calls, static_cast<int>((TownPicturesAhead::count() + 3) / 4)) << "four new pictures a call";
    const std::set<std::string> ahead = cached();
    EXPECT_EQ(ahead.size(), before.size() + TownPicturesAhead::count());

    const auto loadsNothingButTheFace = [&ahead](const char* when) {
        for (const std::string& name : cached()) {
            EXPECT_TRUE(ahead.count(name) || name.rfind("Face/", 0) == 0) << name << " loaded " << when;
        }
    };
    enterTown();
    loadsNothingButTheFace("on the entry frame");
    h().step(kFramesAfterEntry);
    loadsNothingButTheFace("on the frames after");
    leave();
    EXPECT_EQ(cached(), leftByTheTown);
}

// Pictures the cache holds already are passed over without counting against the call's share;
// a restart goes through the list again, finding everything held.
TEST_F(TownPicturesAheadTest, HeldPicturesAreSkippedAndARestartFindsAllHeld) {
    openWindow();
    leave();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.addImage("Popup/popupblackcover.png");
    textures.addImage("MainScene/dummy.png");
    const std::size_t held = textures.getTextureCount();
    TownPicturesAhead::restart();
    EXPECT_TRUE(TownPicturesAhead::loadSome(2));
    EXPECT_EQ(textures.getTextureCount(), held + 2) << "the first two are held: the third and fourth load";
    EXPECT_NE(textures.getTextureForKey("chating/chatingBar.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("chating/chatingIcon.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("chating/chatingDownBtn.png"), nullptr);
    while (TownPicturesAhead::loadSome(50)) {
    }
    const std::size_t all = textures.getTextureCount();
    TownPicturesAhead::restart();
    EXPECT_FALSE(TownPicturesAhead::loadSome(1));
    EXPECT_EQ(textures.getTextureCount(), all);
}

}  // namespace
