// The arena's parts made ahead on quiet frames: a screen that takes them is the screen that makes
// its own, and a quiet arena makes the next one's a part a frame.
#include <functional>
#include <sstream>

#include "ArenaTestFixture.h"
#include "engine/render/DrawItem.h"
#include "pvp/ArenaScreenPicture.h"

using namespace arena_test;

namespace {

class MadeAhead : public ArenaTest {
public:
    static const ArenaVariant& variantOf(Arena a) { return a == Arena::Vs ? VsPopup::kVariant : PureVsPopup::kVariant; }

    // Everything drawn in the last frame, one line an item.
    std::string drawn() const {
        std::ostringstream out;
        for (const engine::DrawItem& item : h().drawList()) {
            out << static_cast<int>(item.kind) << ' ' << item.typeName << ' ' << item.texturePath() << " '" << item.text
                << "' " << item.rect.origin.x << ',' << item.rect.origin.y << ' ' << item.rect.size.width << 'x'
                << item.rect.size.height << " o" << static_cast<int>(item.opacity) << " c" << static_cast<int>(item.color.r)
                << ',' << static_cast<int>(item.color.g) << ',' << static_cast<int>(item.color.b) << " z"
                << item.globalZ << '/' << item.localZ << (item.clipped ? " clipped" : "") << '\n';
        }
        return out.str();
    }

    // The frames of an arena pushed over the town, from its entry: the cover fading, the cards
    // coming one a frame, and a few frames after. The arena is popped again after.
    std::vector<std::string> framesOf(Arena arena, int frames) {
        ArenaScreen* screen = open(arena, true, 1);
        std::vector<std::string> out{drawn()};
        for (int f = 1; f < frames; ++f) {
            h().step();
            out.push_back(drawn());
        }
        EXPECT_TRUE(screen && screen->isBuilt());
        engine::Director::getInstance()->popScene();
        h().step(2);
        return out;
    }

    // What the player's state decides on the screen: the seals (by the stage), the +level
    // badges, the record marks and the opponents.
    void playerAt(int stage, int plus, int newRecord, const char* firstOpponent) {
        save.setnowstage(stage);
        for (int s = 0; s < 6; ++s) save.setserverganghwa(s, plus);
        save.setvsnewonoff(newRecord);
        save.setpurenewonoff(newRecord);
        storeOpponents({StoredOpponent{firstOpponent, 31, 38, {6, 7, 8, 9, 10, 11}, {}, 1001, 4, 5100},
                        StoredOpponent{"Briar", 32, 39, {12, 13, 14, 15, 16, 17}, {1, 1, 1, 1, 1, 1}, 1002, 5, 5200}});
    }

    static void makeAhead(Arena arena, int parts) {
        for (int p = 0; p < parts; ++p) ArenaScreenPicture::makeAheadFor(variantOf(arena));
    }
};

TEST_F(MadeAhead, AnArenaTakingPartsMadeAheadIsDrawnAsOneMakingItsOwn) {
    struct Case {
        Arena arena;
        Mode mode;
        float width;
        int madeAhead;  // parts made before it opens
    };
    const Case cases[] = {
        {Arena::Vs, Mode::Local, 1280.f, ArenaScreenPicture::kParts},
        {Arena::Pure, Mode::Local, 1280.f, ArenaScreenPicture::kParts},
        {Arena::Vs, Mode::World, 1520.f, ArenaScreenPicture::kParts},
        {Arena::Pure, Mode::World, 1520.f, ArenaScreenPicture::kParts},
        // Only some of the screen's parts: it finishes them on its entry.
        {Arena::Vs, Mode::Local, 1520.f, 2},
        // The screen's parts, not the cards: each card is made on its frame.
        {Arena::Pure, Mode::Local, 1280.f, ArenaScreenPicture::kScreenParts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.arena)) + (c.mode == Mode::World ? " world " : " local ") +
                     std::to_string(static_cast<int>(c.width)) + " made ahead " + std::to_string(c.madeAhead));
        openWindow(c.width);
        gm()->lobbyMode = c.mode == Mode::World ? 1 : 0;
        ArenaScreenPicture::dropAhead();
        playerAt(30, 3, 1, "Alder");
        const std::vector<std::string> ownParts = framesOf(c.arena, 6);

