// The player's card and the three opponent cards, from the stored opponent block.
#include "ArenaTestFixture.h"

#include <set>

#include "support/UnreadableTexts.h"

using namespace arena_test;

namespace {

// These tests share one order: the save, the table or the store is written, a screen is opened or
// made to read again, and then its labels and pictures are compared. A write made while a screen
// is already open is followed by a frame step, or by a call and a step, before anything is
// compared.
class Cards : public ArenaTest {};

TEST_F(Cards, AnEmptyPlaceShowsItsCoverOverCodeOneGear) {
    // A rank of 0 is what marks the middle place as empty. Its level 50, codes 35 and first +level
    // of 2 are deliberately not zero, so a value that leaked from the row past the empty check
    // would show up below.
    storeOpponents({StoredOpponent{"Alder", 31, 38, {27, 7, 8, 9, 10, 11}, {}, 1001},
                    StoredOpponent{"Ghost", 50, 0, {35, 35, 35, 35, 35, 35}, {2, 0, 0, 0, 0, 0}, 1002},
                    StoredOpponent{"Cobalt", 33, 42, {28, 19, 20, 21, 22, 23}, {}, 1003}});
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        gm()->language = language;
        ArenaScreen* arena = open(Arena::Vs);
        ASSERT_NE(arena, nullptr);
        EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[0]));
        EXPECT_TRUE(h().isShown(arena->emptyOpponentCards[1]));
        EXPECT_FALSE(h().isShown(arena->emptyOpponentCards[2]));
        EXPECT_EQ(arena->emptyCardTexts[1]->getString(), "No opponent");
        EXPECT_EQ(picture(arena->opponentFaces[0]), "Face/27.png");
        EXPECT_EQ(picture(arena->opponentFaces[1]), "Face/1.png");
        // Code 28 has a second face for language 1, while code 27 keeps one file in both passes,
        // so the file name depends on code and language together.
        EXPECT_EQ(picture(arena->opponentFaces[2]), language == 1 ? "Face/28_2.png" : "Face/28.png");
        EXPECT_EQ(arena->opponentFaces[2]->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(arena->opponentLevelLabels[1]->getString(), "0");
        EXPECT_EQ(arena->opponentRankLabels[1]->getString(), "Rank 0");
        EXPECT_EQ(arena->opponentLevelLabels[0]->getString(), "31");
        for (int s = 0; s < 6; ++s) {
            // The stored 35s are replaced by code 1 in the screen's own codes, but the +levels are
            // still taken from the row. That is why the power below is 466, and not the 464 of six
            // bare code-1 items.
            EXPECT_EQ(arena->opponentGearCodes[1][s], 1);
            EXPECT_EQ(picture(arena->opponentGear[1][s].star), "Gear/star1.png");
        }
        EXPECT_EQ(picture(arena->opponentGear[1][0].item), "Item/1/1-1.png");
        EXPECT_EQ(picture(arena->opponentGear[1][5].item), "Item/8/1-1.png");
        // Six code-1 items at the row's +levels: 60 + 2 x 1, 60, 60, 112, 112 (auxiliary) and 60.
        EXPECT_EQ(arena->opponentPowerLabels[1]->getString(), "466");
        // Code 28 in the first slot has its Chinese picture; the frames stand smaller.
        EXPECT_EQ(picture(arena->opponentGear[2][0].item), language == 1 ? "Item/1/3-6_cn.png" : "Item/1/3-6.png");
        EXPECT_FLOAT_EQ(arena->opponentGear[2][0].frame->getScale(), 0.54f);
        // Both auxiliary slots take their pictures from folder 4, yet these two stand 2 units
        // apart in height, so one position for the whole folder would fail here.
        EXPECT_EQ(arena->opponentGear[2][3].item->getPosition(), engine::Vec2(5.f, 101.f)) << "code 21, folder 4";
        EXPECT_EQ(arena->opponentGear[2][4].item->getPosition(), engine::Vec2(5.f, 99.f)) << "code 22, folder 4";
        EXPECT_EQ(arena->opponentGear[0][0].frame->getPosition(), engine::Vec2(695.f, 478.f));
        EXPECT_EQ(arena->opponentGear[2][5].frame->getPosition(), engine::Vec2(978.f, 181.f));
    }
}

