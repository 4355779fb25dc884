// The top bar, the ticket clock, the red dots and the unlock lighting, all from the shared
// state, and the redraws other screens ask for.
#include "LobbyTestFixture.h"
#include "lobby/TownPicture.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/AlarmKind.h"

namespace {

// The bar is read through its nodes: tags 1 to 4 are the profile, ticket, gold and diamond frames,
// and the bottom buttons follow from tag 6. The tests write the save first and then either open a
// town or ask a live one for a refresh, since the save is where the bar gets its values.
class TownTopBar : public LobbyTestFixture {
public:
    // The labels of a top-bar frame (tag 1 to 4).
    std::vector<std::string> frameTexts(int tag) const {
        std::vector<std::string> out;
        // The profile frame holds several labels, among them the level, name and percent, so tests
        // search it. The ticket, gold and diamond frames hold one label each and can be compared
        // as a whole list.
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(tag))) out.push_back(label->getString());
        return out;
    }
    bool frameShows(int tag, const std::string& text) const {
        const std::vector<std::string> texts = frameTexts(tag);
        // The whole text must match, so "30" is not found in a label such as "3/30".
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    engine::Sprite* redDotOf(engine::Node* parent) const {
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The dot is known by its picture, among the direct children only. A sprite may have
            // no texture, so that is tested before its path is read.
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "MainScene/newred.png") return sprite;
        }
        return nullptr;
    }
    // The dot of a button stays among its children and is only shown or hidden, so redDotOf finds
    // it in both states. The argument is the stored flag's number plus one: the quest flag 3 is
    // asked for as 4, on the button with tag 9.
    bool bottomDotShown(int d) const { return redDotOf(barButton(5 + d))->isVisible(); }
};

TEST_F(TownTopBar, TheBarShowsTheStoredValues) {
    save.setmainlv(30);
    save.setmainxp(60);
    save.setmyticketvalue(1234, false);
    save.setmygoldvalue(1234567.0);
    save.setmydiavalue(98765);
    save.setticketstarttime(0);
    openTown();
    // Level 30 needs 30 x 30 - 150 = 750 points: 60 of them are 8 %.
    EXPECT_TRUE(frameShows(1, "30"));
    EXPECT_TRUE(frameShows(1, "Hero"));
    EXPECT_TRUE(frameShows(1, "8%"));
    // The count may stand above the cap and is shown as stored, with the cap of 30 + 4 = 34 behind
    // it.
    EXPECT_TRUE(frameShows(2, "1,234/34"));
    EXPECT_TRUE(frameShows(3, "1,234,567"));
    EXPECT_TRUE(frameShows(4, "98,765"));
    EXPECT_EQ(town->getTicketCap(), 34);
}

TEST_F(TownTopBar, TheTicketCapGrowsWithTheLevelUpTo99) {
    struct Case {
        int level;
        int cap;
    };
    // The cap is the level plus 4: level 1 gives 5 and level 95 gives 99. Level 96 would give 100
    // and level 120 would give 124, and both are held at 99.
    for (const Case c : {Case{1, 5}, Case{95, 99}, Case{96, 99}, Case{120, 99}}) {
        SCOPED_TRACE(c.level);
        save.setmainlv(c.level);
        openTown();
        EXPECT_EQ(town->getTicketCap(), c.cap);
    }
}

