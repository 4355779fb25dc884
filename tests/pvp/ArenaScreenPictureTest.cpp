// The arena's parts made ahead on quiet frames: a screen that takes them is the screen that makes
// its own, and a quiet arena makes the next one's a part a frame.
#include <filesystem>
#include <functional>
#include <sstream>

#include "ArenaTestFixture.h"
#include "engine/render/DrawItem.h"
#include "pvp/ArenaScreenPicture.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/TemporaryDirectory.h"

using namespace arena_test;

namespace {

class MadeAhead : public ArenaTest {
public:
    // The arenas' fighter is a dressed skeleton here, so that a screen shows what it wears.
    void SetUp() override {
        ArenaTest::SetUp();
        const std::string skeletons = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
        std::filesystem::create_directories(fighterRoot.file("MainScene"));
        std::filesystem::copy_file(skeletons + "fighter.json", fighterRoot.file("MainScene/fighter.json"));
        std::filesystem::copy_file(skeletons + "fighter.atlas", fighterRoot.file("MainScene/fighter.atlas"));
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({"res", fighterRoot.path() + "/"});
        files.purgeCachedEntries();
    }

    static const ArenaVariant& variantOf(Arena a) { return a == Arena::Vs ? VsPopup::kVariant : PureVsPopup::kVariant; }

    // Everything drawn in the last frame, one line an item.
    std::string drawn() const {
        std::ostringstream out;
        for (const engine::DrawItem& item : h().drawList()) {
            out << static_cast<int>(item.kind) << ' ' << item.typeName << ' ' << item.texturePath() << " '" << item.text
                << "' " << item.rect.origin.x << ',' << item.rect.origin.y << ' ' << item.rect.size.width << 'x'
                << item.rect.size.height << " t" << item.textureRect.origin.x << ',' << item.textureRect.origin.y << ' '
                << item.textureRect.size.width << 'x' << item.textureRect.size.height << " o" << static_cast<int>(item.opacity) << " c" << static_cast<int>(item.color.r)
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
        lastFighter = screen ? screen->myFighter : nullptr;
        engine::Director::getInstance()->popScene();
        h().step(2);
        return out;
    }

    // What the player's state decides on the screen: the seals (by the stage), the worn gear,
    // the +level badges, the record marks and the opponents.
    void playerAt(int stage, int plus, int newRecord, const char* firstOpponent, int firstWorn = 1) {
        save.setnowstage(stage);
        save.setwhatitemgearing1(firstWorn);
        save.setwhatitemgearing4(firstWorn + 3);
        for (int s = 0; s < 6; ++s) save.setserverganghwa(s, plus);
        save.setvsnewonoff(newRecord);
        save.setpurenewonoff(newRecord);
        storeOpponents({StoredOpponent{firstOpponent, 31, 38, {6, 7, 8, 9, 10, 11}, {}, 1001, 4, 5100},
                        StoredOpponent{"Briar", 32, 39, {12, 13, 14, 15, 16, 17}, {1, 1, 1, 1, 1, 1}, 1002, 5, 5200}});
    }

    const void* lastFighter = nullptr;
    engine::testkit::TemporaryDirectory fighterRoot;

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
        bool gearKept;  // the worn gear and its +levels as when the parts were made
        bool quietFrame = false;  // a quiet frame comes between the change and the entry
    };
    constexpr int kAll = ArenaScreenPicture::kParts;
    const Case cases[] = {
        {Arena::Vs, Mode::Local, 1280.f, kAll, true},
        {Arena::Pure, Mode::Local, 1280.f, kAll, true},
        {Arena::Vs, Mode::World, 1520.f, kAll, true},
        {Arena::Pure, Mode::World, 1520.f, kAll, true},
        // Only some of the screen's parts: it finishes them on its entry.
        {Arena::Vs, Mode::Local, 1520.f, 2, true},
        // The screen's parts, not the cards: each card is made on its frame.
        {Arena::Pure, Mode::Local, 1280.f, ArenaScreenPicture::kScreenParts, true},
        // Dressed in other gear: dressed again when the screen opens.
        {Arena::Vs, Mode::Local, 1280.f, kAll, false},
        {Arena::Pure, Mode::World, 1280.f, ArenaScreenPicture::kScreenParts - 1, false},
        // Dressed in other gear, then a quiet frame: dressed again on it, not on the entry.
        {Arena::Vs, Mode::Local, 1280.f, kAll, false, true},
        {Arena::Pure, Mode::World, 1520.f, kAll, false, true},
        // The same gear: a quiet frame has nothing to do.
        {Arena::Pure, Mode::Local, 1280.f, kAll, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.arena)) + (c.mode == Mode::World ? " world " : " local ") +
                     std::to_string(static_cast<int>(c.width)) + " made ahead " + std::to_string(c.madeAhead) +
                     (c.gearKept ? "" : " in other gear") + (c.quietFrame ? " quiet frame" : ""));
        openWindow(c.width);
        gm()->lobbyMode = c.mode == Mode::World ? 1 : 0;
        ArenaScreenPicture::dropAhead();
        playerAt(30, 3, 1, "Alder");
        const std::vector<std::string> ownParts = framesOf(c.arena, 6);

