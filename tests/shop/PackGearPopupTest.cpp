// The gear-pack shop and its drop rates: the bought, sold-out and reserved states of the fifteen
// packages from the full load and the "packagecheck" flags, the product each buy button hands to
// the purchase popup, the store price texts, the grade tabs, the banners its tick shows, and how
// the shop and the drop-rate popup close.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "ShopScreensFixture.h"
#include "engine/ui/Button.h"
#include "shop/PackGearPersentPopup.h"
#include "shop/PackGearPopup.h"
#include "support/EffectsPlayed.h"

namespace {

// Drives the gear-pack shop and its drop-rate popup through their buttons and checks what they
// show, play and hand over. Packages are numbered 0 to 14 in three grades of five, so p / 5 + 1 is
// the tab and p % 5 the place on it. Their state comes from the manager's bought values and row 11
// of the save's reserved flags, which a test fills before opening the shop. The shop is made over
// several frames, so helpers that look inside a package need it to have been made, and a buy
// button needs its tab chosen first.
class GearPacks : public ShopScreensFixture {
public:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        GameManager* manager = GameManager::getInstance();
        // The two templates carry %d so that the tests can read which star the shop put in; the
        // other expected texts are mostly bare keys.
        manager->textTable["globalstr1713"]["en"] = "%d stars";
        manager->textTable["globalstr1705"]["en"] = "note %d";
        for (int& value : manager->gearPackBought) value = 0;
        for (int p = 0; p < 15; ++p) save.setsendvspuregear(11, p, 0);
        save.setserverpackonoff(0);
    }
    PackGearPopup* openPacks() {
        openWindow();
        PackGearPopup* shop = PackGearPopup::openOn(h().scene());
        h().step();
        // The last package comes on the eighteenth frame, so 24 is enough room, and the limit ends
        // the wait if the shop never finishes.
        h().stepUntil([shop] { return shop->isBuilt(); }, 24);
        return shop;
    }
    int madeCount() const {
        int made = 0;
        // A package that has not been made yet is found as null, so this counts the progress of
        // the build.
        for (int p = 0; p < 15; ++p) made += package(p) != nullptr ? 1 : 0;
        return made;
    }
    PackGearPopup* shop() const { return h().find<PackGearPopup>(); }
    engine::Node* package(int p) const { return h().findByName("package" + std::to_string(p), shop()); }
    // The package must exist already, because the cover found inside it is used at once.
    bool covered(int p) const { return h().findByName("soldOut" + std::to_string(p), package(p))->isVisible(); }
    std::string price(int p) const {
        return dynamic_cast<engine::Label*>(h().findByName("price", package(p)))->getString();
    }
    // The frame after the tap lets the shop finish what the button started before a test looks at
    // it.
    void tapNode(const engine::Node* node) {
        tap(node);
        h().step();
    }
    void showTab(int tab) { tapNode(h().findByName("tab" + std::to_string(tab), shop())); }
    void buy(int p) {
        // The button can be touched only while its grade is shown: package 13 lies on tab 13 / 5 +
        // 1 = 3.
        showTab(p / 5 + 1);
        tapNode(h().findByName("buy", package(p)));
    }
    std::string label(const std::string& name) const {
        return dynamic_cast<engine::Label*>(h().findByName(name, shop()))->getString();
    }
    // Counts over the whole recording, so a test that wants the sounds of one action clears the
    // recording first.
    static std::size_t sounds(const std::string& file) {
        std::size_t n = 0;
        for (const std::string& played : effectsPlayed()) n += played == file ? 1 : 0;
        return n;
    }
    void clearPurchases() {
        for (DiaOkPopup* popup : h().findAllOf<DiaOkPopup>()) popup->removeFromParent();
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        save.setalarmnew(0);
        // 9999 stands for no message waiting; the shop's tick leaves it alone.
        save.setalarmcnt(9999);
        h().step();
    }
};

struct PackCase {
    const char* name;
    // Only 1 means bought. The first case gives package 1 the value 2, and it is neither covered
    // nor refused.
    std::array<int, 15> bought;
    // A reserved package shows "globalstr2001" in place of its store price but hands over its
    // usual product.
    std::vector<int> reserved;
    // This can hold more than the bought ones: with three of a grade bought, all five are covered.
    std::vector<int> coveredPackages;
    int buy;         // the package whose buy button is released
    int product;     // the product handed over; 0: the "globalstr1707" banner instead
};

