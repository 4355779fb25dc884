// The compose reveal: cards on pages, turning, flip all, paging, the book, material rows and
// the two ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EnhanceTestFixture.h"
#include "gear/GearScene.h"
#include "net/GearResultHandoff.h"

namespace {

using gear_test::EnhanceTest;
using gear_test::Reply;

// Shared steps for the reveal tests. Touches go to screen positions, while results are read from
// the scene's cards and named nodes. openReveal prepares a compose; merge tests fill the save and
// the handoff themselves and then call push().
class Reveal : public EnhanceTest {
protected:
    // A compose of `count` results of star `star` in category 2, codes cycling through the star's
    // five items from item 1.
    EnhanceCardScene* openReveal(int count, int star = 3, int category = 2) {
        save.setgeardeptouchcnt(category);
        save.setrealtempvalue4(star);
        save.setrealtempvalue3(count);
        for (int n = 0; n < count; ++n) save.setsendenhance(n, 5 * (star - 1) + n % 5 + 1);
        return push();
    }
    // Whatever the scene shows must be stored before this call. Pushing keeps the town scene
    // underneath, and a merge reveal returns to it on closing.
    EnhanceCardScene* push() {
        reveal = EnhanceCardScene::createScene();
        EXPECT_NE(reveal, nullptr);
        engine::Director::getInstance()->pushScene(reveal);
        h().step();
        return reveal;
    }
    engine::Node* node(const std::string& name) const { return h().findByName(name, reveal); }
    // The name must exist in the scene, since the node is used without a null check.
    bool shown(const std::string& name) const { return node(name)->isVisible(); }
    // Uses the centre on page 0 for every page, because a page that has slid in occupies the same
    // screen positions.
    void tapCard(int slot) {
        const engine::Vec2 c = EnhanceCardScene::slotCentre(0, slot);
        tap(c.x, c.y);
    }
    void pressArrow(bool right) {
        const float x = right ? 1200.f : 80.f;
        press(x, 350.f);
        lift(x, 350.f);
    }
    // Empty slots are not face down, so a page with one card gives 1 and not 10.
    int faceDown(int page) const {
        int n = 0;
        for (int s = 0; s < 10; ++s) n += reveal->card(page, s).state == RevealCard::kFaceDown ? 1 : 0;
        return n;
    }
    // One entry for each visible dot, true where the picture is that of the current page. Hidden
    // dots are left out, so the size is the number of dots on screen.
    std::vector<bool> dots() const {
        std::vector<bool> out;
        for (engine::Sprite* s : h().findAllOf<engine::Sprite>(reveal)) {
            const std::string p = pictureOf(s);
            if ((p == "Popup/jum1.png" || p == "Popup/jum2.png") && s->isVisible()) out.push_back(p == "Popup/jum1.png");
        }
        return out;
    }

