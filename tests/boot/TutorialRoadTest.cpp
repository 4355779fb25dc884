// A new player's whole road from the boot scene through the scripted dragon battle and the story
// to the title scene, as the engine runs it against the scripted game server.
#include "BootTestFixture.h"

#include "boot/IntroScene.h"
#include "boot/LogoScene.h"
#include "boot/TutorialDragonScene.h"
#include "boot/TutorialScene.h"
#include "boot/TutorialSkillButton.h"

namespace {

using boot_test::BootTest;

// The dragon's skeleton beside the boot resources.
class DragonFolder {
public:
    DragonFolder() {
        for (const char* ext : {".json", ".atlas"}) {
            const std::filesystem::path path = m_dir.file(std::string("MainScene/dragon/dragonRaid1/dragon") + ext);
            std::filesystem::create_directories(path.parent_path());
            std::filesystem::copy_file(boot_test::fixtures() + "/skeletons/dragon" + ext, path);
        }
        engine::FileUtils::getInstance().addSearchPath(m_dir.path());
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

private:
    engine::testkit::TemporaryDirectory m_dir;
};

class TutorialRoad : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        dragon = std::make_unique<DragonFolder>();
        data.setbackgroundsoundonoff(1);
        data.seteffectsoundonoff(1);
        answerIdentifiers();
        answerVersion(176);
        answer("user5", Reply::ok("[{\"return\":1}]"));
        answer("session", Reply::ok("[{\"access_token\":\"tok-5e55\",\"index\":4711}]"));
        answer("uservalue", Reply::ok("[{\"return\":55}]"));
        answer("introrank2", Reply::ok(titleRanking()));
    }

    // Runs until the scene of the type is up; answers the frames it took (-1: not within limit).
    template <typename T>
    int framesUntilScene(int limit) {
        for (int n = 0; n <= limit; ++n) {
            if (dynamic_cast<T*>(h().scene())) return n;
            h().step();
        }
        return -1;
    }

    void tapSkill(int k) {
        h().touch(static_cast<float>(gm()->winWidthOffset) + 273.f + 150.f * static_cast<float>(k) + 66.f, 76.f);
    }

    std::unique_ptr<DragonFolder> dragon;
};

TEST_F(TutorialRoad, FromTheFirstBootThroughTheBattleAndTheStoryToTheTitle) {
    h().run(LogoScene::createScene());
    ASSERT_GE(framesUntilScene<TutorialDragonScene>(900), 0);
    EXPECT_EQ(sentPaths(), (std::vector<std::string>{"dist:version", "user5", "session", "uservalue", "introrank2"}));
    EXPECT_EQ(data.gettutorialcnt(), 0);
    EXPECT_EQ(data.gettutorialdragoncnt(), 0);

    // The five prompts, each answered with the button it points at.
    const int buttons[5] = {4, 0, 3, 1, 2};
    for (int i = 0; i < 5; ++i) {
        const int waitStep = 2 * i + 1;
        ASSERT_TRUE(h().stepUntil([&] { return data.gettutorialdragoncnt() == waitStep; }, 2000)) << "prompt " << i;
        h().step(30);  // the player takes a moment; the hand points meanwhile
        EXPECT_FALSE(h().drawnWithTexture("Tutorial/tutorialhand.png").empty()) << "prompt " << i;
        tapSkill(buttons[i]);
        EXPECT_EQ(data.gettutorialdragoncnt(), waitStep + 1);
    }
    ASSERT_GE(framesUntilScene<TutorialScene>(3000), 0);
    EXPECT_EQ(data.gettutorialdragoncnt(), 11);
    EXPECT_EQ(data.gettutorialcnt(), 0);

    ASSERT_GE(framesUntilScene<IntroScene>(700), 0);
    EXPECT_EQ(data.gettutorialcnt(), 1);
    // Nothing on the way asked the server for more than the boot did.
    EXPECT_EQ(sentPaths().size(), 5u);
    // The next start goes straight to the title: the story's step is stored.
    reopen();
    EXPECT_EQ(store().getInt("savsettutorialcnt", -1), 1);
}

}  // namespace