TEST_F(GearPacks, EachPackageShowsItsStateAndHandsItsOwnProduct) {
    // The product is the package number plus 17: package 1 gives 18, 7 gives 24 and 14 gives 31.
    // In the fourth case 10, 11 and 12 are bought, so 13 is refused although its own value is 0.
    const PackCase cases[] = {
        {"bought 1 and 2", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {0}, 1, 18},
        {"a bought one", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {0}, 0, 0},
        {"two of a grade", {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {5, 6}, 7, 24},
        {"three of a grade", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}, {}, {10, 11, 12, 13, 14}, 13, 0},
        {"the last 4-star", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, 14, 31},
        {"reserved", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3}, {}, 3, 20},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* manager = GameManager::getInstance();
        for (int p = 0; p < 15; ++p) {
            manager->gearPackBought[p] = c.bought[static_cast<std::size_t>(p)];
            // Clears what the round before reserved, since only the packages named in the case are
            // set to 1 below.
            save.setsendvspuregear(11, p, 0);
        }
        for (int p : c.reserved) save.setsendvspuregear(11, p, 1);
        openPacks();
        for (int p = 0; p < 15; ++p) {
            const bool expected = std::find(c.coveredPackages.begin(), c.coveredPackages.end(), p) != c.coveredPackages.end();
            EXPECT_EQ(covered(p), expected) << "package " << p;
            const bool reserved = std::find(c.reserved.begin(), c.reserved.end(), p) != c.reserved.end();
            // The price text's number is one below the product's: package 3 has price 19 and
            // product 20.
            EXPECT_EQ(price(p), reserved ? "globalstr2001" : "price" + std::to_string(p + 16)) << "package " << p;
        }
        // Starting from 0 makes it visible that a refused button hands over no product.
        save.setpopuptouchcnt(0);
        buy(c.buy);
        if (c.product == 0) {
            EXPECT_EQ(purchasePopups(), 0);
            EXPECT_TRUE(showsBanner("globalstr1707"));
            EXPECT_EQ(save.getpopuptouchcnt(), 0);
        } else {
            EXPECT_EQ(purchasePopups(), 1);
            EXPECT_EQ(save.getpopuptouchcnt(), c.product);
            DiaOkPopup* popup = h().find<DiaOkPopup>();
            EXPECT_EQ(popup->getParent(), shop()) << "the purchase popup lies on the shop";
        }
        // Popups and banners of this round must go, or the next round's counts and banner search
        // would find them.
        clearPurchases();
    }
}

TEST_F(GearPacks, TheGradeTabsShowTheirFivePackages) {
    openPacks();
    struct Tab {
        int tab;
        const char* title;
    };
    // The tabs are taken out of order, and tab 2 twice, to show that choosing the current tab
    // again changes nothing.
    const Tab tabs[] = {{1, "6 stars"}, {3, "4 stars"}, {2, "5 stars"}, {2, "5 stars"}};
    // Open on tab 1 first.
    for (const Tab& t : tabs) {
        if (t.tab != 1) showTab(t.tab);
        SCOPED_TRACE(t.tab);
        EXPECT_EQ(label("title"), t.title);
        // The first character of the title is the star, so tab 3 expects "note 4".
        EXPECT_EQ(label("gradeNote"), std::string("note ") + t.title[0]);
        for (int p = 0; p < 15; ++p) EXPECT_EQ(package(p)->isVisible(), p / 5 + 1 == t.tab) << p;
        for (int k = 1; k <= 3; ++k) {
            const engine::Color3B colour = h().findByName("tab" + std::to_string(k), shop())->getColor();
            EXPECT_EQ(colour, k == t.tab ? engine::Color3B(255, 255, 255) : engine::Color3B(111, 111, 111)) << k;
        }
    }
    // The three grades' texts, amounts and pictures.
    const char* const amounts[3] = {"4,000 globalstr547", "2,800 globalstr547", "2,000 globalstr547"};
    // One package from each grade: 0, 9 and 12 take amounts 0, 1 and 2 and pictures 1, 5 and 3.
    for (int p : {0, 9, 12}) {
        EXPECT_EQ(dynamic_cast<engine::Label*>(h().findByName("amount", package(p)))->getString(), amounts[p / 5]);
        EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(h().findByName("picture", package(p))),
                          "Popup/gachasprite1-" + std::to_string(p % 5 + 1) + ".png"));
    }
}