// An empty place's note reads alone, in the game's words of both languages: the rank of 0 of the
// card it covers no longer stands under it, and the places beside it keep theirs.
TEST_F(Cards, AnEmptyPlacesNoteStandsAlone) {
    // Each entry is a key followed by its text in the two languages. The rank pattern puts the
    // number after the word in one and before it in the other, so a label glued together from word
    // and number would be wrong in one of them.
    useGameTexts({{"globalstr1377", "No opponent in this place", "\xEC\x9D\xB4 \xEC\x9E\x90\xEB\xA6\xAC\xEC\x97\x90\xEB\x8A\x94 \xEC\x83\x81\xEB\x8C\x80\xEA\xB0\x80 \xEC\x97\x86\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
                  {"globalstr174", "Rank %s", "%s\xEC\x9C\x84"},
                  {"globalstr1373", "Power", "\xEC\xA0\x84\xED\x88\xAC\xEB\xA0\xA5"},
                  {"globalstr1376", "Fight", "\xEC\xA0\x84\xED\x88\xAC"}});
    storeOpponents({StoredOpponent{"Alder", 31, 38, {27, 7, 8, 9, 10, 11}, {}, 1001},
                    StoredOpponent{"Ghost", 50, 0, {35, 35, 35, 35, 35, 35}, {2, 0, 0, 0, 0, 0}, 1002},
                    StoredOpponent{"Cobalt", 33, 42, {28, 19, 20, 21, 22, 23}, {}, 1003}});
    for (const TextLanguage& language : kTextLanguages) {
        SCOPED_TRACE(language.name);
        gm()->language = language.code;
        ArenaScreen* arena = open(Arena::Vs);
        ASSERT_NE(arena, nullptr);
        h().step(2);
        // The check is limited to the five labels of the middle place: the note itself and the
        // four figures its cover lies over.
        const std::set<const engine::Label*> place = {arena->emptyCardTexts[1], arena->opponentRankLabels[1],
                                                      arena->opponentLevelLabels[1], arena->opponentNameLabels[1],
                                                      arena->opponentPowerLabels[1]};
        EXPECT_EQ(unreadableTexts(h(), place), std::vector<std::string>());
        EXPECT_TRUE(h().isShown(arena->emptyCardTexts[1]));
        // A rank label is hidden by its own place being empty; the neighbours are checked so that
        // hiding all three would fail.
        EXPECT_FALSE(h().isShown(arena->opponentRankLabels[1]));
        EXPECT_TRUE(h().isShown(arena->opponentRankLabels[0]));
        EXPECT_TRUE(h().isShown(arena->opponentRankLabels[2]));
    }
}

TEST_F(Cards, ThePlayersPowerCountsTheSixSlotsAndTheSkillsTheirGradesAndTiers) {
    // The setters count slots from 1 and myGear counts from 0: code 4 written to slot 4 is the
    // picture checked at myGear[3].
    save.setwhatitemgearing2(2);
    save.setwhatitemgearing3(3);
    save.setwhatitemgearing4(4);
    save.setwhatitemgearing5(5);
    save.setwhatitemgearing6(6);
    save.setskilllv(1, 6);
    for (int j = 0; j < 6; ++j) save.setskilllunonoff(1, j, 1);
    // Entries 2 to 5 are zeroed so that they cannot add to the expected skill power.
    for (int k = 2; k <= 5; ++k) save.setskilllv(k, 0);
    ArenaScreen* arena = open(Arena::Vs);
    EXPECT_EQ(arena->myGearPowerLabel->getString(), "729");
    EXPECT_EQ(arena->mySkillPowerLabel->getString(), "1,500") << "grade 6 takes no runes";
    // The three writes are told apart by the totals. The +5 on the first slot's item is worth 5 x
    // 1, so 729 becomes 734 and nothing is left over for the code in slot 8. The skill power
    // doubles from the count of 3.
    save.setserverskillupcnt(0, 3);
    save.setserverganghwa(0, 5);
    save.setwhatitemgearing8(30);
    // The arena is opened again so that the cards are built from the values just written.
    arena = open(Arena::Vs);
    EXPECT_EQ(arena->myGearPowerLabel->getString(), "734") << "the crystal adds nothing";
    EXPECT_EQ(arena->mySkillPowerLabel->getString(), "3,000");
    EXPECT_EQ(picture(arena->myGear[0].badge), "Popup/ganghwa5.png");
    EXPECT_EQ(picture(arena->myGear[3].item), "Item/4/4-1.png");
    EXPECT_EQ(arena->myGear[5].frame->getPosition(), engine::Vec2(46.f, 461.f));
    EXPECT_FLOAT_EQ(arena->myGear[0].frame->getScale(), 1.f);
    EXPECT_EQ(arena->myRankLabel->getString(), "No. 40");
    EXPECT_EQ(arena->myBestRankLabel->getString(), "No. 25");
}

TEST_F(Cards, AmountsAndPowersTakeCommasEveryThreeDigits) {
    struct Case {
        double gold;
        int diamonds;
        const char* goldText;
        const char* diamondText;
    };
    // Gold is a double rounded to the nearest whole before the commas go in: 1234567.6 gives
    // 1,234,568, and 999.4 stays at 999 with no comma. 999 and 1000 sit on either side of the
    // first comma.
    for (const Case& c : {Case{1234567.6, 999, "1,234,568", "999"}, Case{0.0, 1000, "0", "1,000"},
                          Case{999.4, 1234567890, "999", "1,234,567,890"}}) {
        SCOPED_TRACE(c.goldText);
        save.setmygoldvalue(c.gold);
        save.setmydiavalue(c.diamonds);
        ArenaScreen* arena = open(Arena::Pure);
        EXPECT_EQ(arena->goldLabel->getString(), c.goldText);
        EXPECT_EQ(arena->diaLabel->getString(), c.diamondText);
        EXPECT_EQ(arena->mySkillPowerLabel->getString(), "No skills");
    }
    // A main slot gives 2109 + 378 = 2487 and an auxiliary one 1551 + 279 = 1830, so the total is
    // 4 x 2487 + 2 x 1830 = 9948 + 3660 = 13,608.
    storeOpponents({StoredOpponent{"Max", 1234, 1234567, {35, 35, 35, 35, 35, 35}, {9, 9, 9, 9, 9, 9}}});
    ArenaScreen* arena = open(Arena::Vs);
    EXPECT_EQ(arena->opponentLevelLabels[0]->getString(), "1234") << "levels have no commas";
    EXPECT_EQ(arena->opponentRankLabels[0]->getString(), "Rank 1,234,567");
    // 2109 + 9 x 42 in four main slots, 1551 + 9 x 31 in the two auxiliary ones.
    EXPECT_EQ(arena->opponentPowerLabels[0]->getString(), "13,608");
}

TEST_F(Cards, ACurrencyChangeRedrawsThePowersFromTheTableAsItStandsThen) {
    storeOpponents({StoredOpponent{"Max", 12, 40, {35, 35, 35, 35, 35, 35}, {9, 9, 9, 9, 9, 9}}});
    ArenaScreen* arena = open(Arena::Vs);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->opponentPowerLabels[0]->getString(), "13,608");
    // The +levels written after the build: 2109 in four main slots, 1551 in the two auxiliary ones.
    for (int s = 0; s < 6; ++s) save.setsendvspuregear(5, s, 0);
    // This value makes the next frame redraw the numbers. The lost +levels were worth 4 x 378 + 2
    // x 279 = 2070, which is 13,608 less 11,538.
    save.setmainvaluenew(2);
    h().step();
    EXPECT_EQ(arena->opponentPowerLabels[0]->getString(), "11,538");
}