        // Made ahead for another player's state, which changes before the screen opens.
        playerAt(5, 0, 0, "Oleander");
        makeAhead(c.arena, c.madeAhead);
        playerAt(30, 3, 1, "Alder");
        ASSERT_EQ(ArenaScreenPicture::aheadParts(variantOf(c.arena)), c.madeAhead);
        const std::vector<std::string> partsMadeAhead = framesOf(c.arena, 6);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(c.arena)), 0) << "taken by the screen";
        ASSERT_EQ(partsMadeAhead.size(), ownParts.size());
        for (std::size_t f = 0; f < ownParts.size(); ++f) EXPECT_EQ(partsMadeAhead[f], ownParts[f]) << "frame " << f;
    }
}

TEST_F(MadeAhead, PartsMadeForAnotherTownLanguageOrWindowAreMadeAgain) {
    struct Case {
        const char* change;
        Arena arena;
        std::function<void(MadeAhead&)> apply;
        std::function<void(MadeAhead&, ArenaScreen*)> check;
    };
    const Case cases[] = {
        {"to the cross-server town", Arena::Vs, [](MadeAhead&) { gm()->lobbyMode = 1; },
         [](MadeAhead& t, ArenaScreen* screen) {
             EXPECT_EQ(screen->titleLabel->getString(), "World Arena");
             EXPECT_TRUE(t.sees("World score"));
         }},
        {"to Chinese", Arena::Pure, [](MadeAhead&) { gm()->language = 1; },
         // The English skill row is smaller.
         [](MadeAhead&, ArenaScreen* screen) { EXPECT_FLOAT_EQ(screen->mySkillPowerLabel->getTTFConfig().fontSize, 24.f); }},
        {"to a wider window", Arena::Vs, [](MadeAhead& t) { t.openWindow(1520.f); },
         [](MadeAhead& t, ArenaScreen*) {
             // The backdrop starts at the window's left edge, 120 left of the screen's design area.
             const auto backdrop = t.h().drawnWithTexture("MainScene/tempbackground.png");
             ASSERT_EQ(backdrop.size(), 1u);
             EXPECT_FLOAT_EQ(backdrop[0]->rect.origin.x, 0.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        openWindow(1280.f);
        gm()->language = 0;
        gm()->lobbyMode = 0;
        ArenaScreenPicture::dropAhead();
        makeAhead(c.arena, ArenaScreenPicture::kParts);
        c.apply(*this);
        ArenaScreen* screen = open(c.arena);
        ASSERT_NE(screen, nullptr);
        c.check(*this, screen);
        engine::Director::getInstance()->popScene();
        h().step(2);
    }
}

TEST_F(MadeAhead, AQuietArenaMakesTheNextOfItsKindAPartAFrame) {
    for (const Arena arena : {Arena::Vs, Arena::Pure}) {
        SCOPED_TRACE(nameOf(arena));
        ArenaScreenPicture::dropAhead();
        ArenaScreen* screen = open(arena);
        ASSERT_NE(screen, nullptr);
        // Ten frames after the last card: the first is the count's start, then eight quiet ones.
        h().step(9);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(arena)), 0);
        for (int part = 1; part <= ArenaScreenPicture::kParts; ++part) {
            h().step();
            EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(arena)), part);
        }
        h().step(5);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(arena)), ArenaScreenPicture::kParts);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(arena == Arena::Vs ? Arena::Pure : Arena::Vs)), 0)
            << "only its own kind";
        engine::Director::getInstance()->popScene();
        h().step(2);
    }
}

TEST_F(MadeAhead, ABannerOrAWaitForTheServerPutsTheMakingOff) {
    struct Case {
        const char* what;
        std::function<void(ArenaScreen*)> start;
        int partsNineFramesOn;
        int partsTenFramesOn;
    };
    const Case cases[] = {
        // A child come starts the count again.
        {"a banner", [](ArenaScreen* screen) { screen->addChild(engine::Node::create(), 99999); }, 1, 2},
        {"a wait for the server", [](ArenaScreen*) { ServerWait::start(23, 1); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetPlayer();
        ArenaScreenPicture::dropAhead();
        ArenaScreen* screen = open(Arena::Vs);
        ASSERT_NE(screen, nullptr);
        h().step(10);
        ASSERT_EQ(ArenaScreenPicture::aheadParts(VsPopup::kVariant), 1);
        c.start(screen);
        h().step(9);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(VsPopup::kVariant), c.partsNineFramesOn);
        h().step();
        EXPECT_EQ(ArenaScreenPicture::aheadParts(VsPopup::kVariant), c.partsTenFramesOn);
        engine::Director::getInstance()->popScene();
        h().step(2);
    }
}

}  // namespace