// The shop is made hidden, one part a frame: the header with the drop rates' button, the tabs,
// the first tab's five packages one a frame (the notes with the last), then the tab shown; it
// shows on the eighth frame. The hidden tabs' packages come one a frame from the frame after it
// shows, or all at once when a hidden tab is chosen first, even by a touch that comes while the
// shop is made.
TEST_F(GearPacks, TheShopShowsWholeOnItsEighthFrameAndTheHiddenTabsPackagesComeAfterIt) {
    openWindow();
    PackGearPopup* packs = PackGearPopup::openOn(h().scene());
    // The index is the number of frames run since opening. The first package is there at 3 and the
    // fifth at 7; frame 8 adds none because it shows the tab; the sixth follows at 9 and the
    // fifteenth at 18.
    const int madeBy[] = {0, 0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};
    constexpr int kShownOn = 8;
    for (int frame = 0; frame < static_cast<int>(std::size(madeBy)); ++frame) {
        SCOPED_TRACE(frame);
        const int made = madeBy[frame];
        EXPECT_EQ(madeCount(), made);
        for (int p = 0; p < made; ++p) EXPECT_EQ(package(p)->getName(), "package" + std::to_string(p));
        EXPECT_EQ(packs->isShown(), frame >= kShownOn);
        EXPECT_EQ(h().isShown(packs), frame >= kShownOn);
        if (frame >= kShownOn) {
            for (int p = 0; p < made; ++p) EXPECT_EQ(h().isShown(package(p)), p < 5) << p;
            EXPECT_EQ(label("title"), "6 stars");
        }
        EXPECT_EQ(packs->isBuilt(), made == 15);
        // The step closes the round, so frame 0 is checked before the shop has run at all.
        h().step();
    }

    // Tab 3 is chosen once on the frame the shop shows, with ten packages still to be made, and
    // once at frame 2, when the tabs have just been made and no package has. Both ways the choice
    // must finish the whole shop at once.
    for (const int chosenAt : {kShownOn, 2}) {
        SCOPED_TRACE(chosenAt);
        packs->removeFromParent();
        packs = PackGearPopup::openOn(h().scene());
        h().step(chosenAt);
        EXPECT_EQ(packs->isShown(), chosenAt == kShownOn);
        showTab(3);
        EXPECT_TRUE(packs->isShown());
        EXPECT_TRUE(packs->isBuilt());
        EXPECT_EQ(label("title"), "4 stars");
        // Had the frame-by-frame build gone on after the choice, these frames would make packages
        // a second time. The count of exactly one per name below would catch that.
        h().step(8);
        for (int p = 0; p < 15; ++p) {
            EXPECT_EQ(h().findAll([p](const engine::Node* n) { return n->getName() == "package" + std::to_string(p); }, packs).size(),
                      1u) << p;
            EXPECT_EQ(h().isShown(package(p)), p >= 10) << p;
            EXPECT_EQ(covered(p), false) << p;
        }
    }
}

TEST_F(GearPacks, TheTickShowsPendingMessagesAsOneBannerAndClearsTheSoldNotice) {
    save.setserverpackonoff(77);
    openPacks();
    // The notice value 77 has been replaced by 1 by the time the shop is built.
    EXPECT_EQ(save.getserverpackonoff(), 1);
    for (int kind : {70, 191}) {
        save.setalarmcnt(kind);
        h().step();
        // The banner is looked up by its tag directly on the shop, which is how 191 can take the
        // place of the banner for 70 instead of lying over it.
        auto* banner = dynamic_cast<AlarmPopup*>(shop()->getChildByTag(PackGearPopup::kBannerTag));
        ASSERT_NE(banner, nullptr) << kind;
        EXPECT_TRUE(showsKind(kind));
        EXPECT_EQ(static_cast<int>(h().findAllOf<AlarmPopup>().size()), 1) << "the earlier banner was replaced";
    }
    save.setalarmcnt(9999);
    h().step(2);
    EXPECT_EQ(save.getalarmcnt(), 9999);
}

