// The illusion trial's screen at 1/59 s with real touches: the entry and its replies, the
// restore of a stored run, the reveal of the offers, the choices and the slot row, the gear
// viewers and the effects of a choice.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "IllusionTestFixture.h"
#include "engine/director/Director.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/PersentInformationPopup.h"
#include "net/ReloadPopup.h"
#include "net/ServerWait.h"
#include "shop/DiaPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/DrawnFrame.h"

using namespace illusion_test;

namespace {

// Only these two texts are given, because they carry formats. Keys without an entry come out as
// the key itself, which is why the tests below compare labels with names such as globalstr1389.
class IllusionScreen : public IllusionTest {
protected:
    void SetUp() override {
        IllusionTest::SetUp();
        gm()->textTable["globalstr899"]["en"] = "%d / %d";
        gm()->textTable["globalstr597"]["en"] = "Power +%s";
    }
    // VIP 12: eight entries a day.
    void richPlayer() { savedata.setmyvippoint(200000); }
    // Not the opposite of offersHidden(): with only some of the offers visible both return false,
    // so a half-shown row fails either check.
    bool offersShown() const {
        for (const auto& offer : screen()->offers)
            if (!h().isShown(offer.frame) || !h().isShown(offer.select)) return false;
        return true;
    }
    bool offersHidden() const {
        for (const auto& offer : screen()->offers)
            if (h().isShown(offer.frame) || h().isShown(offer.select)) return false;
        return true;
    }
    bool difficultyRowShown() const {
        for (int d = 0; d < 3; ++d)
            if (!h().isShown(screen()->difficultyButtons[d]) || !h().isShown(screen()->startButtons[d])) return false;
        return true;
    }
    // Each offer's effect is shown while its reveal runs, so 3 means that a reveal has just begun
    // and 0 that none is running.
    int spinning() const {
        int n = 0;
        for (const auto& offer : screen()->offers) n += h().isShown(offer.effect) ? 1 : 0;
        return n;
    }
    // Gives an empty string for an offer whose picture has not been made yet.
    std::string offerPicture(int g) const { return pictureOf(screen()->offers[g].item); }
};

// ----- Entries -----------------------------------------------------------------------------------

TEST_F(IllusionScreen, BelowVipTwoNoEntryIsLeftAndTheButtonOpensTheVipPage) {
    // Both amounts lie below VIP 2: with no points at all, and with some that are still too few.
    for (int points : {0, 2000}) {
        SCOPED_TRACE(points);
        savedata.setmyvippoint(points);
        IllusionPopup* s = openScreen();
        EXPECT_EQ(s->entriesLabel->getString(), "0 / 0");
        EXPECT_EQ(s->captionA->getString(), "globalstr1389");
        EXPECT_TRUE(h().isShown(s->captionB));
        EXPECT_EQ(s->captionB->getString(), "globalstr1369");
        EXPECT_FALSE(h().isShown(s->priceLabel));
        EXPECT_FALSE(h().isShown(s->diamondIcon));
        tapEnter();
        h().step();
        EXPECT_NE(h().find<DiaPopup>(s), nullptr) << "the diamond shop, on its VIP page";
        // The button leads to the shop instead of sending an entry that could not succeed.
        EXPECT_EQ(sent("illusion_enter4"), 0u);
        s->removeFromParent();
        h().step();
    }
}

TEST_F(IllusionScreen, TheEntryCostsOneHundredAndFiftyMoreEachTime) {
    richPlayer();
    const struct {
        int used;
        const char* price;
        const char* line;
    } cases[] = {{0, "100", "8 / 8"}, {1, "150", "7 / 8"}, {2, "200", "6 / 8"}};
    // Price and entries follow the count used today: after 2 entries the price is 100 + 2 * 50 =
    // 200 and 8 - 2 = 6 are left. The screen is opened again for each case, after the count has
    // been stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        savedata.settodaycontentsuse(CONTENTS_ILLUSION, c.used);
        IllusionPopup* s = openScreen();
        EXPECT_EQ(s->priceLabel->getString(), c.price);
        EXPECT_TRUE(h().isShown(s->priceLabel));
        EXPECT_EQ(s->entriesLabel->getString(), c.line);
        EXPECT_EQ(s->captionA->getString(), "globalstr1219");
        EXPECT_FALSE(h().isShown(s->captionB));
        s->removeFromParent();
        h().step();
    }
}

