// The hub's street made ahead: a hub entered on a street an earlier hub made (whole or in part)
// is drawn frame by frame as one that made its street itself, and a quiet hub makes the streets
// of the towns that may come next, a part a frame.
#include <string>
#include <vector>

#include "guild/GuildHubFixture.h"
#include "guild/GuildStreetPicture.h"

namespace {

class GuildStreetPictureTest : public GuildHubFixture {
public:
    // What a frame drew, one line a drawn item, in draw order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const engine::DrawItem& item : h().drawList()) {
            const engine::Rect& r = item.rect;
            out.push_back(std::string(item.typeName) + " " + (item.texture ? item.texture->getPath() : "") + " \"" +
                          item.text + "\" " + std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " +
                          std::to_string(r.size.width) + "x" + std::to_string(r.size.height) + " o" +
                          std::to_string(item.opacity) + " z" + std::to_string(item.localZ) +
                          (item.flippedX ? " flipped" : ""));
        }
        return out;
    }

    // A hub entered as in the game and the draw lists of its entry frame and the six after it.
    std::vector<std::vector<std::string>> enterAndDraw(int mode) {
        ServerWait::clear();
        http->clearRequests();
        enterHub(mode);
        std::vector<std::vector<std::string>> frames{drawn()};
        for (int frame = 1; frame <= 6; ++frame) {
            h().step();
            frames.push_back(drawn());
        }
        return frames;
    }

    // Makes `parts` parts of the street of `mode` ahead, through a hub mode whose next towns
    // start with it.
    static void makeAhead(int mode, int parts) {
        const int through = mode == 0 ? 0 : mode == 1 ? 3 : 1;
        while (GuildStreetPicture::aheadParts(mode) < parts) ASSERT_TRUE(GuildStreetPicture::makeAheadFor(through));
    }
};

TEST_F(GuildStreetPictureTest, AHubOnAStreetMadeAheadIsDrawnAsOneThatMadeItsOwn) {
    struct Case {
        int mode;
        int mark;   // the first-place guild's mark (0: none)
        int parts;  // made ahead: 3 / 5 the street alone, then the plate groups
    };
    const Case cases[] = {{0, 0, 5}, {0, 4, 5}, {0, 4, 3}, {0, 0, 4}, {1, 0, 9}, {1, 2, 5},
                          {1, 0, 7}, {3, 0, 5}, {3, 6, 5}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " mark " + std::to_string(c.mark) + " parts " +
                     std::to_string(c.parts));
        GameManager::getInstance()->topGuildMark = c.mark;
        GameManager::getInstance()->topGuildId = c.mark >= 1 ? "Tidecallers" : "";
        GuildStreetPicture::dropAhead();
        const auto made = enterAndDraw(c.mode);

        makeAhead(c.mode, c.parts);
        const auto taken = enterAndDraw(c.mode);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.mode), 0);
        ASSERT_EQ(taken.size(), made.size());
        for (std::size_t frame = 0; frame < made.size(); ++frame) EXPECT_EQ(taken[frame], made[frame]) << "frame " << frame;
        EXPECT_EQ(hub->getFirstGuildMarkSprite() != nullptr, c.mark >= 1);
        // The rank hall stands only in the guild town.
        if (c.mark >= 1 && c.mode == 0) {
            EXPECT_FALSE(h().drawnWithTexture("GuildScene/mark/mark" + std::to_string(c.mark) + ".png").empty());
        }
    }
}

TEST_F(GuildStreetPictureTest, AStreetMadeInAnotherLanguageIsMadeAgain) {
    makeAhead(0, 5);
    GameManager* manager = GameManager::getInstance();
    manager->textTable["globalstr1184"]["fr"] = "Tour de la guilde";
    manager->language = 2;
    openHub(0);
    h().step();
    EXPECT_TRUE(h().showsText("Tour de la guilde"));
    EXPECT_FALSE(h().showsText("globalstr1184"));
}

TEST_F(GuildStreetPictureTest, AQuietHubMakesTheNextStreetsAPartAFrame) {
    // The guild town leads to itself and the World town; the World town to the world-guild
    // town and itself; the world-guild town to the World town and itself.
    struct Case {
        int mode;
        int first, second;  // the towns made, in order
        int firstParts, secondParts;
    };
    const Case cases[] = {{0, 0, 1, 5, 9}, {1, 3, 1, 5, 9}, {3, 1, 3, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        GuildStreetPicture::dropAhead();
        fresh(c.mode);
        // Whole, then eight quiet frames: nothing yet.
        for (int frame = 0; frame < 8; ++frame) h().step();
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), 0);
        // A popup come: the hub waits another eight frames.
        hub->addChild(engine::Node::create(), 99999);
        for (int frame = 0; frame < 9; ++frame) h().step();
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), 0);
        // A request waiting: nothing either.
        save.setwhatserverloading(4242);
        for (int frame = 0; frame < 20; ++frame) h().step();
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), 0);
        // Eight quiet frames from the answer on, then one part a frame, the first town's street
        // whole before the second's starts.
        save.setwhatserverloading(0);
        for (int frame = 0; frame < 8; ++frame) h().step();
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), 0);
        for (int part = 1; part <= c.firstParts; ++part) {
            h().step();
            EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), part);
            EXPECT_EQ(GuildStreetPicture::aheadParts(c.second), 0);
        }
        for (int part = 1; part <= c.secondParts; ++part) {
            h().step();
            EXPECT_EQ(GuildStreetPicture::aheadParts(c.second), part);
        }
        h().step(30);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), c.firstParts);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.second), c.secondParts);
    }
}

}  // namespace
