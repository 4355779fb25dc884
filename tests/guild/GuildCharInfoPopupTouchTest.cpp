// The member sheet's touches (real touches on a member's sheet, sheetX 0), the back key, the
// master's buttons and the guild-versus challenge at 1/59 s with the scripted server.
#include <filesystem>

#include "GuildCharInfoPopupFixture.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "core/CharacterDresser.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "guild/GuildCheckPopup.h"
#include "lobby/PersentInformationPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/TemporaryDirectory.h"
#include "ui/AlarmPopup.h"
#include "ui/ConformPopup.h"

using namespace guild_sheet_test;
using engine::Vec2;

namespace {

// Centres of the targets on a member's sheet (sheetX 0, petFrame (81, 455)).
const Vec2 kBack(80.f, 670.f);
const Vec2 kInfo(392.f, 35.f);
// Slots count from 1 here, unlike the sheet's arrays. The first five stand in a row at y 150, so
// slot 1 gives 16 + 53 = 69 and 150 + 53 = 203. Slot 6 stands apart, above the row. The points
// hold only for a member's sheet, not for the applicant's, which is placed further right.
Vec2 slotCentre(int slot) {
    static const float lefts[5] = {16.f, 129.f, 242.f, 352.f, 465.f};
    return slot == 6 ? Vec2(140.f, 514.f) : Vec2(lefts[slot - 1] + 53.f, 203.f);
}

class SheetTouches : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // Each slot gets a different level, so a viewer handed the level of a neighbouring slot is
        // noticed.
        const int plus[6] = {1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 6; ++i) save.setserversangdeganghwa(i, plus[i]);
        // Slots 4 and 5 are empty in the fixture's build; they are filled here so that a tap on
        // them can open a viewer.
        save.setrecsangdegear(3, 8);
        save.setrecsangdegear(4, 13);
    }
    void tapAt(const Vec2& at) {
        tap(at.x, at.y);
        // One frame runs after the release, so that the checks see what the tap has opened.
        h().step();
    }
};

TEST_F(SheetTouches, ABeginOnOneSlotAndAnEndOnAnotherOpensNothing) {
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    down(slotCentre(2).x, slotCentre(2).y);
    // Pressing slot 2 gives state 4, and 0 means that no target is held. The cover lies exactly on
    // the pressed slot's frame.
    EXPECT_EQ(sheet->touchState, 4);
    EXPECT_TRUE(sheet->pressCover->isVisible());
    EXPECT_EQ(sheet->pressCover->getPosition(), Vec2(129.f, 150.f));
    move(slotCentre(3).x, slotCentre(3).y);
    // Leaving the pressed slot hides the cover at once, before the finger is lifted. Slot 3 holds
    // gear, so a release that looked only at where it ended would open a viewer here.
    EXPECT_FALSE(sheet->pressCover->isVisible());
    up(slotCentre(3).x, slotCentre(3).y);
    h().step();
    EXPECT_EQ(sheet->touchState, 0);
    EXPECT_FALSE(sheet->pressCover->isVisible());
    EXPECT_FALSE(anyViewerOpen());
    // A touch outside every target is taken and does nothing.
    tapAt(Vec2(640.f, 400.f));
    EXPECT_FALSE(anyViewerOpen());
    EXPECT_EQ(h().scene(), sheet);
}

// What a slot hands to its viewer through the save: the gear code, the category, the mode and the
// +level. Slots 4 and 5 share category 4, so slot 6 has category 5.
struct SlotCase {
    int slot;
    const char* viewer;
    int code;
    int category;
    int mode;
    int plus;
};