TEST_F(TownTopBar, TheExperienceBarFillsToItsNeed) {
    const int need = 750;  // level 30: 30 x 30 - 150
    struct Case {
        int xp;
        const char* percent;
        float width;
    };
    // The width is 155 x points / need, with the share held at 1: 800 of 750 points still give 100
    // % and 155.
    const Case cases[] = {{need, "100%", 155.f}, {need + 50, "100%", 155.f}, {0, "0%", 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        save.setmainxp(c.xp);
        openTown();
        EXPECT_TRUE(frameShows(1, c.percent));
        const std::vector<const engine::DrawItem*> bar = h().drawnWithTexture("MainScene/xpbar.png");
        // An empty bar has no width to measure, and it may not be drawn at all, so only its
        // percent text is checked.
        if (c.width > 0.f) {
            ASSERT_FALSE(bar.empty());
            EXPECT_FLOAT_EQ(bar.front()->textureRect.size.width, c.width);
            EXPECT_TRUE(bar.front()->flippedX);
        }
    }
}

TEST_F(TownTopBar, LongNicknamesAndLargeGoldGetSmallerLetters) {
    struct Case {
        const char* nickname;
        double gold;
        float nicknameSize;
        float goldSize;
    };
    // The pairs sit on both sides of the limits. Gold of exactly 1,000,000,000 keeps size 27 and
    // one more drops to 22. The second nickname has only three letters but nine bytes in UTF-8,
    // and it gets the smaller size where eight plain letters do not, which fits a length counted
    // in bytes.
    const Case cases[] = {{"Eightchr", 1000000000.0, 25.f, 27.f}, {"용사님", 1000000001.0, 22.f, 22.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        // The nickname is read from the device's store under this key, so it is set there and not
        // through the save.
        store().setString("savsetmyidchar", c.nickname);
        save.setmygoldvalue(c.gold);
        openTown();
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(1))) {
            if (label->getString() == c.nickname) { EXPECT_FLOAT_EQ(label->getFontSize(), c.nicknameSize); }
        }
        int goldLabels = 0;
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(3))) {
            EXPECT_FLOAT_EQ(label->getFontSize(), c.goldSize);
            ++goldLabels;
        }
        // The gold is expected in a single label, so no second one may lie beneath it with an
        // older value.
        EXPECT_EQ(goldLabels, 1);
    }
}

TEST_F(TownTopBar, TheTicketClockDerivesTheCountFromTheServersClock) {
    struct Case {
        int remaining;
        int tickets;
        int expected;
    };
    // Cap 10 at level 6.
    const Case cases[] = {{1, 3, 9}, {599, 3, 9}, {600, 3, 8}, {0, 3, 10}, {300, 10, 10}, {300, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remaining << " s, " << c.tickets << " tickets");
        save.setmainlv(6);
        save.setservernowtime(5000);
        // Despite its name this value is the server second at which the tickets will be full, so
        // the time left is this value minus the server's present second.
        save.setticketstarttime(5000 + c.remaining);
        save.setmyticketvalue(c.tickets, false);
        openTown();
        // The ticket clock works by the second, so slightly more than one second must pass before
        // the count is sure to be set.
        h().stepSeconds(1.1f);
        EXPECT_EQ(save.getmyticketvalue(), c.expected);
    }
}

// The clock moved on (a phone left for a while): the bar shows the clock's count from the next
// frame, with the town in front and on the frame the town comes back from a screen over it,
// however much of its second the ticket clock's label has left; the stored count follows under
// a screen over the town too, where the next reply may be read, and after a load that set the
// server's time anew (the device's seconds counted from 0 again).
TEST_F(TownTopBar, TheTicketCountFollowsTheClockFromTheFrameItMoved) {
    // Cap 10 at level 6; full 3,000 s after the server's 5,000: 6 missing.
    save.setmainlv(6);
    save.setservernowtime(5000);
    save.setticketstarttime(5000 + 3000);
    save.setmyticketvalue(4, false);
    // This is the device second that belongs to the server's 5,000. The present server time is
    // that value plus the device seconds passed since.
    GameManager::getInstance()->initnowtime = static_cast<int>(kStartSeconds);
    openTown();
    h().stepSeconds(1.1f);
    ASSERT_EQ(save.getmyticketvalue(), 4);
    // The server's time is now 5,000 + 1,800 = 6,800, so 1,200 s are left until 8,000. That makes
    // 1,200 / 600 + 1 = 3 missing and 7 tickets.
    engine::Clock::setWallOverride(kStartSeconds + 1800);
    h().step(2);
    EXPECT_EQ(save.getmyticketvalue(), 7);
    EXPECT_TRUE(frameShows(2, "7/10")) << "the town in front";
    // The empty scene covers the town, so from here on the stored count has to move without the
    // town in front.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    h().step(2);
    // The load: the server's 6,800 at the device's present second.
    save.setservernowtime(5000 + 1800);
    // Both values must be moved together. With the old device second the 1,800 s would count
    // twice: 6,800 + 1,800 = 8,600 is past 8,000, and the tickets would be full too early.
    GameManager::getInstance()->initnowtime = static_cast<int>(kStartSeconds + 1800);
    h().step(2);
    ASSERT_EQ(save.getmyticketvalue(), 7);
    // 600 s to the cap: 2 missing.
    engine::Clock::setWallOverride(kStartSeconds + 2400);
    h().step(2);
    EXPECT_EQ(save.getmyticketvalue(), 8) << "a screen over the town";
    // Now it is 6,800 + 1,800 = 8,600, past the 8,000 at which the tickets are full, so nothing is
    // missing.
    engine::Clock::setWallOverride(kStartSeconds + 3600);
    engine::Director::getInstance()->popScene();
    // Only one frame follows the return, as the bar must already be right in the first one the
    // player sees.
    h().step();
    EXPECT_EQ(save.getmyticketvalue(), 10);
    EXPECT_TRUE(frameShows(2, "10/10")) << "the town back on top";
}

