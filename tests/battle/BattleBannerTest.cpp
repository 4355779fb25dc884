// The start banner (banner art or a flying text by language), the name plate and its title, and
// the score and step labels.
#include "BattleTestFixture.h"

using namespace battle_test;

namespace {

// Starts battles of many types and reads the banner, name plate and counter nodes that the scene
// has made by the time start() returns. Each table row renews the state with sharedState(), writes
// its language, lobby mode, chapter or text, and starts the battle last, because the scene picks
// its pieces from those values at the start. The banner tests rely on a pair that excludes each
// other: either titleskeleton holds the art or textBanner() finds a label. After a loop, battle()
// is the battle of the last row, which the flight check goes on using.
class BattleBanner : public BattleTest {
protected:
    // The flying text banner: the only label on the battle at z 99999.
    engine::Label* textBanner() const {
        // The depth alone does not identify the text, because the art banner is also placed at z
        // 99999. The cast to Label tells them apart, so a battle with art gives null here.
        for (engine::Node* n : battle()->getChildren()) {
            if (n->getLocalZOrder() == 99999) {
                if (auto* label = dynamic_cast<engine::Label*>(n)) return label;
            }
        }
        return nullptr;
    }
};

TEST_F(BattleBanner, TextLanguagesSeeAFlyingTextThatFadesAway) {
    struct TextCase {
        int language;
        BATTLE_TYPE type;
        const char* text;
    };
    // The text belongs to the battle type, and two types may share one: the mirror and the guild
    // doll both show "Kampf!".
    const TextCase cases[] = {
        {4, BATTLE_TYPE_MIRROR, "Kampf!"},          {4, BATTLE_TYPE_ARENA, "Duell!"},
        {4, BATTLE_TYPE_CAVE, "In die Höhle!"},      {4, BATTLE_TYPE_TOWERDEFENCE, "Verteidigen!"},
        {4, BATTLE_TYPE_DRAGONRAID, "Überfall!"},    {4, BATTLE_TYPE_GUILDDOLL, "Kampf!"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        sharedState();
        gm()->language = c.language;
        BattleScene* b = start(c.type);
        EXPECT_EQ(b->titleskeleton, nullptr);
        engine::Label* banner = textBanner();
        // This has to stop the test, since the next line reads through the pointer.
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getString(), c.text);
    }
    // It flies in from the right in a second, waits half a second and fades in the next half.
    engine::Label* banner = textBanner();
    EXPECT_GT(banner->getPositionX(), 1280.f);
    // A little over one second: the flight has ended, but the half-second wait has not, so the
    // banner must stand at its goal at full opacity.
    harness->stepSeconds(1.05f);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(650, 350));
    EXPECT_EQ(banner->getOpacity(), 255);
    // Now 2.05 seconds in all, just past 1 + 0.5 + 0.5, so the fade must be complete.
    harness->stepSeconds(1.0f);
    EXPECT_EQ(banner->getOpacity(), 0);
    EXPECT_EQ(banner->getParent(), battle()) << "it stays on the layer";
}

// Checks which skeleton file, animation and scale are chosen from language, battle type, lobby
// mode and chapter together.
TEST_F(BattleBanner, PictureLanguagesPlayTheirLocalizedBannerOnce) {
    struct ArtCase {
        int language;
        BATTLE_TYPE type;
        int lobbyMode;
        int chapter;
        const char* json;
        const char* animation;
        float scale;
    };
    // The stage rows take the animation from the stored chapter, and the name is not simply one
    // less: chapter 7 plays "6", but chapter 1 plays "1". The two tower defence rows differ in
    // lobby mode as well as language: mode 1 expects the world map's file and mode 0 the guild's.
    // The rows that play "start_fight" expect scale 0.8 instead of 0.85.
    const ArtCase cases[] = {
        {8, BATTLE_TYPE_MIRROR, 0, 2, "Ingame/kr/start.json", "start_mirror", 0.85f},
        {9, BATTLE_TYPE_HELL, 0, 2, "Ingame/jp/start.json", "start_hell", 0.85f},
        {0, BATTLE_TYPE_STAGE, 0, 7, "Ingame/en/training.json", "6", 0.85f},
        {0, BATTLE_TYPE_STAGE, 0, 1, "Ingame/en/training.json", "1", 0.85f},
        {8, BATTLE_TYPE_TOWERDEFENCE, 1, 2, "MainScene/world/spine/kr/4_world_kr.json", "start", 0.85f},
        {20, BATTLE_TYPE_TOWERDEFENCE, 0, 2, "GuildScene/spine/tw/4.json", "start", 0.85f},
        {1, BATTLE_TYPE_PUREARENA, 0, 2, "Ingame/cn/start.json", "start_fight", 0.8f},
        {0, BATTLE_TYPE_INFINITETOWER, 0, 2, "Ingame/en/start.json", "start_fight", 0.8f},
    };
    for (const ArtCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " language " << c.language);
        sharedState();
        gm()->language = c.language;
        gm()->lobbyMode = c.lobbyMode;
        savedata.setrealtempvalue8(c.chapter);
        BattleScene* b = start(c.type);
        ASSERT_NE(b->titleskeleton, nullptr);
        EXPECT_EQ(jsonOf(b->titleskeleton), c.json);
        // The track entry must exist before its animation name and loop flag are read.
        ASSERT_NE(b->titleskeleton->getCurrent(0), nullptr);
        EXPECT_EQ(b->titleskeleton->getCurrent(0)->getAnimation().getName(), c.animation);
        EXPECT_FALSE(b->titleskeleton->getCurrent(0)->getLoop());
        EXPECT_FLOAT_EQ(b->titleskeleton->getScale(), c.scale);
        EXPECT_EQ(b->titleskeleton->getPosition(), engine::Vec2(650, 280));
        EXPECT_EQ(b->titleskeleton->getLocalZOrder(), 99999);
        // Art and text exclude each other; a label left here would lie over the art at the same
        // depth.
        EXPECT_EQ(textBanner(), nullptr);
    }
}