TEST_F(IllusionScreen, OnlyTheSuccessCodeOpensARun) {
    const struct {
        // 10000, 101 and 100 have messages of their own. 7 and 1 stand for all the other codes,
        // which share one.
        int verdict;
        const char* message;  // the banner's text (messages 191, 3, 5 and 70); none for a run
    } cases[] = {{0, nullptr},           {10000, "globalstr1972"}, {101, "globalstr3"},
                 {100, "globalstr5"},    {7, "globalstr71"},       {1, "globalstr71"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        clearRun();
        savedata.setalarmnew(0);  // the banner of the case before went with its screen
        savedata.setmyvippoint(10000);  // VIP 3: one entry
        savedata.settodaycontentsuse(CONTENTS_ILLUSION, 0);
        // The reply has to be ready before the tap that sends the request.
        answer("illusion_enter4", enterReply(c.verdict, kOffers), 1);
        IllusionPopup* s = openScreen();
        tapEnter();
        settle();
        h().step();
        // A run's offers are made over the frames after the reply.
        h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 10);
        if (!c.message) {
            EXPECT_TRUE(s->runActive);
            EXPECT_EQ(savedata.getmyvippoint(), 10100) << "the price counts as VIP points";
            // One number holds a slot's three offers, three digits each: 211 is code 21 at step 1,
            // 221 is code 22 at step 1, 252 is code 25 at step 2.
            EXPECT_EQ(savedata.getillusionRandomItem(1), 211221252);
            EXPECT_TRUE(offersShown());
            EXPECT_FALSE(h().isShown(s->enterButton));
            EXPECT_EQ(spinning(), 3) << "the offers are revealed";
            EXPECT_EQ(s->offerCodes[0][0], 21);
            EXPECT_EQ(s->offerLevels[0][1], 1);
            EXPECT_EQ(s->offerLevels[0][2], 2);
            EXPECT_FALSE(anyAlarm());
        } else {
            // Comparing the whole list also shows that no second banner was raised.
            EXPECT_EQ(bannerTexts(), std::vector<std::string>{c.message});
            EXPECT_FALSE(s->runActive);
            EXPECT_EQ(savedata.getmyvippoint(), 10000);
            EXPECT_TRUE(offersHidden());
            EXPECT_TRUE(h().isShown(s->enterButton));
            EXPECT_EQ(spinning(), 0);
        }
        s->removeFromParent();
        h().step();
    }
}