TEST_F(TownTopBar, HoldingTheTicketFrameShowsTheClockBox) {
    save.setmainlv(6);
    save.setservernowtime(5000);
    // The 3,725 s left agree with the stored count: 3,725 / 600 + 1 = 7 missing of 10 leaves 3.
    // They are 62 minutes and 5 seconds, and 62 mod 10 gives the 2 minutes to the next ticket.
    save.setticketstarttime(5000 + 3725);
    save.setmyticketvalue(3, false);
    openTown();
    h().stepSeconds(1.1f);
    engine::Node* frame = barButton(2);
    const engine::Vec2 at = worldCentre(frame);
    h().touchDown(at.x, at.y);
    h().step();
    // "next %d %s%d" is filled with minutes mod 10, the seconds pad and the seconds: 2, "0", 5.
    EXPECT_TRUE(h().showsText("next 2 05"));
    // The finger stays down while it leaves the frame, so it is the move and not the release that
    // has to hide the box and take back the pressed colour.
    h().touchMove(at.x, at.y - 200.f);
    h().step();
    EXPECT_FALSE(h().showsText("next 2 05")) << "sliding off hides it";
    EXPECT_EQ(frame->getColor().r, 255);
    // The touch is ended so that no finger is left on the screen for what comes after.
    h().touchUp(at.x, at.y - 200.f);
}

TEST_F(TownTopBar, FullTicketsShowTheFullText) {
    save.setmainlv(6);
    // With 12 of 10 tickets there is no next one to wait for, so holding the frame shows a fixed
    // text in place of the time.
    save.setmyticketvalue(12, false);
    openTown();
    h().stepSeconds(1.1f);
    const engine::Vec2 at = worldCentre(barButton(2));
    h().touchDown(at.x, at.y);
    h().step();
    EXPECT_TRUE(h().showsText("globalstr680"));
    h().touchUp(at.x, at.y);
}