class SlotViewers : public SheetTouches, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotViewers, EachSlotOpensItsViewerWithTheHandOff) {
    const SlotCase& c = GetParam();
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // A leftover 7 is neither of the two modes, so the check on the mode passes only if the tap
    // really wrote it.
    save.settempvalue(7);
    tapAt(slotCentre(c.slot));
    EXPECT_TRUE(viewerOpen(c.viewer)) << c.viewer;
    EXPECT_EQ(h().findAllByType(c.viewer).size(), 1u);
    EXPECT_EQ(save.getgeartouchcnt(), c.code);
    EXPECT_EQ(save.getgardeptouchcnt(), c.category);
    EXPECT_EQ(save.gettempvalue(), c.mode);
    EXPECT_EQ(save.gettempganghwacnt(), c.plus);
    // Mode 1 is the viewer for set gear, which also needs the codes worn in the other slots. The
    // fifth value comes from slot 6, because the auxiliary slots 4 and 5 take no part in sets.
    if (c.mode == 1) {
        EXPECT_EQ(save.getsetitemgearing1(), 7);
        EXPECT_EQ(save.getsetitemgearing2(), 7);
        EXPECT_EQ(save.getsetitemgearing3(), 3);
        EXPECT_EQ(save.getsetitemgearing5(), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotViewers,
                         ::testing::Values(SlotCase{1, "BookGearInformationPopup3", 7, 1, 1, 1},
                                           SlotCase{2, "BookGearInformationPopup3", 7, 2, 1, 2},
                                           SlotCase{3, "BookGearInformationPopup3", 3, 3, 1, 3},
                                           SlotCase{4, "BookGearInformationPopup2", 8, 4, 0, 4},
                                           SlotCase{5, "BookGearInformationPopup2", 13, 4, 0, 5},
                                           SlotCase{6, "BookGearInformationPopup3", 7, 5, 1, 6}));

class EmptySlots : public SheetTouches, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EmptySlots, ShowTheirMessages) {
    const auto [slot, kind] = GetParam();
    // The slot is emptied before the sheet is opened, and the pair's 1-based slot becomes the
    // save's 0-based index.
    save.setrecsangdegear(slot - 1, 0);
    ASSERT_NE(openSheet(), nullptr);
    tapAt(slotCentre(slot));
    EXPECT_TRUE(showsMessage(kind));
    EXPECT_FALSE(anyViewerOpen());
}

INSTANTIATE_TEST_SUITE_P(Slots, EmptySlots,
                         ::testing::Values(std::pair{4, 38}, std::pair{5, 39}, std::pair{6, 128}));

TEST_F(SheetTouches, TheInformationButtonOpensThePercentages) {
    save.setrecsangdegear(3, 8);
    // A guild buff is active in this case, yet the set bonus stored for stat 2 is still the plain
    // 40 checked below.
    gm()->shownGuildBuff[1] = 5;
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // A release outside restores the colours and opens nothing.
    down(kInfo.x, kInfo.y);
    EXPECT_EQ(sheet->infoButton->getColor(), engine::Color3B(130, 130, 130));
    // Only the height changes, from 35 to 300, which is enough to leave the button. The caption
    // goes back to its own lighter grey of 235, not to white like the button.
    up(kInfo.x, 300.f);
    h().step();
    EXPECT_EQ(sheet->infoButton->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(sheet->infoButtonCaption->getColor(), engine::Color3B(235, 235, 235));
    EXPECT_EQ(h().find<PersentInformationPopup>(), nullptr);
    tapAt(kInfo);
    ASSERT_NE(h().find<PersentInformationPopup>(), nullptr);
    // Code 8 (item 3) at +4 in slot 4: 15 + 4 x 1 = 19; code 13 at +5 in slot 5: 25 + 5 x 2 = 35;
    // the sets of 7 and 3 do not depend on the +levels.
    EXPECT_EQ(save.getspecialpersent2(), 40);
    EXPECT_EQ(save.getspecialpersent5(), 7);
    // Both auxiliary slots hold item 3, so their shares add up in one entry: 19 + 35 = 54.
    EXPECT_EQ(save.getbojopersent3(), 54);
}

TEST_F(SheetTouches, BackButtonAndBackKeyPop) {
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    tapAt(kBack);
    // The tap has already run one frame; the scene below is checked after a second one.
    h().step();
    EXPECT_EQ(h().scene(), town);
    sheet = openSheet();
    // A count above zero makes the sheet ignore the back key. The count runs down with the frames,
    // and once it is 0 the next press is taken, sets it to 3 and closes the sheet.
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_EQ(h().scene(), sheet);
    h().step(2);
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
    h().backKey();
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    h().step(2);
    EXPECT_EQ(h().scene(), town);
}

TEST_F(SheetTest, TheCoverIsGoneAfterThirteenFrames) {
    GuildCharInfoPopup* sheet = pushSheet();
    ASSERT_NE(sheet, nullptr);
    std::vector<int> seen;
    int last = sheet->coverOpacity;
    // The limit of 20 frames keeps a cover that never clears from hanging the test. Only changes
    // are recorded, so frames in which the opacity stands still do not count.
    for (int frame = 0; frame < 20 && sheet->coverOpacity > 0; ++frame) {
        h().step();
        if (sheet->coverOpacity != last) seen.push_back(sheet->coverOpacity);
        last = sheet->coverOpacity;
    }
    if (!seen.empty() && seen.front() != 235) seen.insert(seen.begin(), 255);
    ASSERT_EQ(seen.size(), 13u);
    EXPECT_EQ(seen.front(), 235);
    // The cover loses 20 a step from 255: the twelfth value is 255 - 12 x 20 = 15, and the
    // thirteenth stops at 0 instead of going below it.
    EXPECT_EQ(seen[11], 15);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(sheet->blackCover->getOpacity(), 0);
}

// The sheet is made over its first frames, each part while the black cover still hides it; what
// it holds once whole depends on where it was opened. A gear square pressed before its square is
// made opens nothing.
struct BuildCase {
    const char* name;
    int context;
    int viewerCode;
    int vsMode;
    bool guildPanel;
    bool masterButtons;
    bool challenge;
};

// The applicant row has viewer code 1 as well and still gets no master buttons, so the code alone
// does not bring them.
const BuildCase kBuilds[] = {
    {"master on his member", GuildCharInfoPopup::kOwnGuild, 1, 0, true, true, false},
    {"another guild in versus", GuildCharInfoPopup::kOtherGuild, 2, 1, true, false, true},
    {"applicant", GuildCharInfoPopup::kApplicants, 1, 0, false, false, false},
};

TEST_F(SheetTouches, TheSheetIsMadeWhileItsCoverHidesIt) {
    for (const BuildCase& c : kBuilds) {
        SCOPED_TRACE(c.name);
        save.setserverGuildCode(c.viewerCode);
        gm()->guildTargetUser = kMember;
        gm()->guildVsMode = c.vsMode;
        // Pushed without waiting for the parts, since openSheet would return only after the stage
        // this test is about.
        GuildCharInfoPopup* sheet = pushSheet(c.context);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->isBuilt());
        EXPECT_EQ(sheet->blackCover->getOpacity(), 255);
        // slotCentre fits this context's sheet only. Slot 4 holds code 8, so an early press that
        // was taken would show up as an open viewer.
        if (c.context == GuildCharInfoPopup::kOwnGuild) {
            down(slotCentre(4).x, slotCentre(4).y);
            up(slotCentre(4).x, slotCentre(4).y);
            EXPECT_EQ(sheet->touchState, 0);
        }
        for (int frame = 0; frame < 10 && !sheet->isBuilt(); ++frame) {
            h().step();
            // 195 is three fade steps of 20 below 255, so all parts must be in place before the
            // cover has faded further than that.
            EXPECT_GE(sheet->blackCover->getOpacity(), 195) << "frame " << frame;
        }
        ASSERT_TRUE(sheet->isBuilt());
        EXPECT_FALSE(anyViewerOpen());
        EXPECT_EQ(sheet->guildPanel != nullptr, c.guildPanel);
        EXPECT_EQ(sheet->passButton != nullptr, c.masterButtons);
        EXPECT_EQ(sheet->banButton != nullptr, c.masterButtons);
        EXPECT_EQ(sheet->challengeButton != nullptr, c.challenge);
        for (int i = 0; i < 6; ++i) EXPECT_NE(sheet->slotFrame[i], nullptr) << i;
        // The sheet is popped and given two frames to go, so the next row starts again from the
        // scene below.
        engine::Director::getInstance()->popScene();
        h().step(2);
    }
}

// The figure, over a skeleton that has the fighter's slots, wears the member's gear by the frame
// the sheet is whole, while the cover still hides it.
TEST_F(SheetTouches, TheFigureWearsTheMembersGearOnceTheSheetIsWhole) {
    engine::testkit::TemporaryDirectory pictures;
    const std::string fixtures = THORNVEIL_FIXTURES;
    std::filesystem::create_directories(pictures.file("MainScene"));
    std::filesystem::copy_file(fixtures + "/skeletons/fighter.json", pictures.file("MainScene/fighter.json"));
    std::filesystem::copy_file(fixtures + "/skeletons/fighter.atlas", pictures.file("MainScene/fighter.atlas"));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files.getSearchPaths();
    std::vector<std::string> withFighter = paths;
    // The temporary directory goes first in the search order so that its fighter files are found
    // before any others. The purge is needed because lookups made earlier are cached and would
    // still lead to the old result.
    withFighter.insert(withFighter.begin(), pictures.path());
    files.setSearchPaths(withFighter);
    files.purgeCachedEntries();
    // The fixture has code 3 in the third slot; all three are set to 7 to match the dress(7, 7, 7)
    // the figure is compared with.
    for (int slot = 0; slot < 3; ++slot) save.setrecsangdegear(slot, 7);

    GuildCharInfoPopup* sheet = pushSheet(GuildCharInfoPopup::kOwnGuild);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(h().stepUntil([sheet] { return sheet->isBuilt(); }, 10));
    EXPECT_GE(sheet->blackCover->getOpacity(), 195);
    // Helmet, armour and weapon 7, as the dresser reads them (its own test holds the table).
    for (const CharacterDresser::Piece& piece : CharacterDresser::dress(7, 7, 7, gm()->language)) {
        EXPECT_EQ(sheet->figure->getAttachmentName(piece.slot), piece.attachment) << piece.slot;
    }
    engine::Director::getInstance()->popScene();
    h().step(2);
    // The search paths are put back and the cache purged again, so that later tests do not look
    // for files in a directory that is about to disappear.
    files.setSearchPaths(paths);
    files.purgeCachedEntries();
}

TEST_F(SheetTest, MasterButtonsOpenTheGuildCheck) {
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->passButton, nullptr);
    engine::Sprite* face = nullptr;
    for (engine::Node* child : sheet->passButton->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) face = sprite;
    }
    ASSERT_NE(face, nullptr);
    // The point is taken from the button's own corner, not from the picture, because the two can
    // lie apart and only the button's rectangle takes touches.
    const Vec2 pass = sheet->passButton->convertToWorldSpace(Vec2(10.f, 10.f));
    h().touchDown(pass.x, pass.y);
    EXPECT_EQ(face->getColor(), engine::Color3B(130, 130, 130));
    h().touchUp(pass.x, pass.y);
    h().step();
    EXPECT_EQ(face->getColor(), engine::Color3B(255, 255, 255));
    GuildCheckPopup* check = h().find<GuildCheckPopup>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getPopupType(), GuildCheckPopup::PASS_MASTER);
    // The check is laid over the sheet as its child and is not a scene of its own, so the sheet
    // stays the running scene.
    EXPECT_EQ(check->getParent(), sheet);
    EXPECT_EQ(h().scene(), sheet);
}