    EnhanceCardScene* reveal = nullptr;
};

struct PageCase {
    int results;
    int pages;
    int lastPageCards;
};

class RevealPages : public Reveal, public ::testing::WithParamInterface<PageCase> {};

// Steps through the pages to the right, and at each stop checks the arrows at both ends and the
// lit dot. With 11 results the second page holds one card.
TEST_P(RevealPages, DealsTenAPageAndShowsDotsAndArrowsByPage) {
    const PageCase& c = GetParam();
    openReveal(c.results);
    EXPECT_EQ(reveal->pagecnt, c.pages);
    EXPECT_EQ(faceDown(0), std::min(c.results, 10));
    EXPECT_EQ(faceDown(c.pages - 1), c.lastPageCards);
    // A single page shows no dots at all, not one dot.
    EXPECT_EQ(dots().size(), c.pages >= 2 ? static_cast<size_t>(c.pages) : 0u);
    EXPECT_FALSE(shown("leftarrow"));
    EXPECT_EQ(shown("rightarrow"), c.pages >= 2);
    for (int page = 2; page <= c.pages; ++page) {
        pressArrow(true);
        h().step(21);
        EXPECT_EQ(reveal->nowpage, page);
        EXPECT_TRUE(shown("leftarrow"));
        EXPECT_EQ(shown("rightarrow"), page < c.pages);
        EXPECT_TRUE(dots()[static_cast<size_t>(page - 1)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RevealPages,
                         ::testing::Values(PageCase{1, 1, 1}, PageCase{10, 1, 10}, PageCase{11, 2, 1}, PageCase{50, 5, 10}),
                         [](const auto& info) { return "Results" + std::to_string(info.param.results); });

TEST_F(RevealPages, ASlideTakesTwentyOneFramesAndIgnoresTaps) {
    openReveal(11);
    // The second page waits one design width to the right: 240 + 1280 = 1520.
    EXPECT_EQ(reveal->card(1, 0).rect.x, 1520);
    pressArrow(true);
    // 20 at the release, 60 a frame.
    EXPECT_EQ(reveal->card(1, 0).rect.x, 1500 - 60);
    tapCard(5);
    EXPECT_EQ(faceDown(0), 10);
    EXPECT_EQ(faceDown(1), 1);
    // A slide covers 20 + 21 * 60 = 1280. The arrow's release ran one frame and the ignored tap
    // another, so 19 remain.
    h().step(19);
    EXPECT_EQ(reveal->movedistance, 0);
    EXPECT_EQ(reveal->card(1, 0).rect.x, 240);
    // The old page has moved out by the same width: 240 - 1280 = -1040.
    EXPECT_EQ(reveal->card(0, 0).rect.x, -1040);
    EXPECT_EQ(node("leftarrow")->isVisible(), true);
    // The eleventh card sits top left on page 2, where the first was.
    tapCard(0);
    EXPECT_EQ(faceDown(1), 0);
    EXPECT_EQ(faceDown(0), 10);
    // Back to page 1.
    pressArrow(false);
    h().step(21);
    EXPECT_EQ(reveal->nowpage, 1);
    EXPECT_EQ(reveal->card(0, 0).rect.x, 240);
}

struct StarCase {
    int star;
    const char* sound;
    const char* light;
    const char* glow;  // the pulse picture after turning; empty: it goes
};

class RevealStars : public Reveal, public ::testing::WithParamInterface<StarCase> {};

// Stars 1 and 2 share a sound and a plain light and lose their pulse on turning. Stars 3 and 7 use
// the other sound, with light and pulse pictures numbered by star.
TEST_P(RevealStars, TurningSoundsAndGlowsByStar) {
    const StarCase& c = GetParam();
    openReveal(3, c.star);
    // Sounds are compared with this count, so earlier plays don't matter.
    const std::size_t before = played(c.sound);
    tapCard(1);
    const RevealCard& turned = reveal->card(0, 1);
    EXPECT_EQ(turned.state, RevealCard::kTurned);
    EXPECT_EQ(played(c.sound), before + 1);
    EXPECT_EQ(pictureOf(turned.light), c.light);
    EXPECT_EQ(turned.light->getOpacity(), 255);
    if (std::string(c.glow).empty()) {
        EXPECT_FALSE(turned.pulse->isVisible());
    } else {
        EXPECT_TRUE(turned.pulse->isVisible());
        EXPECT_EQ(pictureOf(turned.pulse), c.glow);
    }
    // A turned card takes no second turn.
    tapCard(1);
    EXPECT_EQ(played(c.sound), before + 1);
    // The light holds nine frames and fades by 7 (two frames ran with the taps).
    h().step(7);
    EXPECT_EQ(turned.light->getOpacity(), 255);
    // Two frames past the hold, the light has lost 2 * 7, and 255 - 14 is 241.
    h().step(2);
    EXPECT_EQ(turned.light->getOpacity(), 241);
}

INSTANTIATE_TEST_SUITE_P(Stars, RevealStars,
                         ::testing::Values(StarCase{1, "Sound/card2.mp3", "Effect/gearlight.png", ""},
                                           StarCase{2, "Sound/card2.mp3", "Effect/gearlight.png", ""},
                                           StarCase{3, "Sound/card3.mp3", "Effect/gearlight3.png", "Effect/gear3.png"},
                                           StarCase{7, "Sound/card3.mp3", "Effect/gearlight7.png", "Effect/gear7.png"}),
                         [](const auto& info) { return "Star" + std::to_string(info.param.star); });

// Flip all works on the page in view only. Of 12 results, ten lie on page 1, and the two on page 2
// must stay face down.
TEST_F(Reveal, FlipAllTurnsThePageAndThenCannotBePressed) {
    openReveal(12, 4);
    tapCard(0);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(node("flipallbutton"))), "Button/allcheckbutton.png");
    EXPECT_EQ(played("Sound/card3.mp3"), 1u);
    tap(770.f, 50.f);
    EXPECT_EQ(faceDown(0), 0);
    EXPECT_EQ(faceDown(1), 2);
    // One sound for each of the nine cards still face down.
    EXPECT_EQ(played("Sound/card3.mp3"), 10u);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(node("flipallbutton"))), "Button/allcheckbutton0.png");
    // With no card left to turn on this page the button is dead: no sound, and page 2 is
    // untouched.
    tap(770.f, 50.f);
    EXPECT_EQ(played("Sound/card3.mp3"), 10u);
    EXPECT_EQ(faceDown(1), 2);
}

// The button goes dark because no card is left face down, even though it was never pressed itself.
TEST_F(Reveal, OneResultTurnsTheFlipAllButtonOffOnceTurned) {
    openReveal(1);
    EXPECT_TRUE(dots().empty());
    tapCard(0);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(node("flipallbutton"))), "Button/allcheckbutton0.png");
}