TEST_F(TownTopBar, RedDotsFollowTheStoredFlags) {
    struct Case {
        const char* name;
        int dot;
        int tutorial;
        bool questDone;
        bool shown;
    };
    // A flag alone is not enough everywhere. The book's dot stays dark at tutorial step 8 and the
    // profile's at step 12, the bag's shows at step 9, and the quest dot also needs a finished
    // quest.
    const Case cases[] = {
        {"equipment", 0, 999, false, true},       {"book", 1, 999, false, true},
        {"book in early tutorial", 1, 8, false, false}, {"bag", 2, 9, false, true},
        {"quests with one done", 3, 999, true, true},   {"quests with none done", 3, 999, false, false},
        {"skills", 4, 999, false, true},          {"mailbox", 5, 999, false, true},
        {"profile", 6, 999, false, true},         {"profile in tutorial", 6, 12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other flags are cleared first, so any second dot that lights up is an error the loop
        // below finds.
        for (int i = 0; i <= 6; ++i) save.setnewredonoff(i, 0);
        save.setnewredonoff(c.dot, 1);
        save.settutorialcnt(c.tutorial);
        // Quest values left from the round before could light the quest dot, so they are set back
        // to 0. Quest 2 is then finished by a value of 1.
        for (int q = 0; q <= 23; ++q) save.setquestvalue(q, 0);
        if (c.questDone) save.setquestvalue(2, 1);
        openTown();
        for (int i = 0; i <= 5; ++i) EXPECT_EQ(bottomDotShown(i + 1), i == c.dot && c.shown) << i;
        // Flag 6 belongs to the profile, whose dot sits in the top bar's first frame and not on a
        // bottom button.
        EXPECT_EQ(redDotOf(barButton(1))->isVisible(), c.dot == 6 && c.shown);
    }
}

TEST_F(TownTopBar, TheQuestDotNeedsAQuestAtItsTargetNotTakenToday) {
    struct Case {
        int quest;
        int progress;
        int takenToday;
        bool lights;
    };
    // Quest 0 shows its target from both sides: 9 is too few and 10 is enough. Quest 17 is still
    // short at 50, while quest 16 is done at 3. The last row has progress but was taken today, so
    // it does not light.
    const Case cases[] = {{0, 9, 0, false}, {0, 10, 0, true}, {7, 5, 0, true},   {11, 2, 0, false},
                          {16, 3, 0, true}, {17, 50, 0, false}, {19, 9, 0, false}, {5, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quest " << c.quest << " at " << c.progress);
        for (int q = 0; q <= 23; ++q) {
            save.setquestvalue(q, 0);
            save.setquesttodayonoff(q, 0);
        }
        save.setquestvalue(c.quest, c.progress);
        save.setquesttodayonoff(c.quest, c.takenToday);
        // The stored flag is on in each round, so the quests alone decide whether the dot shows.
        save.setnewredonoff(3, 1);
        openTown();
        EXPECT_EQ(town->bCheckQuestSucess(), c.lights);
        EXPECT_EQ(bottomDotShown(4), c.lights);
    }
}

// Refreshes of a live town, each changing some values and bringing others back to what they
// were: every label shows the values of the last refresh, at its size, and the experience bar
// its width.
TEST_F(TownTopBar, EachRefreshShowsItsOwnValuesWhetherNewOrBack) {
    save.setmainlv(30);
    // With 0 here the stored count is expected to stand, although 3 tickets are under the cap of
    // 34.
    save.setticketstarttime(0);
    openTown();
    struct Step {
        double gold;
        int diamonds;
        int tickets;
        int xp;  // of the 750 level 30 needs
        const char* goldText;
        float goldSize;
        const char* ticketText;
        const char* diamondText;
        const char* percent;
        float barWidth;  // 155 x xp / 750
    };
    // The second row raises only the gold, and the third brings it back while diamonds and points
    // change. The fourth returns those and changes the tickets, and the last repeats the fourth. A
    // label that skips its redraw by comparing with the wrong earlier value would show up in one
    // of them.
    const Step steps[] = {
        {1000.0, 5, 3, 375, "1,000", 27.f, "3/34", "5", "50%", 77.5f},
        {2000000000.0, 5, 3, 375, "2,000,000,000", 22.f, "3/34", "5", "50%", 77.5f},
        {1000.0, 6, 3, 150, "1,000", 27.f, "3/34", "6", "20%", 31.f},
        {1000.0, 5, 12, 375, "1,000", 27.f, "12/34", "5", "50%", 77.5f},
        {1000.0, 5, 12, 375, "1,000", 27.f, "12/34", "5", "50%", 77.5f},
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        const Step& s = steps[k];
        save.setmygoldvalue(s.gold);
        save.setmydiavalue(s.diamonds);
        save.setmyticketvalue(s.tickets, false);
        save.setmainxp(s.xp);
        // The save's setters do not redraw the bar by themselves. This request does, in the next
        // frame.
        save.setmainvaluenew(9);
        h().step();
        EXPECT_TRUE(frameShows(2, s.ticketText));
        // The whole list is compared, so a label left over from the refresh before would fail the
        // test as well as a wrong text.
        EXPECT_EQ(frameTexts(3), std::vector<std::string>{s.goldText});
        EXPECT_EQ(frameTexts(4), std::vector<std::string>{s.diamondText});
        EXPECT_TRUE(frameShows(1, s.percent));
        EXPECT_TRUE(frameShows(1, "30"));
        EXPECT_TRUE(frameShows(1, "Hero"));
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(3))) {
            // The size has to go down to 22 with the two billion and come back to 27 afterwards.
            EXPECT_FLOAT_EQ(label->getFontSize(), s.goldSize);
        }
        const std::vector<const engine::DrawItem*> bar = h().drawnWithTexture("MainScene/xpbar.png");
        // One bar only: an old one still drawn under the new one would give two.
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_FLOAT_EQ(bar.front()->textureRect.size.width, s.barWidth);
        EXPECT_TRUE(bar.front()->flippedX);
    }
}