// A success that does not say what is left (the diamonds, or the entries bought today) is a failed
// reply: the player keeps his diamonds and entries, no run opens, and the runner's re-sends end in
// the reload popup.
TEST_F(IllusionScreen, AnEntryThatDoesNotNameTheBalancesFailsAndKeepsThem) {
    // Each piece is cut together with one comma, so the reply stays valid JSON and fails only for
    // the missing balance.
    for (const char* missing : {R"(,"result_dia":900)", R"("result_illusionbuy":1,)"}) {
        SCOPED_TRACE(missing);
        clearRun();
        savedata.setmyvippoint(10000);  // VIP 3: one entry
        savedata.settodaycontentsuse(CONTENTS_ILLUSION, 0);
        savedata.setmydiavalue(1000);
        gm()->balanceChanged = 0;
        // sent() counts over the whole test, so the second case would otherwise start with the
        // requests of the first.
        http->clearRequests();
        std::string reply = enterReply(0, kOffers);
        // If the piece is not found, erase() throws, so a changed reply text cannot turn this into
        // a test of a complete reply.
        reply.erase(reply.find(missing), std::string(missing).size());
        answer("illusion_enter4", reply);
        IllusionPopup* s = openScreen();
        tapEnter();
        // The limit of 900 frames leaves room for the runner's repeated sends before it gives up.
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 900));
        EXPECT_GE(sent("illusion_enter4"), 2u) << "sent again as a failure is";
        // The diamonds, the entry count and the balance mark have to be untouched together:
        // storing one value before finding the other missing would show here.
        EXPECT_EQ(savedata.getmydiavalue(), 1000);
        EXPECT_EQ(savedata.gettodaycontentsuse(CONTENTS_ILLUSION), 0);
        EXPECT_EQ(gm()->balanceChanged, 0);
        EXPECT_FALSE(s->runActive);
        EXPECT_TRUE(offersHidden());
        EXPECT_EQ(savedata.getmyvippoint(), 10000);
        s->removeFromParent();
        // The failed request's wait state does not belong to the screen, so removing the screen is
        // not enough before the next case.
        ServerWait::clear();
        h().step();
    }
}

// The reply's frame stores what the entry changes; the first slot's three offers are then made one
// a frame while the screen stands still, the next frame shows them and the one after begins their
// reveal. The screen then draws what a screen opened on the stored run draws.
TEST_F(IllusionScreen, AnEntrysOffersAreMadeOverFramesAndShowAsTheStoredRunShowsThem) {
    savedata.setmyvippoint(10000);  // VIP 3: one entry, at 100
    answer("illusion_enter4", enterReply(0, kOffers), 1);
    IllusionPopup* s = openScreen();
    tapEnter();
    // runActive turns true in the reply's frame, before any offer is made. From here on each step
    // is one frame of the build, so an extra step would shift all the checks below.
    ASSERT_TRUE(h().stepUntil([s] { return s->runActive; }, 240));
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(savedata.getmyvippoint(), 10100) << "stored in the reply's frame";
    EXPECT_TRUE(director->isBuildingOverFrames());
    EXPECT_TRUE(offersHidden());
    EXPECT_TRUE(h().isShown(s->enterButton));
    // Slot 1's offers: codes 21, 22 and 25 (star 5, items 1, 2 and 5) at steps 1, 1 and 2.
    const char* const pictures[3] = {"Item/1/1-5.png", "Item/1/2-5.png", "Item/1/5-5.png"};
    const char* const badges[3] = {"Popup/ganghwa1.png", "Popup/ganghwa1.png", "Popup/ganghwa2.png"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        h().step();
        EXPECT_EQ(offerPicture(g), pictures[g]);
        EXPECT_EQ(pictureOf(s->offers[g].badge), badges[g]);
        if (g < 2) {
            EXPECT_EQ(offerPicture(g + 1), "") << "the next offer waits for its frame";
        }
        // Hidden after each of the three frames: the player must not see a half-made row, and the
        // enter button stays until the row can replace it.
        EXPECT_TRUE(offersHidden());
        EXPECT_TRUE(h().isShown(s->enterButton));
    }
    h().step();
    EXPECT_TRUE(offersShown());
    EXPECT_FALSE(h().isShown(s->enterButton));
    // VIP 3 has one entry and the reply counted it as used, so none of 1 is left.
    EXPECT_EQ(s->entriesLabel->getString(), "0 / 1");
    EXPECT_EQ(spinning(), 0);
    h().step();
    EXPECT_FALSE(director->isBuildingOverFrames());
    EXPECT_EQ(spinning(), 3);
    // The preview figure's idle motion stands where the time the screen has been open puts it.
    auto stillParts = [](const std::string& frame) {
        std::istringstream lines(frame);
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("SkeletonAnimation ", 0) != 0) kept += line + '\n';
        return kept;
    };
    // Taken in the frame where the reveal begins. The reopened screen is compared after its own
    // first frame, when its reveal has just begun too.
    const std::string overFrames = stillParts(drawnFrame(h()));
    EXPECT_EQ(sent("illusion_enter4"), 1u);

    s->removeFromParent();
    h().step();
    openScreen();
    EXPECT_EQ(stillParts(drawnFrame(h())), overFrames) << "as the run restored at once";
    // Restoring the run sends nothing, so the count stays at the one entry made above.
    EXPECT_EQ(sent("illusion_enter4"), 1u);
}

