// The buildings of every town of the hub are read ahead: once the read-ahead has run, building a
// hub in any mode parses no skeleton on its frame.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "GuildHubFixture.h"
#include "engine/resources/BackgroundLoader.h"
#include "guild/GuildStreetReadAhead.h"
#include "skeleton/SkeletonLoader.h"

namespace {

// Serves every skeleton the hub asks for with the fixture's guild house (the fixture has no World
// or world-guild buildings) and counts the files asked for, from whichever thread asks.
class StandInSkeletons {
public:
    StandInSkeletons() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        house = files.getStringFromFile("GuildScene/spine/1.json");
        atlas = files.getStringFromFile("GuildScene/spine/1.atlas");
        skeleton::SkeletonLoader::setFileReader([this](const std::string& path) -> std::optional<std::string> {
            std::lock_guard<std::mutex> lock(mutex);
            ++asked[path];
            return path.ends_with(".atlas") ? atlas : house;
        });
    }
    ~StandInSkeletons() { skeleton::SkeletonLoader::setFileReader(nullptr); }

    std::map<std::string, int> takeAsked() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(asked, {});
    }

    std::string house;
    std::string atlas;

private:
    std::mutex mutex;
    std::map<std::string, int> asked;
};

class GuildStreetReadAheadTest : public GuildHubFixture {};

TEST_F(GuildStreetReadAheadTest, NoHubParsesABuildingOnItsFrameOnceTheStreetIsReadAhead) {
    StandInSkeletons skeletons;
    ASSERT_FALSE(skeletons.house.empty());
    ASSERT_FALSE(skeletons.atlas.empty());

    // Without the read-ahead the first hub of each town reads its buildings on its frame: the
    // count below can see a miss.
    openHub(1);
    const std::map<std::string, int> cold = skeletons.takeAsked();
    EXPECT_EQ(cold.count("GuildScene/spine/2.json"), 1u);
    EXPECT_EQ(cold.count("MainScene/world/spine/temple_02.json"), 1u);
    skeleton::SkeletonLoader::clearCache();

    GuildStreetReadAhead::start();
    engine::BackgroundLoader::getInstance().finishAll();
    skeletons.takeAsked();
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        fresh(mode);
        EXPECT_EQ(skeletons.takeAsked(), (std::map<std::string, int>{}));
        EXPECT_NE(hub->building(GuildScene::kVsHallTag), nullptr);
    }
}

}  // namespace