TEST_F(BattleBanner, TheNamePlateShowsTheBattlesTitle) {
    struct TitleCase {
        BATTLE_TYPE type;
        const char* title;
    };
    // The last two types expect an empty title. Their label must still exist, because the checks
    // below read its position, width and parent in every row.
    const TitleCase cases[] = {
        {BATTLE_TYPE_ARENA, "Arena"},           {BATTLE_TYPE_GUILDVS, "Guild versus"},
        {BATTLE_TYPE_MIRROR, "Mirror"},         {BATTLE_TYPE_HELL, "Hell training"},
        {BATTLE_TYPE_PUREARENA, "Pure arena"},  {BATTLE_TYPE_ILLUSION, "Illusion trial"},
        {BATTLE_TYPE_GUILDDOLL, "Guardian doll"}, {BATTLE_TYPE_INFINITETOWER, "Floor 12"},
        {BATTLE_TYPE_CAVE, "Cave"},             {BATTLE_TYPE_TOWERDEFENCE, ""},
        {BATTLE_TYPE_STAGE, ""},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        sharedState();
        BattleScene* b = start(c.type);
        ASSERT_NE(b->wavelabel, nullptr);
        EXPECT_EQ(b->wavelabel->getString(), c.title);
        EXPECT_EQ(b->wavelabel->getPosition(), engine::Vec2(126, 30));
        // The plate has room for 160 units of width, and each title has to stay within it.
        EXPECT_LE(b->wavelabel->getContentSize().width, 160.f);
        ASSERT_NE(b->wavelabel->getParent(), nullptr);
        EXPECT_EQ(b->wavelabel->getParent()->getLocalZOrder(), 10) << "inside the name frame";
    }
}

// The shrinking is checked from both sides: the chosen size fits into 160, and one point more does
// not, so the title is no smaller than it needs to be.
TEST_F(BattleBanner, ALongTitleShrinksPointByPointUntilItFits) {
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    engine::Label* title = b->wavelabel;
    EXPECT_EQ(title->getString(), "The red dragon of the far northern mountains");
    EXPECT_LE(title->getContentSize().width, 160.f);
    const float size = title->getFontSize();
    // Below 24 shows that this title was shrunk at all; without that the fit would prove nothing.
    EXPECT_LT(size, 24.f);
    EXPECT_FLOAT_EQ(size, static_cast<float>(static_cast<int>(size))) << "whole points";
    // One point larger would not have fitted.
    engine::Label* wider = engine::Label::createWithTTF(title->getString(), title->getTTFConfig().fontFilePath, size + 1.f);
    EXPECT_GT(wider->getContentSize().width, 160.f);
    // The dragon's name plate comes in front of the dragon.
    EXPECT_EQ(title->getParent()->getLocalZOrder(), 999);

    // The next raid fits the same title to the same size.
    sharedState();
    BattleScene* again = start(BATTLE_TYPE_DRAGONRAID);
    EXPECT_EQ(again->wavelabel->getString(), "The red dragon of the far northern mountains");
    EXPECT_FLOAT_EQ(again->wavelabel->getFontSize(), size);
    EXPECT_LE(again->wavelabel->getContentSize().width, 160.f);
}

// Both counters stand at the same place, (640, 630), so each battle must leave the other one's
// label null or the two would overlap.
TEST_F(BattleBanner, HellAndTheIllusionKeepTheirOwnCounters) {
    BattleScene* hell = start(BATTLE_TYPE_HELL);
    ASSERT_NE(hell->hellscorelabel, nullptr);
    EXPECT_EQ(hell->hellscorelabel->getString(), "Score");
    EXPECT_EQ(hell->hellscorelabel->getPosition(), engine::Vec2(640, 630));
    EXPECT_EQ(hell->illusionsteplabel, nullptr);

    sharedState();
    BattleScene* illusion = start(BATTLE_TYPE_ILLUSION);
    ASSERT_NE(illusion->illusionsteplabel, nullptr);
    EXPECT_EQ(illusion->illusionsteplabel->getString(), "1/5");
    EXPECT_EQ(illusion->illusionsteplabel->getPosition(), engine::Vec2(640, 630));
    EXPECT_EQ(illusion->hellscorelabel, nullptr);
}

TEST_F(BattleBanner, TheFloorTextFillsOnlyItsOneNumber) {
    // A translated text is no format: anything but its one integer stays as it is.
    struct FloorCase {
        const char* text;
        const char* shown;
    };
    // With floor 12, only the first integer conversion is filled: "Floor %i of %d" keeps its
    // second one as text, and "%s %n %d" keeps %s and %n untouched, so no argument is read for
    // them. A doubled percent sign becomes a single one, and a text without a conversion passes
    // through unchanged.
    for (const FloorCase& c : {FloorCase{"%d층", "12층"}, FloorCase{"Floor %i of %d", "Floor 12 of %d"},
                               FloorCase{"%s %n %d", "%s %n 12"}, FloorCase{"100%% floor %d", "100% floor 12"},
                               FloorCase{"no number", "no number"}}) {
        SCOPED_TRACE(c.text);
        sharedState();
        // The text is replaced after the state is renewed and before the start, because the title
        // is built while the battle starts.
        gm()->textTable["globalstr1743"]["en"] = c.text;
        BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
        EXPECT_EQ(b->wavelabel->getString(), c.shown);
    }
}

}  // namespace
