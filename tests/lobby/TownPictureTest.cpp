#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LobbyTestFixture.h"
#include "support/TreeDescription.h"
#include "engine/Engine.h"
#include "lobby/TownPicture.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

class TownPictureTest : public LobbyTestFixture {
public:
    // The street and the backgrounds of the running town, `frames` after its entry.
    std::string townAfter(int frames) {
        std::srand(7);
        enterTown();
        h().step(frames);
        std::string out;
        TreeDescription::describe(town->getTownLayer(), 0, out);
        for (const engine::Node* child : town->getChildren()) {
            if (child->getLocalZOrder() < 0) TreeDescription::describe(child, 0, out);
        }
        return out;
    }
    // A town that stays until it has made the next town's picture.
    void townThatMakesTheNext() {
        enterTown();
        ASSERT_TRUE(h().stepUntil([] { return TownPicture::aheadParts() == TownPicture::kParts; }, 120));
    }
    std::vector<engine::Node*> street() const {
        return h().findAll([](const engine::Node*) { return true; }, town->getTownLayer());
    }
    // Nodes on the town's street added to their parents before the town itself was made (the
    // street's layer is added to the town's scroll view by the town).
    std::size_t madeBeforeTheTown() const {
        std::size_t older = 0;
        for (const engine::Node* node : street()) {
            if (node != town->getTownLayer() && node->getOrderOfArrival() < town->getOrderOfArrival()) ++older;
        }
        return older;
    }
};

// A town whose picture the town before made is, frame by frame, the town that makes its own:
// locked or open tower, red dots, unlocked contents, the tutorial's pointers, the animations'
// phases and the buildings' tracks.
TEST_F(TownPictureTest, ATownTakingThePictureMadeBeforeIsTheTownMakingItsOwn) {
    struct Case {
        const char* name;
        int level;
        int stage;
        int tutorial;
        int arenaNew;
        int mineNew;
    };
    const Case cases[] = {
        {"locked tower, no dots", 30, 10, 999, 0, 0},
        {"open tower, both dots", 90, 50, 999, 1, 1},
        {"first steps, pointers", 2, 1, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.setmainlv(c.level);
        save.setnowstage(c.stage);
        save.settutorialcnt(c.tutorial);
        save.setvsnewonoff(c.arenaNew);
        save.setgoldmakenewonoff(c.mineNew);
        for (int frames : {0, 30}) {
            SCOPED_TRACE(frames);
            TownPicture::dropAhead();
            const std::string own = townAfter(frames);
            EXPECT_EQ(madeBeforeTheTown(), 0u);

            TownPicture::dropAhead();
            townThatMakesTheNext();
            const std::string taken = townAfter(frames);
            // All of the street but the tutorial's two hands and two rings.
            const std::size_t pointers = c.tutorial == 999 ? 0u : 4u;
            EXPECT_EQ(madeBeforeTheTown(), street().size() - 1 - pointers) << "the street is the picture made before";
            EXPECT_EQ(taken, own);
        }
    }
}

// The town makes the next picture a part a frame once it has been made and quiet for eight
// frames; a popup that comes or goes, or a wait for the server, starts the quiet anew.
TEST_F(TownPictureTest, TheNextPictureIsMadeAPartAFrameOnQuietFrames) {
    TownPicture::dropAhead();
    enterTown();
    struct Step {
        int frames;
        int parts;
    };
    // Made at frame 14, quiet from 15 to 22, a part on each frame from 23.
    const Step quiet[] = {{14, 0}, {22, 0}, {23, 1}, {25, 3}};
    int frame = 0;
    for (const Step& s : quiet) {
        h().step(s.frames - frame);
        frame = s.frames;
        EXPECT_EQ(TownPicture::aheadParts(), s.parts) << "frame " << frame;
    }
    // A banner comes: eight quiet frames again after it.
    town->addChild(engine::Node::create(), 99999);
    h().step(9);
    EXPECT_EQ(TownPicture::aheadParts(), 3);
    h().step();
    EXPECT_EQ(TownPicture::aheadParts(), 4);
    // A wait for the server holds it for as long as it lasts, and eight frames after.
    save.setwhatserverloading(47);
    h().step(20);
    EXPECT_EQ(TownPicture::aheadParts(), 4);
    save.setwhatserverloading(0);
    h().step(8);
    EXPECT_EQ(TownPicture::aheadParts(), 4);
    h().step();
    EXPECT_EQ(TownPicture::aheadParts(), 5);
    h().step(4);
    EXPECT_EQ(TownPicture::aheadParts(), TownPicture::kParts);
    h().step(5);
    EXPECT_EQ(TownPicture::aheadParts(), TownPicture::kParts);
}

// A picture made in one language is not taken in another: the plates read the new language. A
// town left before the picture was whole takes what was made and makes the rest.
TEST_F(TownPictureTest, APictureOfAnotherLanguageGoesAndAHalfMadeOneIsFinished) {
    Json::Value table = texts();
    table["globalstr163"]["fr"] = "Arene";
    GameManager::getInstance()->textTable = table;
    TownPicture::dropAhead();
    townThatMakesTheNext();
    GameManager::getInstance()->language = 2;
    enterTown();
    EXPECT_TRUE(h().showsText("Arene"));
    EXPECT_EQ(madeBeforeTheTown(), 0u);

    GameManager::getInstance()->language = 0;
    TownPicture::dropAhead();
    for (int part = 0; part < 4; ++part) TownPicture::makeAheadPart();
    ASSERT_EQ(TownPicture::aheadParts(), 4);
    enterTown();
    EXPECT_EQ(TownPicture::aheadParts(), 0);
    EXPECT_TRUE(h().showsText("globalstr163"));
    const std::size_t older = madeBeforeTheTown();
    // The ground, the buildings and the tower with their plates came made; the contents, the
    // cave, the gate and the animations the town made.
    EXPECT_GT(older, 10u);
    EXPECT_LT(older + 40u, street().size()) << "the contents were made by the town";
}

}  // namespace
