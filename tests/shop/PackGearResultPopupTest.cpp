// The gear-pack reveal at 1/59 s: the cards and pages of a hand-off of 0, 2, 11 and 50 results,
// the book marks it sets, turning by touch and a page at a time, the page slide, the buttons'
// press and a cancelled touch, leaving by the close button and by the back key (the gear list
// first), and the whole road from the town's gear-pack button through the purchase to the town.
#include <algorithm>
#include <string>
#include <vector>

#include "ShopScreensFixture.h"
#include "engine/director/Director.h"
#include "gear/PackGearResultPopup.h"
#include "lobby/MainScene.h"
#include "support/TreeDescription.h"
#include "net/ServerLoadingPopup.h"
#include "shop/PackGearPopup.h"
#include "support/EffectsPlayed.h"

namespace {

class PackReveal : public ShopScreensFixture {
public:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        for (int c = 1; c <= 5; ++c) {
            for (int s = 0; s < 7; ++s) {
                for (int i = 0; i < 5; ++i) save.setbooknewonoff(c, s, i, 2);
            }
        }
        save.setmainvaluenew(0);
        save.setnewredonoff(1, 0);
    }
    // The hand-off of n results of the star in the category: codes in sendenhance.
    void handOver(int category, int star, const std::vector<int>& codes) {
        save.setgeardeptouchcnt(category);
        save.setrealtempvalue4(star);
        save.setrealtempvalue3(static_cast<int>(codes.size()));
        for (int k = 0; k < 50; ++k) save.setsendenhance(k, k < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(k)] : 0);
    }
    static std::vector<int> codesOf(int star, int n) {
        std::vector<int> codes;
        for (int k = 0; k < n; ++k) codes.push_back(5 * (star - 1) + 1 + k % 5);
        return codes;
    }
    PackGearResultPopup* openReveal() {
        if (!hasWindow()) openWindow();
        audio::AudioEngine::getInstance()->getRecording()->clear();
        reveal = PackGearResultPopup::createScene();
        h().run(reveal);
        // The rest is made over the three frames after the entry, under the white flash.
        h().stepUntil([this] { return reveal->isBuilt(); }, 3);
        return reveal;
    }
    engine::Node* named(const std::string& name) const { return h().findByName(name, reveal); }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    void tapDesign(float x, float y) {
        h().touch(x + offset(), y);
        h().step();
    }
    int shownBacks() const {
        int n = 0;
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 10; ++s) {
                const RevealCard& card = reveal->card(p, s);
                n += card.built() && card.back->isVisible() ? 1 : 0;
            }
        }
        return n;
    }
    std::string running() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getTypeName() : "";
    }

    PackGearResultPopup* reveal = nullptr;
};

// ----- Cards and pages --------------------------------------------------------------------------

TEST_F(PackReveal, TwoResultsLieOnOnePageAndOpenAllTurnsBoth) {
    handOver(3, 5, {23, 21});
    openReveal();
    EXPECT_EQ(reveal->pagecnt, 1);
    EXPECT_EQ(shownBacks(), 2);
    EXPECT_EQ(reveal->card(0, 0).centre(), engine::Vec2(240.f, 459.f));
    EXPECT_EQ(reveal->card(0, 1).centre(), engine::Vec2(440.f, 459.f));
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(reveal->card(0, 0).back), "Popup/card1-3.png"));
    EXPECT_TRUE(shows(reveal->card(0, 0).picture, "Item/3/3-5.png"));
    for (int d = 1; d <= 5; ++d) EXPECT_FALSE(named("dot" + std::to_string(d))->isVisible());
    EXPECT_FALSE(named("leftArrow")->isVisible());
    EXPECT_FALSE(named("rightArrow")->isVisible());
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("openAll")), "Button/allcheckbutton.png"));
    EXPECT_EQ(played("Sound/card0.mp3"), 1u);

    tapDesign(700.f, 50.f);
    EXPECT_EQ(played("Sound/card3.mp3"), 2u) << "every pack star is rare";
    EXPECT_EQ(reveal->card(0, 0).state, RevealCard::kTurned);
    EXPECT_EQ(reveal->card(0, 1).state, RevealCard::kTurned);
    EXPECT_EQ(shownBacks(), 0);
    EXPECT_TRUE(shows(reveal->card(0, 0).pulse, "Effect/gear5.png"));
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("openAll")), "Button/allcheckbutton0.png"));
    // Nothing is left to open: a second press turns nothing more.
    tapDesign(700.f, 50.f);
    EXPECT_EQ(played("Sound/card3.mp3"), 2u);
}