TEST_F(Reveal, NewItemsAreMarkedInTheBookOnceWhenTheSceneIsBuilt) {
    save.setbooknewonoff(2, 2, 0, 0);  // star 3 item 1: never found
    save.setbooknewonoff(2, 2, 1, 1);  // item 2: already new
    save.setquestvalue(8, 2);
    openReveal(6, 3);  // items 1, 2, 3, 4, 5, 1
    // Only an entry at 0 becomes 1. Entries already at 1 or 2 keep their value, so a seen item
    // isn't marked as new again.
    EXPECT_EQ(save.getbooknewonoff(2, 2, 0), 1);
    EXPECT_EQ(save.getbooknewonoff(2, 2, 1), 1);
    EXPECT_EQ(save.getbooknewonoff(2, 2, 2), 2);
    EXPECT_EQ(save.getnewredonoff(1), 1);
    EXPECT_EQ(save.getmainvaluenew(), 9);
    // The quest value grows by one for the whole reveal of six results, not by one for each card.
    EXPECT_EQ(save.getquestvalue(8), 3);
    EXPECT_EQ(save.getnewredonoff(3), 1);
    EXPECT_EQ(save.getenhancewaringonoff(), 1);
    // Each category spans 35 names, 7 stars of 5 items. Category 2 adds 35, star 3 adds 10, and
    // the sixth card is item 1 again.
    EXPECT_EQ(reveal->card(0, 5).name->getString(), "itemname46");  // 35 + 10 + 1
}

TEST_F(Reveal, TheCloseButtonAndTheBackKeyReadTheListAndOpenTheGearScreen) {
    // Queued without a count, as both rounds of the loop need a list reply.
    answer("gear2", Reply::ok(gear_test::gearReply({})));
    for (bool byKey : {false, true}) {
        openReveal(3);
        if (byKey) {
            h().backKey();
        } else {
            press(500.f, 50.f);
            lift(500.f, 50.f);
        }
        ASSERT_TRUE(finishWaits()) << byKey;
        h().step(2);
        // Made over a few frames after the list.
        h().stepUntil([this] { return running() == "GearScene"; }, 10);
        EXPECT_EQ(running(), "GearScene") << byKey;
        EXPECT_EQ(save.getgearbackbuttononoff(), 1);
        // The request count runs on through the loop: 1 after the button, 2 after the key.
        EXPECT_EQ(listsSent(2), byKey ? 2 : 1);
        // Puts the town scene and the back button counter back to a fresh start for the second
        // round.
        engine::Director::getInstance()->replaceScene(town);
        h().step();
        save.setbackbuttoncnt(0);
    }
}

// Category 101 selects the merge form of the scene, which takes its rows from GearResultHandoff
// instead of the stored codes. The rows must be handed over before push() builds the scene.
TEST_F(Reveal, AMergeShowsItsRowsFaceUpAndLeavesByTheBags) {
    answer("bag", Reply::ok(R"([{"value01":1}])"));
    save.setgeardeptouchcnt(101);
    save.setrealtempvalue4(2);
    // Unused places hold index -1 with count 0; only the first two are rows here.
    const int index[10] = {7, 0, -1, -1, -1, -1, -1, -1, -1, -1};
    const int count[10] = {3, 12, 0, 0, 0, 0, 0, 0, 0, 0};
    GearResultHandoff::setMergeRows(index, count, 2);
    push();
    EXPECT_EQ(reveal->rows(), 2u);
    const RevealCard& first = reveal->card(0, 0);
    // Material names start at 36, so index 7 gives 36 + 7 = 43 and index 0, a valid row, gives 36.
    EXPECT_EQ(first.name->getString(), "material43");
    EXPECT_EQ(pictureOf(first.picture), "Item/7/2-3.png");
    ASSERT_NE(first.count, nullptr);
    EXPECT_EQ(first.count->getString(), "3");
    EXPECT_EQ(reveal->card(0, 1).name->getString(), "material36");
    EXPECT_EQ(reveal->card(0, 2).frame->isVisible(), false);
    EXPECT_FALSE(shown("flipallbutton"));
    EXPECT_EQ(node("closebutton")->getPosition(), engine::Vec2(500.f, 18.f));
    // Rows cannot be turned.
    tapCard(0);
    EXPECT_EQ(first.state, RevealCard::kEmpty);
    // The old close region is not the bag mode's.
    press(400.f, 50.f);
    lift(400.f, 50.f);
    // Still 0, so the touch at x 400 started no request. At x 600 the same height does close.
    EXPECT_EQ(save.getwhatserverloading(), 0);
    press(600.f, 50.f);
    lift(600.f, 50.f);
    ASSERT_TRUE(finishWaits());
    h().step(2);
    // Unlike a compose, a merge reads the bag and returns to the scene below instead of opening
    // GearScene.
    EXPECT_EQ(running(), "TownStandIn");
    EXPECT_EQ(save.getbagvalue(0), 1);
}

// Category 100 is a merge as well. With zero rows every frame is hidden, but the close button has
// to remain as the way out.
TEST_F(Reveal, AMergeWithoutRowsShowsOnlyTheCloseButton) {
    save.setgeardeptouchcnt(100);
    save.setrealtempvalue4(2);
    const int none[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const int zero[10] = {};
    GearResultHandoff::setMergeRows(none, zero, 0);
    push();
    EXPECT_EQ(reveal->rows(), 0u);
    for (int s = 0; s < 10; ++s) EXPECT_FALSE(reveal->card(0, s).frame->isVisible()) << s;
    EXPECT_TRUE(shown("closebutton"));
}

}  // namespace