TEST_F(GearPacks, TheCloseButtonIsSilentAndTheBackKeyPlaysAndHoldsTheGuard) {
    openPacks();
    // Whatever opening the shop played is dropped, so the count below belongs to the close button
    // alone.
    audio::AudioEngine::getInstance()->getRecording()->clear();
    tapNode(h().findByName("close", shop()));
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(sounds("Sound/normalbutton.mp3"), 0u);

    openPacks();
    // A guard of 1 swallows this key press, and the single frame after it is enough to run it
    // down.
    save.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(shop(), nullptr) << "held off while the guard counts";
    h().step();
    // A banner is up when the key is pressed, and the key still closes the shop itself, with no
    // message left waiting.
    save.setalarmcnt(70);
    h().step();
    h().backKey();
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    // The recording was last cleared before the first close, so this one sound also shows that the
    // press held off by the guard played nothing.
    EXPECT_EQ(sounds("Sound/normalbutton.mp3"), 1u);
}

TEST_F(GearPacks, TheDropRatesShowTwoFixedTablesAndCloseOnTheirOwn) {
    int first = 0;
    int second = 0;
    // Each table must add up to the 100% printed for it: 5 + 38 + 8 + 17 + 32 in the first, 17 +
    // 32 + 5 + 38 + 8 in the second.
    for (int i = 0; i < 5; ++i) {
        first += PackGearPersentPopup::kFirstRates[i];
        second += PackGearPersentPopup::kSecondRates[i];
    }
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 100);
    GameManager* manager = GameManager::getInstance();
    // Every row gets a text of its own, so a wrong or repeated item number would show in the
    // comparison.
    for (int n = 26; n <= 30; ++n) manager->textTable["stageDropItem" + std::to_string(n)]["en"] = "drop" + std::to_string(n);
    for (int n = 131; n <= 135; ++n) manager->textTable["itemname" + std::to_string(n)]["en"] = "gear" + std::to_string(n);
    // The popup is opened from two different grades and must show the same texts, since the tables
    // do not depend on the tab.
    for (int tab : {1, 3}) {
        SCOPED_TRACE(tab);
        openPacks();
        showTab(tab);
        tapNode(h().findByName("percent", shop()));
        auto* rates = h().find<PackGearPersentPopup>();
        ASSERT_NE(rates, nullptr);
        EXPECT_EQ(rates->getParent(), shop());
        std::vector<std::string> texts;
        for (engine::Label* l : h().findAllOf<engine::Label>(rates)) texts.push_back(l->getString());
        // Rows from the bottom: each label with its rate.
        std::vector<std::string> expected = {"globalstr544", "globalstr1411", "globalstr1412", "100%", "100%",
                                             "drop26", "5%", "drop27", "38%", "drop28", "8%", "drop29", "17%",
                                             "drop30", "32%", "gear131", "17%", "gear132", "32%", "gear133", "5%",
                                             "gear134", "38%", "gear135", "8%"};
        // Sorting both lists leaves the order of the nodes out of the comparison, while a text
        // that occurs twice, such as "5%", must still be found twice.
        std::sort(texts.begin(), texts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected);
    }
    // A press on the close button dragged off keeps it; the back key closes only the rates.
    auto* rates = h().find<PackGearPersentPopup>();
    engine::Node* close = h().findByName("close", rates);
    const engine::Vec2 at = worldCentre(close);
    h().touchDown(at.x, at.y);
    h().touchMove(at.x - 300.f, at.y - 300.f);
    h().touchUp(at.x - 300.f, at.y - 300.f);
    h().step();
    ASSERT_NE(h().find<PackGearPersentPopup>(), nullptr);
    // The pressed look must be gone although the release came outside the button.
    EXPECT_EQ(close->getColor(), engine::Color3B(255, 255, 255));
    // With both popups open the key goes to the upper one, so the shop has to outlive it.
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<PackGearPersentPopup>(), nullptr);
    EXPECT_NE(shop(), nullptr);
    openPacks();
    tapNode(h().findByName("percent", shop()));
    // Cleared only after the rates are open, so the sound of the button that opened them cannot be
    // counted as the close button's.
    audio::AudioEngine::getInstance()->getRecording()->clear();
    tapNode(h().findByName("close", h().find<PackGearPersentPopup>()));
    EXPECT_EQ(h().find<PackGearPersentPopup>(), nullptr);
    EXPECT_EQ(sounds("Sound/normalbutton.mp3"), 0u);
}

}  // namespace