// ----- Restoring a run ---------------------------------------------------------------------------

TEST_F(IllusionScreen, WithNothingStoredThereIsNoRun) {
    IllusionPopup* s = openScreen();
    EXPECT_FALSE(s->runActive);
    EXPECT_TRUE(h().isShown(s->enterButton));
    EXPECT_TRUE(offersHidden());
    EXPECT_EQ(spinning(), 0);
    // Code 1 is what an empty slot holds, not 0.
    for (int w = 0; w < 6; ++w) EXPECT_EQ(s->setCodes[static_cast<std::size_t>(w)], 1);
}

TEST_F(IllusionScreen, StoredOffersWithoutAChoiceShowSlotOneRevealed) {
    // Slots 2 to 5 have nothing stored and slot 6 has eight digits instead of nine. Both kinds are
    // too short to hold three offers.
    storeOffers({211221252, 0, 0, 0, 0, 99999999});
    IllusionPopup* s = openScreen();
    EXPECT_TRUE(s->runActive);
    // selectStep counts slots from 0, so 0 is slot 1 and 6 means that no slot is left to choose.
    EXPECT_EQ(s->selectStep, 0);
    EXPECT_TRUE(offersShown());
    EXPECT_EQ(spinning(), 3);
    EXPECT_FALSE(h().isShown(s->enterButton));
    EXPECT_EQ(offerPicture(0), "Item/1/1-5.png") << "code 21: item 1 of star 5, folder 1";
    EXPECT_EQ(pictureOf(s->offers[0].badge), "Popup/ganghwa1.png");
    EXPECT_EQ(pictureOf(s->offers[2].badge), "Popup/ganghwa2.png");
    // A short stored value offers the slot's default.
    EXPECT_EQ(gm()->illusionOffers[1], 240230250);
    EXPECT_EQ(gm()->illusionOffers[5], 260310210);
}

TEST_F(IllusionScreen, AllSixChosenShowTheDifficultiesAtOnce) {
    storeOffers(kOffers);
    // The levels run 1, 2, 0, 1, 2, 0, so neighbouring slots differ and a level read from the
    // wrong slot shows below.
    for (int k = 1; k <= 6; ++k) storeChoice(k, 20 + k, k % 3);
    IllusionPopup* s = openScreen();
    EXPECT_EQ(s->selectStep, 6);
    EXPECT_TRUE(difficultyRowShown());
    EXPECT_TRUE(offersHidden());
    EXPECT_EQ(spinning(), 0);
    // 120 frames are longer than a whole reveal of 95, so any sound of one would have been played
    // by now.
    h().step(120);
    EXPECT_EQ(played("Sound/warning2.mp3"), 0u) << "no reveal";
    EXPECT_EQ(s->setLevels[2], 0);
    EXPECT_EQ(s->setLevels[3], 1);
    EXPECT_EQ(pictureOf(s->slots[3].item), "Item/4/4-5.png") << "code 24 in an auxiliary slot";
}

TEST_F(IllusionScreen, AStoredCodeOneCountsAsChosenAndShowsEmpty) {
    storeOffers(kOffers);
    storeChoice(1, 1);
    IllusionPopup* s = openScreen();
    EXPECT_EQ(s->selectStep, 1) << "slot 1 is not open";
    // The stored 1 is kept as the slot's choice, yet the slot is drawn like one never filled: its
    // own icon as the frame, no item and no star.
    EXPECT_EQ(s->chosenCodes[0], 1);
    EXPECT_EQ(pictureOf(s->slots[0].frame), "Gear/icon_1.png");
    EXPECT_FALSE(h().isShown(s->slots[0].item));
    EXPECT_FALSE(h().isShown(s->slots[0].star));
    EXPECT_EQ(pictureOf(s->slots[5].frame), "Gear/icon_6.png");
    EXPECT_EQ(offerPicture(0), "Item/2/4-5.png") << "slot 2's first offer, code 24";
}