TEST_F(PackReveal, NoResultShowsNothingAndOnlyCloseWorks) {
    handOver(1, 6, {});
    openReveal();
    EXPECT_EQ(reveal->pagecnt, 0);
    EXPECT_EQ(shownBacks(), 0);
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("openAll")), "Button/allcheckbutton0.png"));
    EXPECT_EQ(save.getmainvaluenew(), 0);
    tapDesign(700.f, 50.f);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u) << "open all cannot be pressed";
    tapDesign(500.f, 50.f);
    EXPECT_TRUE(h().stepUntil([this] { return running() == "MainScene"; }, 20));
}

// ----- The build under the entry flash ---------------------------------------------------------

TEST_F(PackReveal, IsMadeOverTheThreeFramesAfterTheEntryUnderTheFlash) {
    handOver(3, 5, {23, 21});
    if (!hasWindow()) openWindow();
    reveal = PackGearResultPopup::createScene();
    h().run(reveal);
    struct Frame {
        int flash;
        bool buttons;
        bool cards;
        int backs;
        bool dots;
    };
    // Frame 0 is the entry; the flash loses 10 a frame from the next.
    const Frame frames[] = {{255, false, false, 0, false},
                            {245, true, false, 0, false},
                            {235, true, true, 0, false},
                            {225, true, true, 2, true}};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f > 0) h().step();
        const Frame& want = frames[f];
        EXPECT_EQ(named("flash")->getOpacity(), want.flash);
        EXPECT_EQ(named("closeButton") != nullptr, want.buttons);
        EXPECT_EQ(named("openAll") != nullptr, want.buttons);
        EXPECT_EQ(reveal->card(0, 1).built(), want.cards);
        EXPECT_EQ(shownBacks(), want.backs);
        EXPECT_EQ(named("dot1") != nullptr, want.dots);
        EXPECT_EQ(reveal->isBuilt(), want.dots);
    }
    // Drawn in the order the scene was always made in: stage, buttons, cards, page marks.
    EXPECT_LT(named("openAll")->getOrderOfArrival(), reveal->card(0, 0).spin->getOrderOfArrival());
    EXPECT_LT(reveal->card(0, 1).pulse->getOrderOfArrival(), named("dot1")->getOrderOfArrival());
}

// As the purchase popup opens it: the cards taken, marked in the book and the sound played in the
// grant's frame, the stage on the next while the scene in front stands, the scene changed on the
// one after; then the same scene as the reveal made at once.
TEST_F(PackReveal, MadeOverTheFramesAfterTheGrantItIsTheRevealMadeAtOnce) {
    handOver(3, 5, {23, 21, 5});
    save.setbooknewonoff(3, 4, 2, 0);
    openReveal();
    const std::string atOnce = TreeDescription::of(reveal);
    const std::size_t sounds = effectsPlayed().size();
    ASSERT_EQ(save.getbooknewonoff(3, 4, 2), 1);

    handOver(3, 5, {23, 21, 5});
    save.setbooknewonoff(3, 4, 2, 0);
    engine::Scene* front = engine::Scene::create();
    h().run(front);
    h().step();
    audio::AudioEngine::getInstance()->getRecording()->clear();
    ASSERT_TRUE(PackGearResultPopup::replaceOverFrames());
    EXPECT_EQ(save.getbooknewonoff(3, 4, 2), 1) << "marked in the grant's frame";
    EXPECT_EQ(effectsPlayed().size(), sounds);
    h().step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), front) << "the stage's frame";
    h().step();
    reveal = dynamic_cast<PackGearResultPopup*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(h().stepUntil([this] { return reveal->isBuilt(); }, 3));
    const std::string overFrames = TreeDescription::of(reveal);
    EXPECT_EQ(overFrames, atOnce);
}

TEST_F(PackReveal, ATouchOrTheBackKeyWhileItIsMadeReachesTheWholeScene) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "touch");
        handOver(3, 5, {23, 21});
        if (!hasWindow()) openWindow();
        audio::AudioEngine::getInstance()->getRecording()->clear();
        http->clearRequests();
        reveal = PackGearResultPopup::createScene();
        h().run(reveal);
        h().step();  // the buttons only
        ASSERT_FALSE(reveal->card(0, 0).built());
        if (key) {
            h().backKey();
        } else {
            h().touch(240.f + offset(), 459.f);  // the first card
        }
        EXPECT_TRUE(reveal->isBuilt());
        EXPECT_EQ(shownBacks(), key ? 2 : 1);
        EXPECT_EQ(reveal->card(0, 0).state, key ? RevealCard::kFaceDown : RevealCard::kTurned);
        EXPECT_EQ(played("Sound/card3.mp3"), key ? 0u : 1u);
        h().step();
        EXPECT_EQ(sent("gear2"), key ? 1u : 0u) << "the back key first reads the gear list";
        h().step(30);
    }
}