// The names live in the store alone, beside the table's entries: a name stored anew with
// nothing else written is what the next redraw shows.
TEST_F(Cards, ARedrawShowsANameStoredAnewWithTheRestOfTheTableUnchanged) {
    storeOpponents({StoredOpponent{"Max", 12, 40, {35, 35, 35, 35, 35, 35}, {9, 9, 9, 9, 9, 9}}});
    ArenaScreen* arena = open(Arena::Vs);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->opponentNameLabels[0]->getString(), "Max");
    store().setString("vspurerefreshid0", "Maxine");
    // Two steps bring the name to the card: this call reads the state again into opponentNames,
    // and the currency change below redraws the labels from it.
    arena->priceFunction();
    save.setmainvaluenew(2);
    h().step();
    EXPECT_EQ(arena->opponentNames[0], "Maxine");
    EXPECT_EQ(arena->opponentNameLabels[0]->getString(), "Maxine");
    EXPECT_EQ(arena->opponentPowerLabels[0]->getString(), "13,608");
}

// A store cleared while the arena is open holds no opponent: the cool-down's next second shows
// three empty places, and the next redraw of the numbers their zeros.
TEST_F(Cards, AStoreClearedWhileTheArenaIsOpenShowsEmptyPlacesAtTheNextRedraw) {
    ArenaScreen* arena = open(Arena::Vs);
    ASSERT_NE(arena, nullptr);
    // 400 s left of the cool-down a fight on this screen started.
    arena->cooldownLeft = 400;
    EXPECT_EQ(arena->opponentNameLabels[1]->getString(), "Briar");
    // The count is kept so that the wait below can tell when a second has passed; the state is
    // read again on that second, so the cool-down has to be running.
    const int left = arena->cooldownLeft;
    ASSERT_GT(left, 0);
    store().clear();
    // A second lasts 60 frames, so 61 are enough for one fall of the count wherever it stood when
    // the store was cleared.
    ASSERT_TRUE(h().stepUntil([arena, left] { return arena->cooldownLeft < left; }, 61));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(arena->emptyOpponentCards[i], nullptr);
        EXPECT_TRUE(h().isShown(arena->emptyOpponentCards[i]));
        EXPECT_EQ(picture(arena->opponentFaces[i]), "Face/1.png");
        EXPECT_EQ(arena->opponentNames[i], "");
        for (int s = 0; s < 6; ++s) EXPECT_EQ(arena->opponentGearCodes[i][s], 1);
    }
    // Covers, faces, names and codes have already followed the cleared store. The labels are
    // compared after this redraw, which is what brings them to empty names and zeros.
    save.setmainvaluenew(2);
    h().step();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arena->opponentNameLabels[i]->getString(), "");
        EXPECT_EQ(arena->opponentLevelLabels[i]->getString(), "0");
        EXPECT_EQ(arena->opponentRankLabels[i]->getString(), "Rank 0");
        // Six code-1 items without +levels: 60 in four main slots, 112 in the two auxiliary ones.
        EXPECT_EQ(arena->opponentPowerLabels[i]->getString(), "464");
    }
}