TEST_F(IllusionScreen, ARunSurvivesTheAppRestartedHalfWay) {
    storeOffers(kOffers);
    IllusionPopup* s = openScreen();
    // The choices are slot 1's first offer, slot 2's second and slot 3's third, giving 21, 23 and
    // 24. A mix-up of slot and offer would change the codes checked after the restart.
    for (int w = 0; w < 3; ++w) {
        pastReveal();
        tapOffer(w);
        h().step();
    }
    EXPECT_EQ(s->selectStep, 3);
    s->removeFromParent();
    h().step();
    reopen();
    // The offers in memory are wiped, so those shown afterwards have to come from the stored run.
    for (int& offer : gm()->illusionOffers) offer = 0;

    IllusionPopup* again = openScreen();
    EXPECT_TRUE(again->runActive);
    EXPECT_EQ(again->selectStep, 3);
    EXPECT_EQ(again->chosenCodes[0], 21);
    EXPECT_EQ(again->chosenCodes[1], 23);
    EXPECT_EQ(again->chosenCodes[2], 24);
    EXPECT_EQ(again->setLevels[0], 1);
    EXPECT_EQ(pictureOf(again->slots[0].frame), "Gear/gearingframe5.png");
    // Item 2 of star 6 is (6 - 1) * 5 + 2 = 27, the same rule that makes code 21 item 1 of star 5.
    EXPECT_EQ(offerPicture(0), "Item/4/2-6.png") << "slot 4's first offer, code 27";
    EXPECT_EQ(spinning(), 3) << "the current slot reveals again on a new opening";
}

// ----- The offers --------------------------------------------------------------------------------

TEST_F(IllusionScreen, TheRevealRunsFrameByFrameAndHoldsTheOffersUntilItEnds) {
    storeOffers(kOffers);
    IllusionPopup* s = openScreen();  // one frame run
    // Lights at 0.6, 0.9 and 1.2 s (frames 36, 54, 71), each settling 0.4 s later (60, 78, 95).
    h().step(34);
    EXPECT_FALSE(h().isShown(s->offers[0].light));
    h().step();
    EXPECT_TRUE(h().isShown(s->offers[0].light));
    EXPECT_FALSE(h().isShown(s->offers[1].light));
    // Frame 53. The checks come in pairs, one frame before a change and one on it, so a reveal
    // that is a single frame early or late fails.
    h().step(17);
    EXPECT_FALSE(h().isShown(s->offers[1].light));
    h().step();
    EXPECT_TRUE(h().isShown(s->offers[1].light));
    h().step(5);  // frame 59
    EXPECT_TRUE(h().isShown(s->offers[0].effect));
    EXPECT_EQ(played("Sound/warning2.mp3"), 0u);
    h().step();  // frame 60
    EXPECT_FALSE(h().isShown(s->offers[0].effect));
    EXPECT_FALSE(h().isShown(s->offers[0].light));
    EXPECT_EQ(played("Sound/warning2.mp3"), 1u);
    h().step(10);  // frame 70
    EXPECT_FALSE(h().isShown(s->offers[2].light));
    h().step();
    EXPECT_TRUE(h().isShown(s->offers[2].light));

    // While it runs the offers take no touch; the slot row does.
    tapOffer(1);
    tapOfferFrame(1);
    EXPECT_EQ(savedata.getillusionSelectItem(1), 0);
    EXPECT_EQ(h().find<BookGearInformationPopup3>(s), nullptr);
    // A touch refused by the lock is silent as well.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);
    tapCentre(s->persentButton);
    // This step is frame 72 of the reveal and is part of the count: 72 + 22 = 94 below.
    h().step();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    ASSERT_NE(h().find<PersentInformationPopup>(s), nullptr) << "the percent button stays live";
    // Taken away so that it does not lie over the offer tapped at the end.
    h().find<PersentInformationPopup>(s)->removeFromParent();

    h().step(22);  // frame 94
    EXPECT_TRUE(s->revealLock);
    h().step();  // frame 95: the last offer settles
    EXPECT_FALSE(s->revealLock);
    EXPECT_EQ(spinning(), 0);
    // One sound for each offer as it settles, not one for the whole reveal.
    EXPECT_EQ(played("Sound/warning2.mp3"), 3u);
    tapOffer(1);
    EXPECT_EQ(savedata.getillusionSelectItem(1), 22) << "slot 1's second offer";
}