// ----- the challenge ------------------------------------------------------------------------------

class Challenge : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // Versus mode has to be on before the sheet is opened, because the challenge button is
        // made with the sheet's other parts.
        gm()->guildVsMode = 1;
        gm()->guildContext = GuildCharInfoPopup::kOtherGuild;
    }
    GuildCharInfoPopup* press() {
        GuildCharInfoPopup* sheet = openSheet(GuildCharInfoPopup::kOtherGuild);
        // Without a button nothing is touched and the sheet, or null, is returned as it is;
        // callers check the result for null.
        if (!sheet || !sheet->challengeButton) return sheet;
        const Vec2 at = sheet->challengeButton->convertToWorldSpace(Vec2(20.f, 20.f));
        h().touch(at.x + offset(), at.y);
        h().step();
        return sheet;
    }
    void confirm() {
        // Presses the yes button of the confirmation; its no button lies at the same height at x
        // 510.
        h().touch(770.f + offset(), 176.f);
        h().step();
    }
};

struct RefusedCase {
    const char* name;
    int guild;
    int code;
    int target;
    int entries;
    int message;
};

class ChallengeRefused : public Challenge, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ChallengeRefused, BeforeAnyConfirmation) {
    const RefusedCase& c = GetParam();
    save.setserverGuildIndex(c.guild);
    save.setserverGuildCode(c.code);
    gm()->guildVsTargetGuild = c.target;
    gm()->guildVsTickets = c.entries;
    ASSERT_NE(press(), nullptr);
    EXPECT_TRUE(showsMessage(c.message));
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
}