// A level up alone, with the same tickets and experience points, changes the level, the share of
// the next level's need and the ticket cap the ticket frame shows.
TEST_F(TownTopBar, ALevelUpAloneRedrawsTheLevelItsShareAndTheTicketCap) {
    save.setmainlv(30);
    save.setmainxp(375);
    save.setmyticketvalue(3, false);
    save.setticketstarttime(0);
    openTown();
    ASSERT_TRUE(frameShows(2, "3/34"));
    ASSERT_TRUE(frameShows(1, "50%"));
    // Nothing but the level changes. Points and tickets keep their values, so a refresh that looks
    // only at those would miss that the share and the cap depend on the level too.
    save.setmainlv(31);
    save.setmainvaluenew(9);
    h().step();
    // Level 31 needs 30 x 31 - 150 = 780 points: 375 of them are 48 %; its cap is 31 + 4.
    EXPECT_TRUE(frameShows(1, "31"));
    // The old level must be gone and not merely be covered by the new one.
    EXPECT_FALSE(frameShows(1, "30"));
    EXPECT_TRUE(frameShows(1, "48%"));
    EXPECT_TRUE(frameShows(2, "3/35"));
    const std::vector<const engine::DrawItem*> bar = h().drawnWithTexture("MainScene/xpbar.png");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar.front()->textureRect.size.width, 155.f / 780.f * 375.f);
}

TEST_F(TownTopBar, ARefreshRequestRedrawsDotsAndValues) {
    openTown();
    EXPECT_FALSE(bottomDotShown(6));
    save.setnewredonoff(5, 1);
    save.setmydiavalue(4321);
    save.setmainvaluenew(9);
    h().step();
    EXPECT_TRUE(bottomDotShown(6));
    EXPECT_TRUE(frameShows(4, "4,321"));
    // The town sets the request back to 0 once it is served, so one request gives one refresh.
    EXPECT_EQ(save.getmainvaluenew(), 0);

    // The quest list's experience code redraws only the first part of the bar.
    save.setmydiavalue(5555);
    // Code 111 leaves the diamond frame as it was, so 5,555 must not appear yet. The balance flag
    // then brings the other values up to date and is cleared in its turn.
    save.setmainvaluenew(111);
    h().step();
    EXPECT_FALSE(frameShows(4, "5,555"));
    GameManager::getInstance()->balanceChanged = 1;
    h().step();
    EXPECT_TRUE(frameShows(4, "5,555"));
    EXPECT_EQ(GameManager::getInstance()->balanceChanged, 0);
}

