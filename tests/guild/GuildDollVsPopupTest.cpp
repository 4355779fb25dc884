/*
 * Tests the versus screen that comes before a doll battle: what it shows of the pairing stored in
 * GameManager, and what its attack, help and close controls do. An attack passes through a
 * confirmation to a "wroldguildstart" request, and the answer prepared for it leads either to a
 * message with the popup still open or to a fade into the battle scene. The pairing must be
 * applied before the popup opens, and the answer prepared before the attack is confirmed. Looped
 * cases dismiss the popup before the next one, since the helpers look it up by type.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleScene.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollVsPopup.h"
#include "lobby/InformationPopup.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/ReloadRetry.h"
#include "ui/ConformPopup.h"
#include "ui/RQMenuItem.h"
#include "guild/WorldWarFixture.h"

namespace worldwar_test {
namespace {

// The world-guild block as a reply 160 of state 0 leaves it.
struct Pairing {
    std::string myName = "Iron Oaks";
    int myMark = 4;
    int64_t myScore = 1200;
    std::string theirName = "Ash Vale";
    int theirMark = 9;
    int theirServer = 12;
    int64_t theirScore = 3400;
    int doll = 3;
    std::string dollName = "Stone Warden";
    int64_t dollHp = 1234567;
    int dollAttack = 999;
    int dollDefence = 4321;
    int tickets = 2;

    // Every field is written on each call, so a case does not inherit what an earlier popup wrote
    // back, such as the "Guardian" doll name.
    void apply() const {
        GameManager* m = GameManager::getInstance();
        m->worldGuildState = 0;
        // My own guild's name goes through selectedName, whereas the opponent's has a worldGuild
        // field of its own.
        m->selectedName = myName;
        m->worldGuildMark = myMark;
        m->worldGuildScore = myScore;
        m->worldGuildOpponentName = theirName;
        m->worldGuildOpponentMark = theirMark;
        m->worldGuildOpponentServer = theirServer;
        m->worldGuildOpponentScore = theirScore;
        m->worldGuildOpponentDoll = doll;
        m->worldGuildOpponentDollName = dollName;
        m->worldGuildOpponentDollHp = dollHp;
        m->worldGuildOpponentAttack = dollAttack;
        m->worldGuildOpponentDefence = dollDefence;
        m->worldGuildTickets = tickets;
    }
};

class GuildDollVsPopupTest : public WorldWarTest {
protected:
    GuildDollVsPopup* openWith(const Pairing& pairing) {
        pairing.apply();
        return open<GuildDollVsPopup>();
    }
    // Returns null when no menu item under the popup carries the tag.
    RQMenuItem* button(int tag) const {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(popup()))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    GuildDollVsPopup* popup() const { return h().find<GuildDollVsPopup>(); }
    // The attack confirmed: the attack button, then the confirmation's yes.
    void attackAndConfirm() {
        tap(button(GuildDollVsPopup::kAttackTag));
        ConformPopup* confirm = h().find<ConformPopup>();
        // A failed assertion leaves only this helper; the calling test goes on, so its later
        // failures may be mere consequences of this one.
        ASSERT_NE(confirm, nullptr);
        // The confirm button: x 660..880, y 120..233 of the design, at the x-offset.
        h().touch(770.f + offset(), 176.f);
        h().step();
    }
    std::vector<std::string> markPictures() const {
        std::vector<std::string> out;
        for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(popup())) {
            const std::string path = sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            // rfind with position 0 can match only at the start, which makes this a prefix test. A
            // sprite without a texture has an empty path and is left out.
            if (path.rfind("GuildScene/mark/", 0) == 0) out.push_back(path);
        }
        return out;
    }
};

TEST_F(GuildDollVsPopupTest, CardsShowBothGuildsWithMarksClampedAndGuestForAnEmptyName) {
    struct Case {
        int myMark, theirMark;
        std::string theirName;
        const char* myPicture;
        const char* theirPicture;
        const char* theirShownName;
    };
    // A mark outside 1 to 30 falls back to mark 1 at both ends: 31 shows mark1, not the nearest
    // valid mark30. The second row shows that the limits 30 and 1 themselves are kept.
    const Case cases[] = {
        {0, 31, "", "GuildScene/mark/mark1.png", "GuildScene/mark/mark1.png", "GUEST"},
        {30, 1, "Ash Vale", "GuildScene/mark/mark30.png", "GuildScene/mark/mark1.png", "Ash Vale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theirShownName);
        Pairing pairing;
        pairing.myMark = c.myMark;
        pairing.theirMark = c.theirMark;
        pairing.theirName = c.theirName;
        GuildDollVsPopup* shown = openWith(pairing);
        // The comparison fixes count and order too: exactly two mark pictures, mine found before
        // the opponent's.
        EXPECT_EQ(markPictures(), (std::vector<std::string>{c.myPicture, c.theirPicture}));
        EXPECT_NE(labelReading("Iron Oaks", shown), nullptr);
        EXPECT_NE(labelReading(c.theirShownName, shown), nullptr);
        // The versus screen does not write the name back (the matching screen does).
        EXPECT_EQ(gm()->worldGuildOpponentName, c.theirName);
        // The pairing does not set my server's 7, unlike the opponent's 12, so the two lines also
        // show that the servers are not mixed up.
        EXPECT_NE(labelReading("Server 7", shown), nullptr);
        EXPECT_NE(labelReading("Server 12", shown), nullptr);
        EXPECT_NE(labelReading("Score 1,200", shown), nullptr);
        EXPECT_NE(labelReading("Score 3,400", shown), nullptr);
        dismiss(shown);
    }
}

TEST_F(GuildDollVsPopupTest, DollFigureScaleFollowsItsIndexAndAnEmptyNameBecomesGuardian) {
    struct Case {
        int doll;
        float scale;
        const char* sheet;
    };
    // Dolls 4, 5, 10 and 11 fit two sheets per monster: for 10, (10 - 1) / 2 + 1 = 5 and (10 - 1)
    // % 2 + 1 = 2 give monster5_2. 0 and 15 fall back to monster1_1, yet their scale still follows
    // the raw index, so 15 keeps the 0.58 of doll 11 and 0 the 0.8 of doll 4.
    const Case cases[] = {{4, 0.8f, "MainScene/monster2_2.json"},  {5, 0.6f, "MainScene/monster3_1.json"},
                          {10, 0.6f, "MainScene/monster5_2.json"}, {11, 0.58f, "MainScene/monster6_1.json"},
                          {0, 0.8f, "MainScene/monster1_1.json"},  {15, 0.58f, "MainScene/monster1_1.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doll);
        Pairing pairing;
        pairing.doll = c.doll;
        pairing.dollName = "";
        GuildDollVsPopup* shown = openWith(pairing);
        auto* figure = h().find<skeleton::SkeletonAnimation>(shown);
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->getScaleX(), c.scale);
        EXPECT_EQ(figure->getJsonFile(), c.sheet);
        EXPECT_NE(labelReading("Guardian", shown), nullptr);
        // Unlike the opponent guild's "GUEST", this replacement is stored back in GameManager, so
        // later readers see it as well.
        EXPECT_EQ(gm()->worldGuildOpponentDollName, "Guardian");
        dismiss(shown);
    }
}

TEST_F(GuildDollVsPopupTest, DollValuesAreGroupedAndShrunkToTheirWidthAndTheTicketsFillTheirLine) {
    Pairing pairing;
    pairing.dollHp = 1234567;
    pairing.dollAttack = 999;
    // A negative value checks that the sign stays outside the grouping, and 999 that three digits
    // get no separator.
    pairing.dollDefence = -1234;
    pairing.tickets = 3;
    GuildDollVsPopup* shown = openWith(pairing);
    EXPECT_NE(labelReading("1,234,567", shown), nullptr);
    EXPECT_NE(labelReading("999", shown), nullptr);
    EXPECT_NE(labelReading("-1,234", shown), nullptr);
    EXPECT_NE(labelReading("Tickets 3", shown), nullptr);
    EXPECT_NE(labelReading("Stone Warden", shown), nullptr);
    dismiss(shown);

    // The largest int64 is the widest positive value, so it forces the font below 22 to fit the
    // 200 width. Its last digit also guards the precision: a detour through double would end in
    // 808.
    pairing.dollHp = 9223372036854775807LL;
    shown = openWith(pairing);
    engine::Label* hp = labelReading("9,223,372,036,854,775,807", shown);
    ASSERT_NE(hp, nullptr);
    EXPECT_LE(hp->getContentSize().width, 200.f);
    EXPECT_LT(hp->getTTFConfig().fontSize, 22.f);
    // The caption before it keeps its size, and the value stands 10 after it.
    engine::Label* caption = labelReading("globalstr297", shown);
    ASSERT_NE(caption, nullptr);
    // A caption 80 wide, for example, would put the value at 60 + 80 + 10 = 150.
    EXPECT_FLOAT_EQ(hp->getPositionX(), 60.f + caption->getContentSize().width + 10.f);
}

TEST_F(GuildDollVsPopupTest, AttackWithoutTicketsShowsMessage44AndWithATicketAsksTheConfirmation) {
    Pairing pairing;
    pairing.tickets = 0;
    openWith(pairing);
    tap(button(GuildDollVsPopup::kAttackTag));
    EXPECT_TRUE(showsAlarm(44));
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
    // The refusal is decided in the popup from the stored ticket count, without a request to the
    // server.
    EXPECT_EQ(sent("wroldguildstart"), 0u);
    dismiss(popup());

    pairing.tickets = 1;
    // 17 is only a marker different from 0, so the 0 read below proves that pressing attack resets
    // the index.
    savedata.setLoseRecodeIndex(17);
    openWith(pairing);
    tap(button(GuildDollVsPopup::kAttackTag));
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // the one assertion covers both.
    auto* confirm = dynamic_cast<ConformPopup*>(popup()->getChildByTag(GuildDollVsPopup::kConfirmTag));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getKind(), 11);
    EXPECT_EQ(savedata.getLoseRecodeIndex(), 0);
    // A second press replaces the confirmation instead of stacking one more.
    tap(button(GuildDollVsPopup::kAttackTag));
    EXPECT_EQ(h().findAllOf<ConformPopup>().size(), 1u);
}

TEST_F(GuildDollVsPopupTest, EachAnswerOfTheStartRemovesTheConfirmationFirst) {
    struct Case {
        int verdict;
        int alarm;
    };
    // Verdict 2 brings the same message 44 as an attack without tickets, although the default
    // pairing has two: the server's answer counts even when the stored tickets allowed the attack.
    const Case cases[] = {{2, 44}, {10000, 191}, {11000, 193}, {0, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        // Requests of earlier cases are forgotten here, so the count of one below belongs to this
        // case alone.
        http->clearRequests();
        answerReturn("wroldguildstart", c.verdict, 1);
        openWith(Pairing());
        attackAndConfirm();
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_EQ(sent("wroldguildstart"), 1u);
        EXPECT_EQ(h().find<ConformPopup>(), nullptr);
        EXPECT_EQ(h().find<ServerLoadingPopup>(), nullptr);
        EXPECT_TRUE(showsAlarm(c.alarm));
        // A refused start leaves the versus screen open beneath the message.
        ASSERT_NE(popup(), nullptr);
        dismiss(popup());
    }
}

TEST_F(GuildDollVsPopupTest, AnAcceptedStartFadesToBlackAndTheDollBattleReplacesTheScene) {
    answerReturn("wroldguildstart", 1, 1);
    openWith(Pairing());
    attackAndConfirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
    // The answer alone does not change the scene: the hub still runs while the fade goes on, and
    // the battle has replaced it by the end of the next half second.
    EXPECT_EQ(h().scene(), hub);
    h().stepSeconds(0.5f);
    ASSERT_NE(h().scene(), hub);
    EXPECT_NE(h().find<BattleScene>(), nullptr);
}

TEST_F(GuildDollVsPopupTest, WhenTheRunnerGivesUpTheRetrySendsTheSameStartAgain) {
    answer("wroldguildstart", Reply::failure("offline"), 5);
    answerReturn("wroldguildstart", 2);
    openWith(Pairing());
    attackAndConfirm();
    // The wait is bounded in steps, so a reload popup that never comes fails the test instead of
    // hanging it.
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 12));
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(settle());
    h().step();
    const auto bodies = bodiesOf("wroldguildstart");
    // Five failed sends use up the prepared failures and the retry makes the sixth, which gets
    // verdict 2. The last body equals the first, so the retry repeats the start unchanged.
    ASSERT_EQ(bodies.size(), 6u);
    EXPECT_EQ(bodies.back(), bodies.front());
    EXPECT_TRUE(showsAlarm(44));
    EXPECT_NE(popup(), nullptr);
}

TEST_F(GuildDollVsPopupTest, HelpOpensTheWarPageAndTheRussianTitleSitsTenHigher) {
    openWith(Pairing());
    tap(button(GuildDollVsPopup::kHelpTag));
    EXPECT_NE(h().find<InformationPopup>(), nullptr);
    EXPECT_EQ(savedata.getwhatpopupcnt(), 34);
    engine::Label* title = labelReading("globalstr2077", popup());
    ASSERT_NE(title, nullptr);
    // The height is copied out before the dismissal, because the label belongs to the popup being
    // closed.
    const float englishY = title->getPositionY();
    dismiss(popup());

    gm()->language = 7;
    // The Russian text is set to the key itself, so the same label search finds the title in both
    // languages. Both settings are made before the popup is opened again.
    gm()->textTable["globalstr2077"]["ru"] = "globalstr2077";
    openWith(Pairing());
    title = labelReading("globalstr2077", popup());
    ASSERT_NE(title, nullptr);
    // A positive difference means higher on the screen, as y grows upwards.
    EXPECT_FLOAT_EQ(title->getPositionY() - englishY, 10.f);
}

TEST_F(GuildDollVsPopupTest, CloseCoverAndBackKeyClose) {
    // The helper gets a function that opens the popup and returns its close cover, so it decides
    // itself when a new popup is needed.
    expectCloseCoverDrags<GuildDollVsPopup>([this] { return openWith(Pairing())->getCloseCover(); });
    openWith(Pairing());
    expectBackKeyOnlyAtGuardZero<GuildDollVsPopup>();
}

}  // namespace
}  // namespace worldwar_test