// The arena state read again (the cool-down's second does it) shows each face as the table
// stands then: kept, changed, emptied, or back from an empty place.
TEST_F(Cards, FacesFollowTheTableWhenTheStateIsReadAgain) {
    storeOpponents({StoredOpponent{"Alder", 31, 38, {27, 7, 8, 9, 10, 11}, {}, 1001},
                    StoredOpponent{"Ghost", 50, 0, {35, 35, 35, 35, 35, 35}, {}, 1002},
                    StoredOpponent{"Cobalt", 33, 42, {28, 19, 20, 21, 22, 23}, {}, 1003}});
    ArenaScreen* arena = open(Arena::Vs);
    ASSERT_NE(arena, nullptr);
    struct Step {
        int firstCodes[3];  // the first slot of each opponent; 0 in a rank empties the place
        int ranks[3];
        const char* faces[3];
    };
    const Step steps[] = {
        {{27, 35, 28}, {38, 0, 42}, {"Face/27.png", "Face/1.png", "Face/28.png"}},
        {{27, 12, 5}, {38, 39, 42}, {"Face/27.png", "Face/12.png", "Face/5.png"}},
        {{27, 12, 5}, {0, 39, 42}, {"Face/1.png", "Face/12.png", "Face/5.png"}},
        {{27, 12, 5}, {38, 39, 42}, {"Face/27.png", "Face/12.png", "Face/5.png"}},
    };
    // The steps run on one open screen, so each starts from the faces the last one left. In step 2
    // the first opponent keeps code 27 and only its rank drops to 0, which must still give
    // Face/1.png; step 3 restores the rank and the face returns.
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        for (int i = 0; i < 3; ++i) {
            // In this table rows 0 to 2 hold the gear codes of one opponent each, by slot, while
            // row 4 holds the ranks with the opponent as the column.
            save.setsendvspuregear(i, 0, steps[n].firstCodes[i]);
            save.setsendvspuregear(4, i, steps[n].ranks[i]);
        }
        arena->priceFunction();
        h().step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(picture(arena->opponentFaces[i]), steps[n].faces[i]) << "step " << n << ", opponent " << i;
            // A changed picture must keep its corner anchor, or the face would shift on the card.
            EXPECT_EQ(arena->opponentFaces[i]->getAnchorPoint(), engine::Vec2(0.f, 0.f)) << "step " << n;
            EXPECT_EQ(h().isShown(arena->emptyOpponentCards[i]), steps[n].ranks[i] == 0) << "step " << n;
        }
    }
}