// A tick may refresh the bar twice (its refresh request, then a balance change), and a refresh
// may find nothing new: each label keeps the text, size and effects of the last values.
TEST_F(TownTopBar, RefreshesInOneTickOrWithNothingNewKeepEachLabelsLook) {
    save.setmainlv(30);
    save.setmainxp(60);
    save.setmyticketvalue(3, false);
    save.setmygoldvalue(1000.0);
    save.setmydiavalue(5);
    save.setticketstarttime(0);
    openTown();
    struct Step {
        int valuesNew;
        int xp;  // of the 750 level 30 needs
        int diamonds;
        const char* percent;
        const char* diamondText;
        float barWidth;  // 155 x xp / 750
    };
    // The first and third rows set a refresh code together with the balance flag, so the bar is
    // refreshed twice in one tick. The second and fourth repeat the values with the balance flag
    // alone, so that refresh finds nothing new. The widths follow from the points: 155 x 600 / 750
    // = 124 and 155 x 75 / 750 = 15.5.
    const Step steps[] = {
        {111, 600, 77, "80%", "77", 124.f},
        {0, 600, 77, "80%", "77", 124.f},
        {9, 75, 1234, "10%", "1,234", 15.5f},
        {0, 75, 1234, "10%", "1,234", 15.5f},
    };
    // Finds a label by its exact text so that its look can be checked. It gives null when no label
    // shows the text, which the callers test before they use it.
    const auto labelShowing = [this](int tag, const std::string& text) -> engine::Label* {
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(tag)))
            if (label->getString() == text) return label;
        return nullptr;
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        const Step& s = steps[k];
        save.setmainxp(s.xp);
        save.setmydiavalue(s.diamonds);
        save.setmainvaluenew(s.valuesNew);
        // Set in each round, since the town clears it when it has redrawn the balances.
        GameManager::getInstance()->balanceChanged = 1;
        h().step();

        engine::Label* percent = labelShowing(1, s.percent);
        ASSERT_NE(percent, nullptr);
        EXPECT_FLOAT_EQ(percent->getFontSize(), 14.f);
        EXPECT_EQ(percent->getOutlineSize(), 1);
        EXPECT_EQ(percent->getOutlineColor(), engine::Color4B(26, 54, 109, 255));
        EXPECT_TRUE(percent->isShadowEnabled());
        // The percent has both an outline and a shadow, and the effect type names the shadow. The
        // level below has the outline as its type. The looks differ, so a redraw that applied one
        // style to both would be seen.
        EXPECT_EQ(percent->getLabelEffectType(), engine::LabelEffect::SHADOW);

        engine::Label* level = labelShowing(1, "30");
        ASSERT_NE(level, nullptr);
        EXPECT_FLOAT_EQ(level->getFontSize(), 24.f);
        EXPECT_EQ(level->getOutlineSize(), 2);
        EXPECT_EQ(level->getColor(), engine::Color3B(255, 60, 0));
        EXPECT_EQ(level->getLabelEffectType(), engine::LabelEffect::OUTLINE);

        // The tickets and the gold keep their values through the rounds while the diamonds change,
        // so both kept and rewritten labels are checked for the same look.
        const std::pair<int, const char*> balances[] = {{2, "3/34"}, {3, "1,000"}, {4, s.diamondText}};
        for (const auto& [tag, text] : balances) {
            SCOPED_TRACE(text);
            EXPECT_EQ(frameTexts(tag), std::vector<std::string>{text});
            engine::Label* balance = labelShowing(tag, text);
            ASSERT_NE(balance, nullptr);
            EXPECT_FLOAT_EQ(balance->getFontSize(), 27.f);
            // The balances have a shadow and no outline, so an outline brought in by a redraw
            // would be caught here.
            EXPECT_FALSE(balance->isOutlineEnabled());
            EXPECT_EQ(balance->getShadowOffset(), engine::Size(2.f, -2.f));
            EXPECT_EQ(balance->getLabelEffectType(), engine::LabelEffect::SHADOW);
        }
        const std::vector<const engine::DrawItem*> bar = h().drawnWithTexture("MainScene/xpbar.png");
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_FLOAT_EQ(bar.front()->textureRect.size.width, s.barWidth);
    }
}

TEST_F(TownTopBar, PlateDotsFollowTheArenaAndGoldMineFlags) {
    struct Case {
        int vs;
        int pure;
        int mine;
    };
    // The arena's dot stands for two flags and lights when either is set, while the mine's follows
    // its own flag. The rows never light both plates through the same flag.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.vs << c.pure << c.mine);
        save.setvsnewonoff(c.vs);
        save.setpurenewonoff(c.pure);
        save.setgoldmakenewonoff(c.mine);
        openTown();
        engine::Sprite* arenaPlate = nullptr;
        engine::Sprite* minePlate = nullptr;
        for (engine::Node* node : town->getTownLayer()->getChildren()) {
            auto* plate = dynamic_cast<engine::Sprite*>(node);
            // The plates are recognised by the dot they carry, hidden or not. The first one found
            // is taken as the arena's and the second as the mine's, so the order of the town
            // layer's children matters here.
            if (!plate || !redDotOf(plate)) continue;
            (arenaPlate ? minePlate : arenaPlate) = plate;
        }
        // The second plate is set only after the first, so this one check covers both pointers.
        ASSERT_NE(minePlate, nullptr);
        EXPECT_EQ(redDotOf(arenaPlate)->isVisible(), c.vs == 1 || c.pure == 1);
        EXPECT_EQ(redDotOf(minePlate)->isVisible(), c.mine == 1);
    }
}