struct PagesCase {
    int n;
    int pages;
    std::vector<float> dots;
};

class PackRevealPages : public PackReveal, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(PackRevealPages, PlaceTheDotsAndTheLastCards) {
    const PagesCase& c = GetParam();
    handOver(2, 4, codesOf(4, c.n));
    openReveal();
    EXPECT_EQ(reveal->pagecnt, c.pages);
    for (int d = 0; d < 5; ++d) {
        engine::Node* dot = named("dot" + std::to_string(d + 1));
        const bool shown = d < static_cast<int>(c.dots.size());
        EXPECT_EQ(dot->isVisible(), shown) << d;
        if (shown) {
            EXPECT_EQ(dot->getPosition(), engine::Vec2(c.dots[static_cast<std::size_t>(d)], 127.f)) << d;
        }
    }
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("dot1")), "Popup/jum1.png"));
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("dot2")), "Popup/jum2.png"));
    EXPECT_EQ(shownBacks(), c.n);
    // The last result: page (n - 1) / 10, slot (n - 1) % 10.
    const int last = c.n - 1;
    const RevealCard& card = reveal->card(last / 10, last % 10);
    EXPECT_EQ(card.state, RevealCard::kFaceDown);
    EXPECT_EQ(card.centre(), PackGearResultPopup::slotCentre(last / 10, last % 10));
    EXPECT_TRUE(named("rightArrow")->isVisible());
    EXPECT_FALSE(named("leftArrow")->isVisible());
    // Every dealt card's frame is drawn, on its page or beyond the screen's edge, and no other.
    h().step();
    EXPECT_EQ(h().drawnWithTexture("Gear/gearframe.png").size(), static_cast<std::size_t>(c.n));
    if (c.n < 50) {
        EXPECT_FALSE(reveal->card(c.n / 10, c.n % 10).built()) << "a slot no result takes";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, PackRevealPages,
                         ::testing::Values(PagesCase{11, 2, {624.f, 649.f}}, PagesCase{30, 3, {612.f, 637.f, 662.f}},
                                           PagesCase{50, 5, {587.f, 612.f, 637.f, 662.f, 687.f}}));

TEST_F(PackReveal, APageSlidesOneScreenIn21FramesAndOpenAllKeepsToItsPage) {
    handOver(2, 4, codesOf(4, 50));
    openReveal();
    const engine::Vec2 second = reveal->card(1, 0).centre();
    ASSERT_EQ(second, engine::Vec2(1520.f, 459.f));
    tapDesign(1200.f, 350.f);  // the right arrow; one frame of the slide has run
    EXPECT_FALSE(named("rightArrow")->isVisible());
    EXPECT_EQ(reveal->nowpagecnt, 2);
    EXPECT_EQ(reveal->card(1, 0).centre(), engine::Vec2(1520.f - 20.f - 60.f, 459.f));
    // A card is not turned by touch while the slide runs.
    h().touch(240.f + offset(), 459.f);
    h().step(19);
    EXPECT_EQ(reveal->card(1, 0).centre(), engine::Vec2(240.f + 60.f, 459.f));
    EXPECT_EQ(reveal->movevalue, 60);
    h().step();
    EXPECT_EQ(reveal->card(1, 0).centre(), engine::Vec2(240.f, 459.f));
    EXPECT_EQ(reveal->movevalue, 0);
    EXPECT_TRUE(named("leftArrow")->isVisible());
    EXPECT_TRUE(named("rightArrow")->isVisible());
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("dot2")), "Popup/jum1.png"));
    for (int s = 0; s < 10; ++s) EXPECT_EQ(reveal->card(1, s).state, RevealCard::kFaceDown) << s;
    // Open all turns page 2 only; back on page 1 its cards are still face down.
    tapDesign(700.f, 50.f);
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(reveal->card(1, s).state, RevealCard::kTurned) << s;
        EXPECT_EQ(reveal->card(0, s).state, RevealCard::kFaceDown) << s;
    }
    EXPECT_EQ(played("Sound/card3.mp3"), 10u);
    tapDesign(80.f, 350.f);
    h().step(21);
    EXPECT_EQ(reveal->nowpagecnt, 1);
    EXPECT_EQ(reveal->card(0, 0).centre(), engine::Vec2(240.f, 459.f));
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(named("openAll")), "Button/allcheckbutton.png"));
}