TEST_F(IllusionScreen, EachSlotRevealsOncePerOpeningAndChoicesMoveToTheFirstOpenSlot) {
    storeOffers(kOffers);
    IllusionPopup* s = openScreen();
    pastReveal();
    tapOffer(2);
    EXPECT_EQ(savedata.getillusionSelectItem(1), 25);
    EXPECT_EQ(savedata.getillusionSelectgangwha(1), 2);
    // The choice is stored twice, in the run's own record and as the gear worn in the trial.
    EXPECT_EQ(savedata.getsetitemgearing1(), 25);
    EXPECT_EQ(s->selectStep, 1);
    EXPECT_EQ(savedata.getillusionSelectStep(), 1);
    EXPECT_EQ(spinning(), 3) << "slot 2 reveals";
    pastReveal();

    // tapSlot() counts from 0, so this is slot 4. It may be chosen before slots 2 and 3.
    tapSlot(3);  // open: becomes current and reveals
    EXPECT_EQ(s->selectStep, 3);
    EXPECT_EQ(spinning(), 3);
    pastReveal();
    tapSlot(1);  // back to slot 2: shown at once
    EXPECT_EQ(s->selectStep, 1);
    EXPECT_EQ(spinning(), 0);
    EXPECT_FALSE(s->revealLock);
    // Slot 4 was revealed above, so it takes the next tap without waiting.
    tapSlot(3);
    tapOffer(0);  // slot 4's first offer: code 27
    EXPECT_EQ(savedata.getillusionSelectItem(4), 27);
    // Slots 1 and 4 are chosen now. The screen goes back to index 1, the lowest open slot, and not
    // on to the one after slot 4.
    EXPECT_EQ(s->selectStep, 1) << "back to the lowest open slot";
    EXPECT_EQ(spinning(), 0) << "slot 2 was revealed already";
    tapOffer(1);
    EXPECT_EQ(savedata.getillusionSelectItem(2), 23);
    EXPECT_EQ(s->selectStep, 2);
    EXPECT_EQ(spinning(), 3) << "slot 3 had not been revealed";
}

