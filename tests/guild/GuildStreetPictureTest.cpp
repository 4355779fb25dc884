// The hub's street, top bar and side buttons made ahead: a hub entered on what an earlier hub
// made (whole or in part) is drawn frame by frame as one that made them itself and answers its
// buttons alike, and a quiet hub makes the streets and bars of the towns that may come next, a
// part a frame.
#include <algorithm>
#include <string>
#include <vector>

#include "core/TableCipherKey.h"
#include "guild/GuildBarPicture.h"
#include "guild/GuildHubFixture.h"
#include "guild/GuildStreetPicture.h"
#include "lobby/ChattingPopup.h"
#include "lobby/TownPicture.h"
#include "net/ZelOrvelRest.h"
#include "support/PlatformWire.h"
#include "testing/WidgetDrivers.h"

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
    std::vector<std::vector<std::string>> enterAndDraw(int mode, float width = 1280.f) {
        ServerWait::clear();
        http->clearRequests();
        enterHub(mode, width);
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
    // The same for the bar, in the window open now.
    static void makeBarAhead(int mode, int parts) {
        const int through = mode == 3 ? 3 : 0;
        while (GuildBarPicture::aheadParts(mode) < parts) ASSERT_TRUE(GuildBarPicture::makeAheadFor(through));
    }
    static void dropAll() {
        GuildStreetPicture::dropAhead();
        GuildBarPicture::dropAhead();
        ChattingPopup::dropAhead();
    }
};

TEST_F(GuildStreetPictureTest, AHubOnAStreetMadeAheadIsDrawnAsOneThatMadeItsOwn) {
    struct Case {
        int mode;
        int mark;       // the first-place guild's mark (0: none)
        int parts;      // of the street made ahead: 3 / 5 the street alone, then the plate groups
        int barParts;   // of the bar made ahead, in a window 1280 wide
        float width;    // of the window the hub is entered in
    };
    const Case cases[] = {{0, 0, 5, 3, 1280.f}, {0, 4, 5, 3, 1280.f}, {0, 4, 3, 1, 1280.f}, {0, 0, 4, 2, 1280.f},
                          {0, 0, 5, 3, 1520.f}, {1, 0, 9, 3, 1280.f}, {1, 2, 5, 0, 1280.f}, {1, 0, 7, 3, 1520.f},
                          {3, 0, 5, 3, 1280.f}, {3, 6, 5, 2, 1280.f}, {3, 0, 3, 3, 1520.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " mark " + std::to_string(c.mark) + " parts " +
                     std::to_string(c.parts) + " bar " + std::to_string(c.barParts) + " width " +
                     std::to_string(static_cast<int>(c.width)));
        GameManager::getInstance()->topGuildMark = c.mark;
        GameManager::getInstance()->topGuildId = c.mark >= 1 ? "Tidecallers" : "";
        dropAll();
        const auto made = enterAndDraw(c.mode, c.width);

        // The bar made in a window 1280 wide, the street in the window of the entry (a new window
        // is a new engine here, whose clock the street's animations follow).
        openWindow(1280.f);
        makeBarAhead(c.mode, c.barParts);
        if (c.width != 1280.f) openWindow(c.width);
        makeAhead(c.mode, c.parts);
        const auto taken = enterAndDraw(c.mode, c.width);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.mode), 0);
        EXPECT_EQ(GuildBarPicture::aheadParts(c.mode), 0);
        ASSERT_EQ(taken.size(), made.size());
        for (std::size_t frame = 0; frame < made.size(); ++frame) EXPECT_EQ(taken[frame], made[frame]) << "frame " << frame;
        EXPECT_EQ(hub->getFirstGuildMarkSprite() != nullptr, c.mark >= 1);
        // The rank hall stands only in the guild town.
        if (c.mark >= 1 && c.mode == 0) {
            EXPECT_FALSE(h().drawnWithTexture("GuildScene/mark/mark" + std::to_string(c.mark) + ".png").empty());
        }
    }
}

