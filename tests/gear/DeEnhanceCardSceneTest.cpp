/*
 * Plays the two-card reveal through touches and the back key, then checks card states, pictures,
 * sounds, book marks and the way out to the equipment screen. The scene takes its input from the
 * save, so the category and both codes are stored before it is created. Turning the cards moves it
 * from revealing to revealed, and closing works only in the second state. A reply for the list
 * request is queued before the action that sends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GanghwaTestFixture.h"
#include "gear/DeEnhanceCardScene.h"

namespace gear_test {
namespace {

// The reveal as the final de-enhance confirmation leaves it: the two gears in bobcard 0 and 1,
// the category in gardeptouchcnt, nothing of them in the book yet.
class DeEnhanceReveal : public GanghwaTest {
public:
    static constexpr float kButtonX = 640.f, kButtonY = 55.f;

    // Zeroes all 35 book entries of the category, 7 stars of 5 items, so a mark found afterwards
    // was made by this reveal. The save must be filled before createScene, and the step runs one
    // frame of the new scene before a test looks at it.
    DeEnhanceCardScene* openReveal(int category, int first, int second) {
        save.setgeardeptouchcnt(category);
        save.setbobcard(0, first);
        save.setbobcard(1, second);
        for (int s = 0; s < 7; ++s) {
            for (int i = 0; i < 5; ++i) save.setbooknewonoff(category, s, i, 0);
        }
        reveal = DeEnhanceCardScene::createScene();
        EXPECT_NE(reveal, nullptr);
        engine::Director::getInstance()->replaceScene(reveal);
        h().step();
        return reveal;
    }
    static float cardX(int i) { return 540.f + 200.f * static_cast<float>(i); }
    static constexpr float kCardY = 354.f;

    DeEnhanceCardScene* reveal = nullptr;
};

TEST_F(DeEnhanceReveal, TheBackKeyAndTheCloseButtonWaitForBothCards) {
    DeEnhanceCardScene* r = openReveal(2, 23, 25);
    ASSERT_NE(r, nullptr);
    h().step(4);
    h().backKey();
    h().step();
    // No list request means the key was ignored, not merely slow to act.
    EXPECT_EQ(sent("gear2"), 0u) << "a card is face down";
    tap(cardX(0), kCardY);
    EXPECT_EQ(r->card(0).state, RevealCard::kTurned);
    EXPECT_EQ(r->revealstate, DeEnhanceCardScene::kRevealing);
    EXPECT_FALSE(r->closebutton->isVisible());
    // A tap on the turned card does nothing more.
    const std::size_t turns = played("Sound/card3.mp3");
    tap(cardX(0), kCardY);
    EXPECT_EQ(played("Sound/card3.mp3"), turns);
    // The second card's tap shows the close button at once.
    press(cardX(1), kCardY);
    EXPECT_EQ(r->revealstate, DeEnhanceCardScene::kRevealed);
    EXPECT_TRUE(r->closebutton->isVisible());
    EXPECT_FALSE(r->flipallbutton->isVisible());
    lift(cardX(1), kCardY);

    // Queued before the key is pressed, because leaving reads the list of category 2 on the way to
    // GearScene.
    answer("gear2", Reply::ok(gearReply({{61, 23, 0, 0}, {62, 25, 0, 0}})), 1);
    h().step(4);
    h().backKey();
    h().stepUntil([this] { return running() == "GearScene"; }, 240);
    EXPECT_EQ(running(), "GearScene");
    EXPECT_EQ(listsSent(2), 1);
    EXPECT_EQ(save.getfirstgeardep(), 2);
    EXPECT_EQ(save.getgearbackbuttononoff(), 1);
}

// Both buttons answer at the same point, so what a press means depends on whether a card is still
// face down.
TEST_F(DeEnhanceReveal, FlipAllTurnsOnlyTheCardStillDownAndTheSameRegionThenCloses) {
    DeEnhanceCardScene* r = openReveal(1, 26, 28);
    ASSERT_NE(r, nullptr);
    tap(cardX(1), kCardY);
    const std::size_t turns = played("Sound/card3.mp3");
    press(kButtonX, kButtonY);
    EXPECT_EQ(r->buttontouchcnt, DeEnhanceCardScene::FLIP_ALL);
    EXPECT_EQ(r->flipallbutton->getColor(), engine::Color3B(130, 130, 130));
    // Sliding off the button removes the tint but does not cancel the press: coming back and
    // lifting there still flips.
    move(kButtonX, 200.f);
    EXPECT_EQ(r->flipallbutton->getColor(), engine::Color3B::WHITE);
    move(kButtonX, kButtonY);
    lift(kButtonX, kButtonY);
    EXPECT_EQ(played("Sound/card3.mp3"), turns + 1) << "one card turned";
    EXPECT_EQ(r->card(0).state, RevealCard::kTurned);
    EXPECT_TRUE(r->closebutton->isVisible());
    answer("gear2", Reply::ok(gearReply({{61, 26, 0, 0}})), 1);
    press(kButtonX, kButtonY);
    EXPECT_EQ(r->buttontouchcnt, DeEnhanceCardScene::CLOSE);
    lift(kButtonX, kButtonY);
    h().stepUntil([this] { return running() == "GearScene"; }, 240);
    EXPECT_EQ(listsSent(1), 1);
}

// A code holds star and item: star is (code - 1) / 5 + 1 and item is (code - 1) % 5 + 1. Code 23
// is star 5 item 3, code 27 is star 6 item 2. With 23 first and 27 second, both cards show star 6,
// and card 0 shows item 3 as 3-6.
TEST_F(DeEnhanceReveal, BothCardsTakeTheStarOfTheSecondCodeAndItsLights) {
    struct Case {
        int first;
        int second;
        int star;
    };
    for (const Case c : {Case{23, 27, 6}, Case{27, 23, 5}}) {
        SCOPED_TRACE(c.star);
        DeEnhanceCardScene* r = openReveal(3, c.first, c.second);
        ASSERT_NE(r, nullptr);
        const std::string star = std::to_string(c.star);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(pictureOf(r->card(i).star), "Gear/star" + star + ".png");
            EXPECT_EQ(pictureOf(r->card(i).light), "Effect/gearlight" + star + ".png");
        }
        // Flips both cards, since the pulse pictures checked next are those of turned cards.
        tap(kButtonX, kButtonY);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(pictureOf(r->card(i).pulse), "Effect/gear" + star + ".png");
        // Items 3 and 2 of the shown star: item 3 of code 23 or item 2 of code 27.
        EXPECT_EQ(pictureOf(r->card(0).picture), "Item/3/" + std::string(c.first == 23 ? "3" : "2") + "-" + star + ".png");
    }
}

TEST_F(DeEnhanceReveal, EachNewResultIsMarkedInTheBook) {
    ASSERT_NE(openReveal(2, 23, 25), nullptr);
    // The book counts from zero: code 23 is star 5 item 3, entry (4, 2), and code 25 is entry (4,
    // 4).
    EXPECT_EQ(save.getbooknewonoff(2, 4, 2), 1);
    EXPECT_EQ(save.getbooknewonoff(2, 4, 4), 1);
    EXPECT_EQ(save.getmainvaluenew(), 9);

    save.setgeardeptouchcnt(2);
    save.setbooknewonoff(2, 4, 2, 2);  // already seen
    save.setbooknewonoff(2, 4, 4, 0);
    // Reset so that the 9 expected below can only come from the second build.
    save.setmainvaluenew(0);
    save.setbobcard(0, 23);
    save.setbobcard(1, 25);
    // Built without openReveal, which would set the seen entry back to 0.
    engine::Director::getInstance()->replaceScene(DeEnhanceCardScene::createScene());
    h().step();
    EXPECT_EQ(save.getbooknewonoff(2, 4, 2), 2) << "a seen item stays seen";
    EXPECT_EQ(save.getbooknewonoff(2, 4, 4), 1);
    EXPECT_EQ(save.getmainvaluenew(), 9);
}

// Category 5 reads its pictures from folder 8 instead of 5. Codes 28 and 30 are items 3 and 5 of
// star 6, hence 3-6 and 5-6. The language is set before the scene is built and put back
// afterwards.
TEST_F(DeEnhanceReveal, RelicsComeFromFolderEightAndChineseKeepsTheOrdinaryPicture) {
    gm()->language = 1;
    DeEnhanceCardScene* r = openReveal(5, 28, 30);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(pictureOf(r->card(0).picture), "Item/8/3-6.png");
    EXPECT_EQ(pictureOf(r->card(1).picture), "Item/8/5-6.png");
    gm()->language = 0;
}

}  // namespace
}  // namespace gear_test