// The contents open at one level. The test also expects the numbers that are not listed to be
// closed, so a new content or a changed level must be entered here.
struct Unlock {
    int level;
    std::vector<int> open;
};

TEST_F(TownTopBar, ContentsUnlockByLevelAndLightUp) {
    const Unlock unlocks[] = {{1, {3, 4}},
                              {4, {1, 2, 3, 4}},
                              {13, {1, 2, 3, 4, 9, 10}},
                              {27, {1, 2, 3, 4, 5, 6, 7, 9, 10}},
                              {50, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    for (const Unlock& u : unlocks) {
        SCOPED_TRACE(u.level);
        save.setmainlv(u.level);
        openTown();
        // Both directions are checked: at level 13 contents 9 and 10 must be open, and 5 to 8 and
        // 11 must still be closed.
        for (int n = 1; n <= 11; ++n) {
            const bool open = std::find(u.open.begin(), u.open.end(), n) != u.open.end();
            EXPECT_EQ(town->isContentOpen(n), open) << "content " << n;
        }
        // The mirror's building shows its lock by its colour.
        auto* mirror = dynamic_cast<skeleton::SkeletonAnimation*>(
            h().findAll([](const engine::Node* n) {
                   auto* s = dynamic_cast<const skeleton::SkeletonAnimation*>(n);
                   return s && s->getJsonFile() == "MainScene/mirror.json";
               }).front());
        // The colour changes at level 17, between the rows for 13 and 27: a red value of 105 means
        // locked and 255 means lit.
        EXPECT_EQ(mirror->getColor().r, u.level >= 17 ? 255 : 105);
    }
}

// The name plates on the street carry their picture at its size whether the town made its own
// picture or took the one made before it: at stage 10 the tower's stays hidden, the guild hall's
// shows from level 15, and the arena's (content 2) shows at every level.
TEST_F(TownTopBar, ShownNamePlatesCarryTheirPictureOnEveryEntry) {
    struct Case {
        int level;
        int shownPlates;
    };
    // Level 1: contents 3 and 4 and the arena's; 13: six contents; 50: all eleven and the hall.
    const Case cases[] = {{1, 3}, {13, 6}, {50, 12}};
    for (const Case& c : cases) {
        for (const bool madeBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << (madeBefore ? ", picture made before" : ""));
            save.setmainlv(c.level);
            // A picture kept from an earlier round would make the two variants the same, so it is
            // dropped before each town opens.
            TownPicture::dropAhead();
            if (madeBefore) {
                // The picture is made in parts, one for each call, and the loop goes on until a
                // call reports that nothing is left.
                while (TownPicture::makeAheadPart()) {
                }
            }
            openTown();
            int shown = 0;
            int bare = 0;
            for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(town->getTownLayer())) {
                // The search also goes into the buildings, so only direct children of the town
                // layer at z 3 count as street plates. The hall's plate lies deeper and is counted
                // on its own below.
                if (sprite->getParent() != town->getTownLayer() || sprite->getLocalZOrder() != 3) continue;
                // A sprite at this place without a texture is a plate that never got its picture.
                // It is counted even when hidden, and none may be left.
                if (!sprite->getTexture()) {
                    ++bare;
                    continue;
                }
                // A hidden plate is left out, such as the tower's at stage 10, so the count is of
                // what the player sees.
                if (sprite->getTexture()->getPath() != "MainScene/contentsname.png" || !sprite->isVisible()) continue;
                EXPECT_FLOAT_EQ(sprite->getContentSize().width, 250.f);
                EXPECT_FLOAT_EQ(sprite->getContentSize().height, 66.f);
                ++shown;
            }
            EXPECT_EQ(bare, 0);
            int hall = 0;
            engine::Node* guildHall = h().findByTag(MainScene::kGuildHallTag, town->getTownLayer());
            for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(guildHall)) {
                const bool plate = sprite->getTexture() && sprite->getTexture()->getPath() == "MainScene/contentsname.png";
                if (plate && sprite->isVisible()) ++hall;
            }
            // The hall's plate is added to those on the street: at level 50 that is 11 + 1 = 12,
            // while at level 13 the hall still adds nothing.
            EXPECT_EQ(shown + hall, c.shownPlates);
        }
    }
}