        // Made ahead for another state of the player, which changes before the screen opens.
        if (c.gearKept) {
            playerAt(5, 3, 0, "Oleander");
        } else {
            playerAt(5, 0, 0, "Oleander", 7);
        }
        makeAhead(c.arena, c.madeAhead);
        ASSERT_EQ(ArenaScreenPicture::aheadParts(variantOf(c.arena)), c.madeAhead);
        // Held, so that no node made later takes its place in memory.
        const engine::RefPtr<engine::Node> fighterMadeAhead(ArenaScreenPicture::peekAhead(variantOf(c.arena))->frame.fighter);
        playerAt(30, 3, 1, "Alder");
        if (c.quietFrame) {
            EXPECT_EQ(ArenaScreenPicture::makeAheadFor(variantOf(c.arena)), !c.gearKept) << "dressed again";
            // Worn code 1 is item 1 of star 1, at +3.
            const ArenaScreenPicture* ahead = ArenaScreenPicture::peekAhead(variantOf(c.arena));
            EXPECT_EQ(picture(ahead->myGear[0].item), "Item/1/1-1.png");
            EXPECT_EQ(picture(ahead->myGear[0].badge), "Popup/ganghwa3.png");
            EXPECT_FALSE(ArenaScreenPicture::makeAheadFor(variantOf(c.arena))) << "nothing left to do";
        }
        const std::vector<std::string> partsMadeAhead = framesOf(c.arena, 6);
        EXPECT_EQ(ArenaScreenPicture::aheadParts(variantOf(c.arena)), 0) << "taken by the screen";
        EXPECT_EQ(lastFighter, fighterMadeAhead.get()) << "the nodes made ahead";
        ASSERT_EQ(partsMadeAhead.size(), ownParts.size());
        for (std::size_t f = 0; f < ownParts.size(); ++f) EXPECT_EQ(partsMadeAhead[f], ownParts[f]) << "frame " << f;
    }
}

TEST_F(MadeAhead, PartsMadeForAnotherTownLanguageOrWindowAreMadeAgainAndOtherGearIsPutOn) {
    struct Case {
        const char* change;
        Arena arena;
        bool kept;  // the nodes made ahead are the screen's
        std::function<void(MadeAhead&)> apply;
        std::function<void(MadeAhead&, ArenaScreen*)> check;
    };
    const Case cases[] = {
        {"to the cross-server town", Arena::Vs, false, [](MadeAhead&) { gm()->lobbyMode = 1; },
         [](MadeAhead& t, ArenaScreen* screen) {
             EXPECT_EQ(screen->titleLabel->getString(), "World Arena");
             EXPECT_TRUE(t.sees("World score"));
         }},
        {"to Chinese", Arena::Pure, false, [](MadeAhead&) { gm()->language = 1; },
         // The English skill row is smaller.
         [](MadeAhead&, ArenaScreen* screen) { EXPECT_FLOAT_EQ(screen->mySkillPowerLabel->getTTFConfig().fontSize, 24.f); }},
        {"to a wider window", Arena::Vs, false, [](MadeAhead& t) { t.openWindow(1520.f); },
         [](MadeAhead& t, ArenaScreen*) {
             // The backdrop starts at the window's left edge, 120 left of the screen's design area.
             const auto backdrop = t.h().drawnWithTexture("MainScene/tempbackground.png");
             ASSERT_EQ(backdrop.size(), 1u);
             EXPECT_FLOAT_EQ(backdrop[0]->rect.origin.x, 0.f);
         }},
        // Code 8 is item 3 of star 2; the second slot's pictures are in folder 2.
        {"other worn gear", Arena::Vs, true, [](MadeAhead& t) { t.save.setwhatitemgearing2(8); },
         [](MadeAhead&, ArenaScreen* screen) {
             EXPECT_EQ(picture(screen->myGear[1].item), "Item/2/3-2.png");
             EXPECT_EQ(picture(screen->myGear[1].star), "Gear/star2.png");
         }},
        // One badge a slot, the fifth at +6.
        {"another +level", Arena::Pure, true, [](MadeAhead& t) { t.save.setserverganghwa(4, 6); },
         [](MadeAhead& t, ArenaScreen* screen) {
             EXPECT_EQ(picture(screen->myGear[4].badge), "Popup/ganghwa6.png");
             EXPECT_EQ(t.h().drawnWithTexture("Popup/ganghwa6.png").size(), 1u);
             EXPECT_EQ(t.h().drawnWithTexture("Popup/ganghwa0.png").size(), 5u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        openWindow(1280.f);
        gm()->language = 0;
        gm()->lobbyMode = 0;
        resetPlayer();
        ArenaScreenPicture::dropAhead();
        makeAhead(c.arena, ArenaScreenPicture::kParts);
        // Held, so that no node made later takes its place in memory.
        const engine::RefPtr<engine::Node> fighterMadeAhead(ArenaScreenPicture::peekAhead(variantOf(c.arena))->frame.fighter);
        c.apply(*this);
        ArenaScreen* screen = open(c.arena);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->myFighter == fighterMadeAhead.get(), c.kept);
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