TEST_F(GuildStreetPictureTest, TheButtonsOfABarMadeAheadAreTheHubsOwn) {
    // The rankings frame asks for the rankings (the World towns for the world's).
    for (const int mode : {0, 1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<std::string> sent[2];
        for (const bool ahead : {false, true}) {
            dropAll();
            if (ahead) makeBarAhead(mode, GuildBarPicture::kParts);
            fresh(mode);
            h().step(30);
            http->clearRequests();
            const auto rankings = h().findAll([](const engine::Node* n) {
                return dynamic_cast<const engine::ui::Button*>(n) && n->getTag() == 5;
            });
            ASSERT_EQ(rankings.size(), 1u);
            engine::testkit::tap(h(), static_cast<const engine::ui::Widget*>(rankings[0]));
            h().step(2);
            sent[ahead] = pagesSent();
        }
        EXPECT_FALSE(sent[0].empty());
        EXPECT_EQ(sent[1], sent[0]);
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

TEST_F(GuildStreetPictureTest, AQuietHubMakesTheNextTownsAPartAFrame) {
    // The guild town leads to itself and the World town; the World town to the world-guild
    // town and itself; the world-guild town to the World town and itself.
    struct Case {
        int mode;
        int first, second;  // the towns made, in order
        int firstParts, secondParts;
        int bars;  // kinds of bar: the guild and World towns share one, the world-guild town has its own
    };
    const Case cases[] = {{0, 0, 1, 5, 9, 1}, {1, 3, 1, 5, 9, 2}, {3, 1, 3, 9, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        dropAll();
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
        // Then the bars, the next town's kind first.
        for (int part = 1; part <= c.bars * GuildBarPicture::kParts; ++part) {
            h().step();
            const int first = std::min(part, GuildBarPicture::kParts);
            EXPECT_EQ(GuildBarPicture::aheadParts(c.first), first);
            EXPECT_EQ(GuildBarPicture::aheadParts(c.second), c.bars == 1 ? first : part - first);
        }
        // Then the chat overlay's nodes, a part a frame.
        for (int part = 1; part <= ChattingPopup::kAheadParts; ++part) {
            EXPECT_EQ(ChattingPopup::aheadParts(), part - 1);
            h().step();
        }
        EXPECT_EQ(ChattingPopup::aheadParts(), ChattingPopup::kAheadParts);
        h().step(30);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.first), c.firstParts);
        EXPECT_EQ(GuildStreetPicture::aheadParts(c.second), c.secondParts);
        EXPECT_EQ(GuildBarPicture::aheadParts(c.second), GuildBarPicture::kParts);
    }
}

TEST_F(GuildStreetPictureTest, AQuietHubSealsTheNextBanLookupAfterWhatItMakesAhead) {
    Orvel::ZelOrvelRest* rest = Orvel::ZelOrvelRest::getInstance();
    const auto lookups = [this] {
        return platform_wire::functionsOf(
            platform_wire::openedCalls(http->requestsTo(Orvel::ZelOrvelRest::requestUrl()), tableCipherKey()));
    };
    dropAll();
    fresh(0);
    // The entry's lookup is out; the next one's envelope is not sealed on the entry frame.
    EXPECT_EQ(lookups(), std::vector<std::string>{"getBannedUser"});
    EXPECT_FALSE(rest->holdsAhead("getBannedUser"));
    int frame = 0;
    int chatMade = 0;
    int sealed = 0;
    while (sealed == 0 && frame < 200) {
        h().step();
        ++frame;
        if (chatMade == 0 && ChattingPopup::aheadParts() == ChattingPopup::kAheadParts) chatMade = frame;
        if (rest->holdsAhead("getBannedUser")) sealed = frame;
        // Nothing before the streets, the bars and the chat overlay are made.
        if (chatMade == 0) {
            ASSERT_EQ(sealed, 0) << "frame " << frame;
        }
    }
    ASSERT_GT(chatMade, 0);
    EXPECT_EQ(sealed, chatMade + 1);

    // The next hub, built in a later frame (when the sealing is done), takes it.
    h().step();
    fresh(0);
    EXPECT_EQ(lookups(), std::vector<std::string>{"getBannedUser"});
    EXPECT_FALSE(rest->holdsAhead("getBannedUser"));
}

TEST_F(GuildStreetPictureTest, AQuietTownMakesTheGuildAndWorldTownsAfterItsOwn) {
    dropAll();
    TownPicture::dropAhead();
    openTown();
    // The next town's picture first, then the guild town's street, the World town's and their bar.
    ASSERT_TRUE(h().stepUntil([] { return GuildStreetPicture::aheadParts(0) > 0; }, 300));
    EXPECT_EQ(TownPicture::aheadParts(), TownPicture::kParts);
    ASSERT_TRUE(h().stepUntil([] { return GuildBarPicture::aheadParts(0) == GuildBarPicture::kParts; }, 40));
    EXPECT_EQ(GuildStreetPicture::aheadParts(0), 5);
    EXPECT_EQ(GuildStreetPicture::aheadParts(1), 9);
    // The hall's town is entered on them.
    enterHub(0);
    EXPECT_EQ(GuildStreetPicture::aheadParts(0), 0);
    EXPECT_EQ(GuildBarPicture::aheadParts(0), 0);
    EXPECT_EQ(GuildStreetPicture::aheadParts(1), 9);
}

}  // namespace