TEST_F(Cards, TheCrossServerCardsShowServerScoreAndThePlainBestRank) {
    gm()->lobbyMode = 1;
    answer("wolrdbattlecheck", R"([{"return":1}])");
    // 9999999 stands for no rank in the cross-server arena. The pure arena below uses 9999998, one
    // less, which must still be shown as a number.
    save.setvsnowrank(9999999);
    save.setvsbest(12345);
    ArenaScreen* arena = open(Arena::Vs, true, 3);
    stepUntilCardsMade(arena);
    EXPECT_EQ(arena->myRankLabel->getString(), "Unranked");
    EXPECT_EQ(arena->myBestRankLabel->getString(), "12,345");
    EXPECT_EQ(arena->myBestRankLabel->getPosition(), engine::Vec2(190.f, 51.f));
    // Across servers the rank label carries the opponent's server and the power label carries the
    // score.
    EXPECT_EQ(arena->opponentRankLabels[1]->getString(), "Server 5");
    EXPECT_EQ(arena->opponentPowerLabels[1]->getString(), "5,200");

    save.setpurenowrank(9999998);
    arena = open(Arena::Pure, true, 3);
    stepUntilCardsMade(arena);
    EXPECT_EQ(arena->myRankLabel->getString(), "No. 9,999,998");
    EXPECT_EQ(arena->opponentRankLabels[2]->getString(), "Server 6");

    // The stored rank is still 9999999 here, so the changed text comes from the lobby mode alone.
    // The best-rank label also moves back from x 190 to 150.
    gm()->lobbyMode = 0;
    arena = open(Arena::Vs);
    EXPECT_EQ(arena->myRankLabel->getString(), "No. 9,999,999") << "the local arena shows any rank";
    EXPECT_EQ(arena->myBestRankLabel->getPosition(), engine::Vec2(150.f, 51.f));
    EXPECT_EQ(arena->opponentRankLabels[1]->getString(), "Rank 39");
}

// Names were held in 50-byte fields.
TEST_F(Cards, NamesAreShownWholeAndLongOnesSmaller) {
    // Sixty characters are more than a 50-byte field could hold, so a shortened copy anywhere on
    // the way would fail the comparisons.
    const std::string sixty(60, 'n');
    storeOpponents({StoredOpponent{"Eightbyt", 31, 38}, StoredOpponent{"Ninebytes", 32, 39},
                    StoredOpponent{sixty, 33, 42}});
    ArenaScreen* arena = open(Arena::Vs);
    EXPECT_EQ(arena->opponentNames[2], sixty);
    EXPECT_EQ(arena->opponentNameLabels[2]->getString(), sixty);
    // Eight characters keep size 25 and nine drop to 22. Sixty also get 22, so the size has one
    // step and does not go on shrinking with length.
    EXPECT_FLOAT_EQ(arena->opponentNameLabels[0]->getTTFConfig().fontSize, 25.f);
    EXPECT_FLOAT_EQ(arena->opponentNameLabels[1]->getTTFConfig().fontSize, 22.f);
    EXPECT_FLOAT_EQ(arena->opponentNameLabels[2]->getTTFConfig().fontSize, 22.f);
    // The tap opens the third opponent's sheet, which leaves the name it asks for in the store.
    tap(725.f, 210.f);
    h().step();
    EXPECT_EQ(store().getString("savrankinfor"), sixty) << "the sheet is asked for by the whole name";
}

TEST_F(Cards, SealsOpenWithTheStagesAndTheRecordsDotWithANewRecord) {
    // The flags say whether a seal is still shown, so false means the slot is open.
    struct Case {
        int stage;
        bool a, b, sixth;
    };
    // Stages 9 and 10 pin the exact step at which the first seal goes. The second is gone by stage
    // 20, and the sixth is still there at 20 and gone by 26.
    for (const Case& c : {Case{9, true, true, true}, Case{10, false, true, true}, Case{20, false, false, true},
                          Case{26, false, false, false}}) {
        SCOPED_TRACE(c.stage);
        save.setnowstage(c.stage);
        // The new-record flag is set in the first case alone, so the later cases also check that
        // the dot is absent once the flag is cleared.
        save.setpurenewonoff(c.stage == 9 ? 1 : 0);
        ArenaScreen* arena = open(Arena::Pure);
        EXPECT_EQ(h().isShown(arena->auxSealA), c.a);
        EXPECT_EQ(h().isShown(arena->auxSealB), c.b);
        EXPECT_EQ(h().isShown(arena->sixthSeal), c.sixth);
        EXPECT_EQ(h().isShown(arena->recordNewMark), c.stage == 9);
    }
}

}  // namespace