TEST_F(PackReveal, ATouchOnAFaceDownCardTurnsItOnceAndAPlainStarPlaysTheOtherSound) {
    struct Case {
        int star;
        const char* sound;
        const char* light;
    };
    const Case cases[] = {{2, "Sound/card2.mp3", "Effect/gearlight.png"}, {6, "Sound/card3.mp3", "Effect/gearlight6.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        handOver(5, c.star, codesOf(c.star, 2));
        openReveal();
        EXPECT_TRUE(shows(reveal->card(0, 1).light, c.light));
        tapDesign(440.f + 79.f, 459.f - 88.f);  // inside the card's box, near its corner
        EXPECT_EQ(reveal->card(0, 1).state, RevealCard::kTurned);
        EXPECT_EQ(reveal->card(0, 0).state, RevealCard::kFaceDown);
        EXPECT_EQ(played(c.sound), 1u);
        EXPECT_EQ(reveal->card(0, 1).light->getOpacity(), 255);
        tapDesign(440.f, 459.f);
        EXPECT_EQ(played(c.sound), 1u) << "a turned card stays turned";
        // The light holds nine frames after the turn (two have run), then fades by 7 a frame.
        h().step(7);
        EXPECT_EQ(reveal->card(0, 1).light->getOpacity(), 255);
        h().step();
        EXPECT_EQ(reveal->card(0, 1).light->getOpacity(), 248);
        h().step();
        EXPECT_EQ(reveal->card(0, 1).light->getOpacity(), 241);
    }
}

// ----- The book ---------------------------------------------------------------------------------

TEST_F(PackReveal, MarksOnlyGearTheBookNeverFoundAndEachOnce) {
    struct Case {
        int flagBefore;
        int flagAfter;
        int mainvaluenew;
        int redDot;
    };
    const Case cases[] = {{0, 1, 9, 1}, {1, 1, 0, 0}, {2, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flagBefore);
        save.setbooknewonoff(4, 4, 2, c.flagBefore);  // star 5, item 3: code 23
        save.setmainvaluenew(0);
        save.setnewredonoff(1, 0);
        handOver(4, 5, {23, 23});
        openReveal();
        EXPECT_EQ(save.getbooknewonoff(4, 4, 2), c.flagAfter);
        EXPECT_EQ(save.getmainvaluenew(), c.mainvaluenew);
        EXPECT_EQ(save.getnewredonoff(1), c.redDot);
    }
}

// ----- The buttons and leaving ------------------------------------------------------------------

TEST_F(PackReveal, APressReleasedOutsideOrCancelledOnlyRestoresTheColours) {
    handOver(1, 4, codesOf(4, 2));
    openReveal();
    auto* close = dynamic_cast<engine::Sprite*>(named("closeButton"));
    h().touchDown(500.f + offset(), 50.f);
    EXPECT_EQ(close->getColor(), engine::Color3B(130, 130, 130));
    EXPECT_EQ(reveal->touchbuttoncnt, PackGearResultPopup::kClose);
    h().touchMove(500.f + offset(), 200.f);
    EXPECT_EQ(close->getColor(), engine::Color3B(255, 255, 255));
    h().touchUp(500.f + offset(), 200.f);
    h().step();
    EXPECT_EQ(running(), "PackGearResultPopup");
    h().touchDown(700.f + offset(), 50.f);
    h().touchCancel();
    h().step();
    EXPECT_EQ(reveal->touchbuttoncnt, PackGearResultPopup::kNoButton);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(named("openAll"))->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(reveal->card(0, 0).state, RevealCard::kFaceDown);
}

TEST_F(PackReveal, TheBackKeyReadsTheGearListAndThenLeavesForTheTown) {
    handOver(2, 6, codesOf(6, 2));
    openReveal();
    h().backKey();
    EXPECT_TRUE(h().stepUntil([this] { return running() == "MainScene"; }, 240));
    ASSERT_EQ(sent("gear2"), 1u);
    EXPECT_TRUE(lastBody("gear2").ends_with("&category=2")) << lastBody("gear2");
}

TEST_F(PackReveal, AGearListThatCannotBeReadStillLeavesForTheTown) {
    answer("gear2", Reply::failure());
    handOver(2, 6, codesOf(6, 2));
    openReveal();
    h().backKey();
    h().step();
    EXPECT_NE(h().find<ServerLoadingPopup>(), nullptr);
    EXPECT_TRUE(h().stepUntil([this] { return running() == "MainScene"; }, 59 * 60));
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_GE(sent("gear2"), 2u);
}

// ----- The road ---------------------------------------------------------------------------------

// The town's gear-pack button, the shop, the 5-star pack of position 3 through the purchase
// popup (paid in the store and verified, or reserved on the server), its grant and the reveal,
// then back to the town.
TEST_F(PackReveal, FromTheTownThroughThePurchaseToTheRevealAndBack) {
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "paid in the store");
        http->clearRequests();
        // The town's check, and for a reserved pack the purchase popup's check of it.
        answer("packagecheck", Reply::ok(reserved ? R"([{"return":1,"pack_5_3":1}])" : R"([{"return":1}])"),
               reserved ? 2 : 1);
        grantAnswers(R"([{"return":1,"category":3,"realstar":5,"realcode0":23,"realcode1":21}])");
        GameManager::getInstance()->gearPackBought[7] = 0;
        save.setbooknewonoff(3, 4, 2, 0);
        openTown();
        tap(h().findByName("starPackage", town));
        ASSERT_TRUE(h().stepUntil([this] { return h().find<PackGearPopup>() != nullptr; }, 240));
        PackGearPopup* shop = h().find<PackGearPopup>();
        ASSERT_TRUE(h().stepUntil([shop] { return shop->isShown(); }, 12));
        tap(h().findByName("tab2", shop));
        h().step();
        tap(h().findByName("buy", h().findByName("package7", shop)));
        h().step();
        ASSERT_EQ(save.getpopuptouchcnt(), 24);
        if (!reserved) {
            // The store pays, the publisher platform verifies (the town's own platform calls
            // have gone by now).
            storeAnswers(DiaOkPopup::kStorePaid);
            storeRecord(R"({"orderId":"GPA.24","productId":"pack_5star_w","purchaseTime":1700000000123,)"
                        R"("purchaseToken":"gp-token-24"})");
            platformAnswers(R"({"success":true})");
            keepOutOfTheLog("gp-token-24");
        }
        tapBuy();
        ASSERT_TRUE(h().stepUntil([this] { return running() == "PackGearResultPopup"; }, 600));
        EXPECT_NE(lastBody("diashoporvel3").find("code=24"), std::string::npos) << lastBody("diashoporvel3");
        EXPECT_NE(lastBody("diashoporvel3").find(reserved ? "purchaseToken=reserve" : "purchaseToken=gp-token-24"),
                  std::string::npos);
        reveal = dynamic_cast<PackGearResultPopup*>(engine::Director::getInstance()->getRunningScene());
        h().step();
        EXPECT_EQ(reveal->results(), 2);
        EXPECT_EQ(GameManager::getInstance()->gearPackBought[7], 1);
        EXPECT_EQ(save.getbooknewonoff(3, 4, 2), 1) << "the new gear is in the book";
        audio::AudioEngine::getInstance()->getRecording()->clear();
        tapDesign(700.f, 50.f);
        EXPECT_EQ(played("Sound/card3.mp3"), 2u);
        tapDesign(500.f, 50.f);
        EXPECT_TRUE(h().stepUntil([this] { return running() == "MainScene"; }, 60));
    }
}

TEST_F(PackReveal, AStoreFailureLeavesTheShopOpenWithItsMessage) {
    answer("packagecheck", Reply::ok(R"([{"return":1}])"));
    storeAnswers(DiaOkPopup::kStoreFailure);
    openTown();
    tap(h().findByName("starPackage", town));
    ASSERT_TRUE(h().stepUntil([this] { return h().find<PackGearPopup>() != nullptr; }, 240));
    PackGearPopup* shop = h().find<PackGearPopup>();
    ASSERT_TRUE(h().stepUntil([shop] { return shop->isShown(); }, 12));
    tap(h().findByName("buy", h().findByName("package0", shop)));
    h().step();
    // The store's second failure in a row (the first goes to the store's own re-check).
    GameManager::getInstance()->purchaseRecoveryPending = 1;
    tapBuy();
    h().step(3);
    EXPECT_EQ(running(), "MainScene");
    EXPECT_EQ(h().find<PackGearPopup>(), shop) << "the shop stays open";
    EXPECT_EQ(sent("diashoporvel3"), 0u);
    EXPECT_EQ(GameManager::getInstance()->gearPackBought[0], 0);
    EXPECT_TRUE(showsKind(81)) << "the store's failure is shown";
}

}  // namespace