// Each row breaks one condition. Guild 0 and a guild with code 0 share message 136, a target equal
// to the player's own guild 5 gives 182, and zero entries give 183. In none of them does the
// confirmation appear.
INSTANTIATE_TEST_SUITE_P(Refusals, ChallengeRefused,
                         ::testing::Values(RefusedCase{"NoGuild", 0, 2, 9, 3, 136},
                                           RefusedCase{"Pending", 5, 0, 9, 3, 136},
                                           RefusedCase{"OwnGuild", 5, 2, 5, 3, 182},
                                           RefusedCase{"NoEntries", 5, 2, 9, 0, 183}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(Challenge, ConfirmedAndAcceptedStartsTheDuel) {
    // The opponent's build as request 5 sends it: its weapon, armour and helmet 12, 13 and 14.
    answer("contentsuse7",
           R"([{"return":1,"lv":31},{},{},{},{},{},{},{"sangdegear0":12,"sangdegear1":13,"sangdegear2":14}])");
    GuildCharInfoPopup* sheet = press();
    ASSERT_NE(sheet, nullptr);
    ConformPopup* dialog = h().find<ConformPopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), GuildCharInfoPopup::kChallengeTag);
    EXPECT_EQ(save.getLoseRecodeIndex(), 0);
    confirm();
    ASSERT_TRUE(finishWaits());
    // The request names the member shown on the sheet, 700 from the fixture.
    EXPECT_EQ(lastBody("contentsuse7"), "code=7&startrank=0&sangde_index=700");
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
    EXPECT_EQ(save.getTempVsSangdae(), 700);
    EXPECT_EQ(save.getloadingwhatgear1(), 12);
    EXPECT_EQ(save.getloadingwhatgear2(), 13);
    EXPECT_EQ(save.getloadingwhatgear3(), 14);
    EXPECT_EQ(save.gettempranklv(), 31);
    ASSERT_NE(h().find<LoadingPopup>(), nullptr);
    // The loading popup leads to the battle over many frames; 400 is only the upper limit of the
    // wait.
    ASSERT_TRUE(h().stepUntil([this] { return h().find<BattleScene>() != nullptr; }, 400));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_GUILDVS);
    EXPECT_EQ(h().find<GuildCharInfoPopup>(), nullptr);
}