TEST_F(IllusionScreen, AChosenSlotOpensItsViewerAndAnEmptyRowDoesNothingBeforeARun) {
    IllusionPopup* before = openScreen();
    // The tap is heard, but with no run there is no gear to show.
    tapSlot(0);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    EXPECT_EQ(h().find<BookGearInformationPopup3>(before), nullptr);
    before->removeFromParent();
    h().step();

    storeOffers(kOffers);
    // The two slots differ in code and level, so the values handed to the viewer can be told
    // apart. Slot 1 opens one kind of viewer and slot 4 the other.
    storeChoice(1, 21, 3);
    storeChoice(4, 27, 2);
    IllusionPopup* s = openScreen();
    tapSlot(0);
    h().step();
    EXPECT_NE(h().find<BookGearInformationPopup3>(s), nullptr);
    // The viewer is told what to show through the save data: the gear's code, its level and the
    // slot's number counted from 1.
    EXPECT_EQ(savedata.getgeartouchcnt(), 21);
    EXPECT_EQ(savedata.gettempganghwacnt(), 3);
    EXPECT_EQ(savedata.getgardeptouchcnt(), 1);
    EXPECT_EQ(savedata.gettempvalue(), 1);
    // The first viewer has to go before slot 4 is tapped, or it would still lie over the row.
    h().find<BookGearInformationPopup3>(s)->removeFromParent();
    tapSlot(3);
    h().step();
    EXPECT_NE(h().find<BookGearInformationPopup2>(s), nullptr) << "an auxiliary gear";
    EXPECT_EQ(savedata.getgeartouchcnt(), 27);
    EXPECT_EQ(savedata.gettempganghwacnt(), 2);
    EXPECT_EQ(savedata.getgardeptouchcnt(), 4);
}

TEST_F(IllusionScreen, TheLastChoiceShowsTheDifficultiesAndStoresStepSix) {
    storeOffers(kOffers);
    for (int k = 1; k <= 5; ++k) storeChoice(k, 20 + k);
    IllusionPopup* s = openScreen();
    EXPECT_EQ(s->selectStep, 5);
    pastReveal();
    // Slot 6's own reveal has already played its sounds, so the check after the choice compares
    // with this count and not with 0.
    const std::size_t sounds = played("Sound/warning2.mp3");
    tapOffer(1);  // slot 6: code 31
    EXPECT_EQ(savedata.getillusionSelectItem(6), 31);
    // The worn gear's number does not follow the slot's here: slot 6 is stored under 5, while slot
    // 1 is stored under 1.
    EXPECT_EQ(savedata.getsetitemgearing5(), 31);
    EXPECT_EQ(savedata.getillusionSelectStep(), 6);
    EXPECT_TRUE(difficultyRowShown());
    EXPECT_TRUE(offersHidden());
    h().step(120);
    EXPECT_EQ(played("Sound/warning2.mp3"), sounds) << "no reveal after the last slot";
    // Code 31 is item 1 of star 7: (7 - 1) * 5 + 1.
    EXPECT_EQ(pictureOf(s->slots[5].item), "Item/8/1-7.png");
}

TEST_F(IllusionScreen, LongOfferNamesShrinkToTheFrameAndTheNextStartsAgain) {
    // The name's key is (3 - 1) * 35 + 21 = 91. The text has to be in the table before the screen
    // opens, as the names are laid out then.
    gm()->textTable["itemname91"]["en"] = std::string(30, 'W');  // category 3, code 21
    storeOffers({211221252, 240230250, 230210240, 270280220, 320250270, 260310210});
    // With two slots filled, slot 3 is the current one, and its second offer is the one with the
    // long name.
    storeChoice(1, 21);
    storeChoice(2, 22);
    IllusionPopup* s = openScreen();  // slot 3: codes 23, 21, 24
    EXPECT_LE(s->offers[1].name->getContentSize().width, 140.f);
    EXPECT_LT(s->offers[1].name->getTTFConfig().fontSize, 18.f);
    EXPECT_GT(s->offers[1].name->getTTFConfig().fontSize, 0.f);
    EXPECT_EQ(s->offers[2].name->getString(), "itemname94");
    // The third name, key 70 + 24 = 94, starts again from size 18 and does not keep the size its
    // neighbour was shrunk to.
    EXPECT_EQ(s->offers[2].name->getTTFConfig().fontSize, 18.f);
}

