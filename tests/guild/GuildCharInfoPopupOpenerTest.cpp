// The openers' road to the sheet: a member row asks for request 70, the opener's tick pushes the
// sheet once the reply of its own context is in, and the sheet shows what the reply stored.
#include "GuildCharInfoPopupFixture.h"
#include "support/DrawnFrame.h"

#include <regex>
#include <sstream>

using namespace guild_sheet_test;

namespace {

// A member list standing in for my guild's panel, another guild's card or the applicants: its
// tick does what theirs does with the sheet's reply.
class MemberList : public engine::Layer {
public:
    static MemberList* create(int context) {
        auto* list = new MemberList();
        list->context = context;
        list->init();
        list->autorelease();
        list->schedule([list](float) { list->pushed += GuildCharInfoPopup::pushWhenAnswered(list->context) ? 1 : 0; },
                       "tick");
        return list;
    }
    int context = 0;
    int pushed = 0;
};

// A drawn frame with the figure's pose left out: the figure's idle motion here starts within the
// frame that pushes the sheet, a tick apart from a sheet pushed between frames.
std::string withoutPose(const std::string& drawn) {
    static const std::regex pose(R"(^(SkeletonAnimation \S+ \S+ \S+ ) \S+)");
    std::istringstream lines(drawn);
    std::string out;
    for (std::string line; std::getline(lines, line);) out += std::regex_replace(line, pose, "$1") + '\n';
    return out;
}

class SheetOpeners : public SheetTest {
protected:
    MemberList* openList(int context) {
        MemberList* list = MemberList::create(context);
        town->addChild(list, 99999);
        h().step();
        return list;
    }
};

// The member's reply: skills, runes, gear (weapon 12 at +3), +levels, tiers, records, points.
const char* kSheetReply = R"([{"skill0":0},{},{},{},{},{},{"sangdegear0":12,"sangdegear1":0},
 {"sangdeganghwa0":3},{},{"towerrecord":5000.0},{"towerdatetime":"2026-12-20"},
 {"logindatetime":"2026-12-28"},{"week_vs_point":4,"score":90,"guildlevel":3},
 {"user_donation_gold_total":1500.0,"donation":0,"damage":0},[]])";

TEST_F(SheetOpeners, TheRowsRequestAndTheTicksPush) {
    answer("guildrankinformation5", kSheetReply);
    MemberList* list = openList(GuildCharInfoPopup::kOwnGuild);
    GuildCharInfoPopup::askFor(list, GuildCharInfoPopup::kOwnGuild, 812, "Rowan", 44, "Oakhold", 6);
    EXPECT_EQ(gm()->guildSelectIndex, 812);
    EXPECT_EQ(store().getString("savrankinfor"), "Rowan");
    EXPECT_EQ(save.gettempranklv(), 44);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody("guildrankinformation5"), "sangde_index=812&serverindex=3");
    EXPECT_EQ(list->pushed, 1);
    auto* sheet = dynamic_cast<GuildCharInfoPopup*>(h().scene());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(h().stepUntil([sheet] { return sheet->isBuilt(); }, 10));
    EXPECT_EQ(gm()->guildTargetUser, 812);
    EXPECT_EQ(sheet->nameLabel->getString(), "Rowan");
    EXPECT_EQ(textOf(sheet->recordLines[0]), "Tower 5,000");
    EXPECT_EQ(textOf(sheet->recordLines[1]), "Tower date 2026-12-20");
    EXPECT_EQ(textOf(sheet->recordLines[3]), "Donation: 1,500");
    EXPECT_EQ(textOf(sheet->recordLines[4]), "Versus 90");
    EXPECT_TRUE(sees("Oakhold"));
    EXPECT_TRUE(sees("3"));
    EXPECT_EQ(picture(sheet->slotPlusBadge[0]), "Popup/ganghwa3.png");
}

TEST_F(SheetOpeners, AnotherContextsTickLeavesTheReply) {
    answer("guildrankinformation5", kSheetReply);
    MemberList* card = openList(GuildCharInfoPopup::kOtherGuild);
    GuildCharInfoPopup::askFor(card, GuildCharInfoPopup::kOwnGuild, 812, "Rowan", 44, "Oakhold", 6);
    h().step(30);
    EXPECT_EQ(card->pushed, 0);
    EXPECT_EQ(save.getwhatserverloading(), 70);
    EXPECT_EQ(h().find<GuildCharInfoPopup>(), nullptr);
}

TEST_F(SheetOpeners, AnApplicantKeepsTheGuildName) {
    answer("guildrankinformation5", kSheetReply);
    gm()->selectedName = "Mine";
    MemberList* list = openList(GuildCharInfoPopup::kApplicants);
    GuildCharInfoPopup::askFor(list, GuildCharInfoPopup::kApplicants, 900, "Sorrel", 12, "Ignored", 6);
    EXPECT_EQ(gm()->selectedName, "Mine");
    EXPECT_EQ(gm()->guildPendingAction, 0);
    ASSERT_TRUE(finishWaits());
    auto* sheet = dynamic_cast<GuildCharInfoPopup*>(h().scene());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->guildPanel, nullptr);
    EXPECT_EQ(sheet->sheetPanel->getPosition(), engine::Vec2(352.f, 2.f));
}

// The opener's push reads the member from the stored values in its own frame, stands still two
// frames while the sheet is made and pushes it with the last part; from there it is drawn frame
// by frame as the sheet made at once.
TEST_F(SheetOpeners, PushedOverFramesItReadsAtOnceAndDrawsAsOneMadeAtOnce) {
    struct Case {
        int context;
        int vsMode;
    };
    const Case cases[] = {{GuildCharInfoPopup::kOwnGuild, 0},
                          {GuildCharInfoPopup::kOtherGuild, 1},
                          {GuildCharInfoPopup::kApplicants, 0}};
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* town_ = h().scene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        gm()->guildVsMode = c.vsMode;
        auto drawnAfter = [&](GuildCharInfoPopup* sheet) {
            h().step(20);
            EXPECT_TRUE(sheet->isBuilt());
            const std::string drawn = withoutPose(drawnFrame(h()));
            director->popScene();
            h().step();
            EXPECT_EQ(h().scene(), town_);
            return drawn;
        };
        // The sheet's leaving clears the level its reply stored.
        const auto storeReply = [&] {
            gm()->guildContext = c.context;
            gm()->guildSecondArg = 7;
            store().setString("savrankinfor", "Hazel");
        };
        storeReply();
        GuildCharInfoPopup* atOnce = GuildCharInfoPopup::createScene();
        ASSERT_NE(atOnce, nullptr);
        director->pushScene(atOnce);
        h().step();
        ASSERT_EQ(h().scene(), atOnce);
        const std::string drawn = drawnAfter(atOnce);

        storeReply();
        save.setloadingcnt(4);
        save.setrealtempvalue17(9);
        GuildCharInfoPopup::pushFor(c.context);
        EXPECT_EQ(save.getloadingcnt(), 0);
        EXPECT_EQ(save.getrealtempvalue17(), 0);
        store().setString("savrankinfor", "Later");
        h().step();
        EXPECT_EQ(h().scene(), town_) << "the backdrop's frame";
        h().step();
        auto* sheet = dynamic_cast<GuildCharInfoPopup*>(h().scene());
        ASSERT_NE(sheet, nullptr) << "pushed with the frame's part";
        EXPECT_EQ(sheet->nameLabel->getString(), "Hazel");
        EXPECT_EQ(drawnAfter(sheet), drawn);
    }
}

}  // namespace