struct AnswerCase {
    int verdict;
    int message;
};

class ChallengeAnswers : public Challenge, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ChallengeAnswers, ARefusalLeavesTheConfirmationUnderTheBanner) {
    answer("contentsuse7", "[{\"return\":" + std::to_string(GetParam().verdict) + "}]");
    GuildCharInfoPopup* sheet = press();
    ASSERT_NE(sheet, nullptr);
    confirm();
    ASSERT_TRUE(finishWaits());
    ConformPopup* dialog = h().find<ConformPopup>();
    ASSERT_NE(dialog, nullptr) << "still on screen";
    EXPECT_EQ(dialog->getTag(), GuildCharInfoPopup::kChallengeTag);
    EXPECT_TRUE(showsMessage(GetParam().message));
    AlarmPopup* banner = h().find<AlarmPopup>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), dialog->getParent());
    // Under one parent the higher z-order is drawn later, and equal ones go by arrival. The banner
    // needs both checks to be sure of lying on top.
    EXPECT_GE(banner->getLocalZOrder(), dialog->getLocalZOrder());
    EXPECT_GT(banner->getOrderOfArrival(), dialog->getOrderOfArrival()) << "drawn over the confirmation";
    EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
    // Thirty more frames show that no battle starts late after a refusal.
    h().step(30);
    EXPECT_EQ(h().scene(), sheet);
    // Its own no button closes it; the sheet stays.
    h().touch(510.f + offset(), 176.f);
    h().step();
    EXPECT_EQ(h().find<ConformPopup>(), nullptr);
    EXPECT_EQ(h().scene(), sheet);
    // The single request shows that a refused challenge is not sent again, neither by itself nor
    // by closing the dialog.
    EXPECT_EQ(http->requestsTo(page("contentsuse7")).size(), 1u);
}

// Verdict 1 is the accepted one in the test above. These three are refusals, each with a message
// of its own.
INSTANTIATE_TEST_SUITE_P(Answers, ChallengeAnswers,
                         ::testing::Values(AnswerCase{10000, 191}, AnswerCase{11000, 192}, AnswerCase{0, 70}));

}  // namespace