TEST_F(IllusionScreen, AChoiceFlashesItsSlotPulsesThePowerAndRaisesItsRise) {
    storeOffers(kOffers);
    IllusionPopup* s = openScreen();
    pastReveal();
    // The power with all slots empty, which is not taken to be 0; the rise shown later is the
    // difference from it.
    const int before = s->values.setPower;
    tapOffer(0);  // code 21 at +1 in slot 1
    const int after = s->values.setPower;
    ASSERT_GT(after, before);
    engine::Sprite* flash = s->flashSprite;
    EXPECT_TRUE(h().isShown(flash));
    EXPECT_FLOAT_EQ(flash->getPositionX(), 69.f);
    EXPECT_FLOAT_EQ(flash->getPositionY(), 203.f);
    // The flash: 1.3 down to 1 by 0.04 (8 frames), held, then fading by 25 from its 29th held frame.
    h().step(8);
    EXPECT_FLOAT_EQ(flash->getScaleX(), 1.f);
    EXPECT_EQ(flash->getOpacity(), 255);
    h().step(29);
    EXPECT_EQ(flash->getOpacity(), 255);
    h().step();
    EXPECT_EQ(flash->getOpacity(), 230);
    // Ten more steps of 25 take 230 below 0, and the flash is hidden then, 48 frames after the
    // choice.
    h().step(10);
    EXPECT_FALSE(h().isShown(flash));
    EXPECT_EQ(s->risingLabel->getString(), "Power +" + gm()->insert_separator(std::to_string(after - before), ',', 3));
    EXPECT_FLOAT_EQ(s->powerLabel->getScaleX(), 1.f) << "the pulse is over";
    // The number rises 2 a frame from 480 and fades from 568: gone after 44 + 13 frames.
    h().step(9);
    EXPECT_EQ(s->risingOn, 0);
    EXPECT_EQ(s->risingOpacity, 0);
}

// Each wear that raises the power shows its own rise, the second while the first still fades.
TEST_F(IllusionScreen, EachRiseShowsItsOwnAmount) {
    // Slot 2's first offer is code 24 and slot 1's is code 21, so the two choices add different
    // amounts of power.
    storeOffers({211221252, 240230010, 230210240, 270280220, 320250270, 260310210});
    IllusionPopup* s = openScreen();
    pastReveal();
    const int empty = s->values.setPower;
    tapOffer(0);
    const int first = s->values.setPower;
    const std::string firstRise = "Power +" + gm()->insert_separator(std::to_string(first - empty), ',', 3);
    h().step(20);
    ASSERT_EQ(s->risingOn, 1);
    EXPECT_EQ(s->risingLabel->getString(), firstRise);
    pastReveal();
    tapOffer(0);
    const int second = s->values.setPower;
    ASSERT_GT(second, first);
    // Were both rises equal, the last check would pass even with the first text still standing, so
    // the test stops here.
    ASSERT_NE(second - first, first - empty);
    h().step(2);
    EXPECT_EQ(s->risingLabel->getString(), "Power +" + gm()->insert_separator(std::to_string(second - first), ',', 3));
}

TEST_F(IllusionScreen, APowerThatDidNotRiseKeepsTheRisingTextAsItWas) {
    // Slot 2's third offer is code 1 at +0: what an empty slot already counts.
    storeOffers({211221252, 240230010, 230210240, 270280220, 320250270, 260310210});
    IllusionPopup* s = openScreen();
    pastReveal();
    const int empty = s->values.setPower;
    tapOffer(0);
    const std::string rise = "Power +" + gm()->insert_separator(std::to_string(s->values.setPower - empty), ',', 3);
    // Longer than the 57 frames of a whole rise. The label is faded out by now but still holds its
    // text.
    h().step(60);
    EXPECT_EQ(s->risingLabel->getString(), rise);
    pastReveal();
    const int power = s->values.setPower;
    tapOffer(2);
    EXPECT_EQ(s->values.setPower, power);
    // An offer that adds no power is still a valid choice and is stored.
    EXPECT_EQ(savedata.getillusionSelectItem(2), 1);
    h().step(10);
    // The rising number runs again after this choice, though its text was not written anew and
    // still names the earlier gain.
    EXPECT_EQ(s->risingOn, 1);
    EXPECT_EQ(s->risingLabel->getString(), rise);
}

}  // namespace