TEST_F(TownTopBar, TheGuildHallAndTheWorldGateLightAtTheirLevels) {
    struct Case {
        int level;
        int hall;
        int gate;
    };
    // The levels stand in pairs around each limit: the hall goes from 111 to 255 between 14 and
    // 15, the gate from 105 to 255 between 79 and 80. The dimmed colours of the two differ.
    for (const Case c : {Case{14, 111, 105}, Case{15, 255, 105}, Case{79, 255, 105}, Case{80, 255, 255}}) {
        SCOPED_TRACE(c.level);
        save.setmainlv(c.level);
        openTown();
        EXPECT_EQ(h().findByTag(MainScene::kGuildHallTag, town->getTownLayer())->getColor().r, c.hall);
        EXPECT_EQ(h().findByTag(MainScene::kWorldGateTag, town->getTownLayer())->getColor().r, c.gate);
    }
}

TEST_F(TownTopBar, ALevelUpElsewhereRefreshesTheLocksOfTheLiveTown) {
    save.setmainlv(16);
    openTown();
    EXPECT_FALSE(town->isContentOpen(5));
    save.setmainlv(17);
    town->checkLevelUp();
    // The new level is already stored, but checkLevelUp compares nothing by itself. It acts only
    // when realtempvalue14 asks for it, so a screen that raises the level must set that value too.
    EXPECT_FALSE(town->isContentOpen(5)) << "nothing asked for it";
    save.setrealtempvalue14(1);
    town->checkLevelUp();
    EXPECT_TRUE(town->isContentOpen(5));
    // The request is taken back once it is served, so the next call does not repeat the work.
    EXPECT_EQ(save.getrealtempvalue14(), 0);
}

TEST_F(TownTopBar, APendingUnlockIsConsumedWhenTheTownIsBuilt) {
    save.setrealtempvalue14(1);
    openTown();
    // A town built at the present level already has its locks right, so a request that was waiting
    // must not remain for a later check.
    EXPECT_EQ(save.getrealtempvalue14(), 0);
}

TEST_F(TownTopBar, TheNicknameChangeRaisesTheVipPointsAndTellsThePlayer) {
    // 300 points from 0 stay at VIP 0 (message 76); from 1,800 they reach VIP 1 (the shop).
    for (const int before : {0, 1800}) {
        SCOPED_TRACE(before);
        openTown();
        store().setString("savsetmyidchar", "Renamed");
        save.setmyvippoint(before);
        // The value 2 tells the town that the nickname was changed. The new name and the old
        // points are stored before it, because the town works from both when it takes up the
        // request.
        save.setrealtempvalue18(2);
        h().step(2);
        EXPECT_TRUE(frameShows(1, "Renamed"));
        EXPECT_EQ(save.getmyvippoint(), before + 300);
        EXPECT_EQ(save.getrealtempvalue18(), 0);
        const bool vipRose = before == 1800;
        engine::Node* shop = town->getChildByTag(MainScene::kDiaPopupTag);
        // The shop must open only when the VIP level rose. Without a rise the banner of kind 76 is
        // all the player gets, with a rise it is kind 30.
        EXPECT_EQ(shop != nullptr && shop->getName() == "DiaPopup", vipRose);
        EXPECT_EQ(save.getrealtempvalue5(), 0);
        EXPECT_EQ(showsBanner(AlarmKind::keyOf(vipRose ? 30 : 76)), true);
    }
}

}  // namespace
