/*
 * Runs skeleton nodes in a scene and checks what can be observed from outside: the events
 * listeners hear, what is drawn, where the bounding box lies and what survives a change of
 * skeleton. A test loads a skeleton by fixture name, puts it on the running scene, steps the
 * harness by a number of frames, then compares the heard strings, the node's state or the
 * harness's record of draws and log lines. A frame is about a sixtieth of a second, so the frame
 * counts decide which animation keys have been reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SkeletonFixtures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"

using skeleton::SkeletonAnimation;

namespace {

// Skeleton and atlas share a base name, so make("pet") loads pet.json with pet.atlas. Tests that
// need a mismatched or absent file call createWithJsonFile themselves.
SkeletonAnimation* make(const char* name, float scale = 1.f) {
    return SkeletonAnimation::createWithJsonFile(skeletonFixture(std::string(name) + ".json"),
                                                 skeletonFixture(std::string(name) + ".atlas"), scale);
}

class SkeletonNode : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::Scene* scene = nullptr;

    void SetUp() override {
        scene = engine::Scene::create();
        h.run(scene);
    }
    // Adds the skeleton to the running scene and writes what its listeners hear into `heard`.
    SkeletonAnimation* onStage(SkeletonAnimation* s, std::vector<std::string>& heard) {
        // Each event becomes "track name int string", so an event without a string leaves a
        // trailing space, as in "0 walk 0 ". The lambdas hold `heard` by reference, so it has to
        // outlive the frames being stepped.
        s->setEventListener([&heard](int track, const skeleton::Event& e) {
            heard.push_back(std::to_string(track) + " " + e.getName() + " " + std::to_string(e.getIntValue()) + " " +
                            e.getStringValue());
        });
        s->setCompleteListener([&heard](const skeleton::TrackEntry& e) { heard.push_back("complete " + e.getAnimation().getName()); });
        s->setStartListener([&heard](const skeleton::TrackEntry& e) { heard.push_back("start " + e.getAnimation().getName()); });
        s->setEndListener([&heard](const skeleton::TrackEntry& e) { heard.push_back("end " + e.getAnimation().getName()); });
        scene->addChild(s, 4);
        return s;
    }
};

TEST_F(SkeletonNode, PlaysThroughTheFrameLoopAndTellsEveryEventWithItsValues) {
    std::vector<std::string> heard;
    SkeletonAnimation* hero = onStage(make("fighter"), heard);
    ASSERT_FALSE(hero->isEmpty());
    ASSERT_NE(hero->setAnimation(0, "attackset3", true), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"start attackset3"}));
    h.step(26);  // 0.44 s: the swing lands at 0.45
    EXPECT_EQ(heard.size(), 1u);
    // Frame 27 reaches 27 / 60 = 0.45 s, the time of the swing; after 26 frames the track stood
    // just short of it.
    h.step(1);
    EXPECT_EQ(heard.back(), "0 attack 3 set3");
    h.step(27);  // past 0.9 s
    EXPECT_EQ(heard.back(), "complete attackset3");
    hero->setTimeScale(2.f);  // the battle speeds a side up between swings
    // 41 frames at double speed advance the track by about 1.37 s, from 0.9 to 2.27. The swing
    // repeats every 0.9 s after 0.45, which gives 1.35 and 2.25; the count of 3 includes the first
    // one.
    h.step(41);  // 0.7 s: at double speed the swings at 1.35 and 2.25 both land
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "0 attack 3 set3"), 3);
}

TEST_F(SkeletonNode, PausingTheNodeStopsItsAnimation) {
    std::vector<std::string> heard;
    SkeletonAnimation* hero = onStage(make("fighter"), heard);
    hero->setAnimation(0, "walk", true);
    h.step(10);
    hero->pause();
    float held = hero->getCurrent(0)->getTrackTime();
    // 120 frames are 2 s, more than two loops of the 0.8 s walk, so a track that still ran would
    // have added events and completions to `heard`.
    h.step(120);
    EXPECT_FLOAT_EQ(hero->getCurrent(0)->getTrackTime(), held);
    EXPECT_EQ(heard, (std::vector<std::string>{"start walk"}));
    hero->resume();
    // The first ten frames brought no walk event, so hearing it after ten more shows that the
    // track went on from where it was held and did not start over.
    h.step(10);
    EXPECT_EQ(heard.back(), "0 walk 0 ");
    // A skeleton made before it is on the scene waits until it enters.
    engine::RefPtr<SkeletonAnimation> later = make("fighter");
    // `later` has no parent, so the RefPtr is what keeps it alive through the 30 frames.
    later->setAnimation(0, "walk", true);
    h.step(30);
    EXPECT_FLOAT_EQ(later->getCurrent(0)->getTrackTime(), 0.f);
}

TEST_F(SkeletonNode, ReinitialisingInPlaceKeepsTheNodeItsPlaceAndItsChildren) {
    std::vector<std::string> heard;
    scene->addChild(engine::Node::create(), 3);
    SkeletonAnimation* enemy = onStage(make("fighter"), heard);
    // This sibling shares z-order 4 with the enemy and was added after it. If the reload took the
    // node out and added it again, the two could change places, which the comparison of child
    // lists would show.
    scene->addChild(engine::Node::create(), 4);
    enemy->setPosition(900, 220);
    enemy->setScaleX(-1.f);
    enemy->setTag(77);
    SkeletonAnimation* pet = make("pet");
    pet->setPosition(-200, 170);
    enemy->addChild(pet, 1, 5);
    enemy->setAnimation(0, "walk", true);
    enemy->setTimeScale(1.5f);
    h.step(5);
    auto orderBefore = scene->getChildren();

    EXPECT_TRUE(enemy->initWithJsonFile(skeletonFixture("monster.json"), skeletonFixture("monster.atlas")));
    EXPECT_EQ(scene->getChildren(), orderBefore);
    EXPECT_EQ(enemy->getParent(), scene);
    EXPECT_EQ(enemy->getLocalZOrder(), 4);
    EXPECT_EQ(enemy->getTag(), 77);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(900, 220));
    EXPECT_EQ(enemy->getScaleX(), -1.f);
    ASSERT_EQ(enemy->getChildrenCount(), 1u);
    EXPECT_EQ(enemy->getChildByTag(5), pet);
    // The running track goes with the old skeleton, while the time scale below is kept.
    EXPECT_EQ(enemy->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(enemy->getTimeScale(), 1.5f);
    EXPECT_EQ(enemy->setAnimation(0, "walk", true)->getAnimation().getDuration(), 0.8f);
    EXPECT_EQ(enemy->setAttachment("body1", "body1_1"), false);  // the fighter's slots are gone
    EXPECT_TRUE(enemy->setAttachment("jaw", ""));
    heard.clear();
    enemy->setAnimation(0, "dead", false);  // listeners stay
    // 60 frames at the kept time scale of 1.5 cover 1.5 s, enough to finish the monster's 1.2 s
    // death. At normal speed the track would stand at 1.0 s and "complete dead" would be absent.
    h.step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"end walk", "start dead", "0 diy 0 ", "0 diymon 0 ", "0 dead 0 ",
                                               "complete dead"}));
}

TEST_F(SkeletonNode, AListenerMayReinitialiseOrRemoveItsOwnSkeleton) {
    std::vector<std::string> heard;
    SkeletonAnimation* enemy = onStage(make("monster"), heard);
    int deaths = 0;
    // This replaces the event listener from onStage and stays in force after the reload, so the
    // fighter's walk events arrive here too and are turned away by the name test. `e` is read
    // before the reload and not after it, because the reload swaps out the skeleton the event came
    // from.
    enemy->setEventListener([&](int, const skeleton::Event& e) {
        if (e.getName() != "dead") return;
        ++deaths;
        // The next enemy comes in on the same node while its death is being told.
        enemy->initWithJsonFile(skeletonFixture("fighter.json"), skeletonFixture("fighter.atlas"));
        enemy->setAnimation(0, "walk", true);
    });
    enemy->setAnimation(0, "dead", false);
    h.step(70);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(enemy->getCurrent(0)->getAnimation().getName(), "walk");

    // A companion that takes itself off the scene when its loop ends; nothing else holds it.
    SkeletonAnimation* pet = onStage(make("pet"), heard);
    int removals = 0;
    // The listener runs while the skeleton is being updated, so the object has to last until that
    // update is over, even though removeFromParent drops the last hold on it. `pet` must not be
    // used after the frames below.
    pet->setCompleteListener([pet, &removals](const skeleton::TrackEntry&) {
        ++removals;
        pet->removeFromParent();
    });
    pet->setAnimation(0, "idle3", true);
    h.step(70);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(h.findAllOf<SkeletonAnimation>().size(), 1u);
}

struct BrokenCase {
    const char* name;
    const char* json;
    const char* atlas;
};

// gtest finds this by argument-dependent lookup and prints the case name where it would otherwise
// dump the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one in SkeletonNode.
class BrokenSkeletonFiles : public SkeletonNode, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSkeletonFiles, GiveAnEmptySkeletonThatAnswersEverythingHarmlessly) {
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(skeletonFixture(GetParam().json), skeletonFixture(GetParam().atlas));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isEmpty());
    EXPECT_TRUE(h.logContains(GetParam().json));
    // Counted after loading, so the last check covers the calls in between. A loaded skeleton
    // differs: asking it for an unknown animation is logged, as the skins test shows with
    // "idle99".
    std::size_t lines = h.logLines().size();
    scene->addChild(s);
    s->setPosition(300, 200);
    EXPECT_EQ(s->setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(s->addAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(s->setSkin("1"));
    EXPECT_FALSE(s->setAttachment("body1", "body1_1"));
    EXPECT_EQ(s->getAttachmentName("body1"), "");
    EXPECT_FALSE(s->setMix("idle", "walk", 0.2f));
    s->setTimeScale(2.f);
    s->setToSetupPose();
    s->clearTracks();
    EXPECT_EQ(s->getBoundingBox(), engine::Rect(300, 200, 0, 0));
    h.step(10);
    EXPECT_TRUE(h.drawnBy(s).empty());
    EXPECT_EQ(h.logLines().size(), lines) << "one line at loading, none per call";
}

// The name returned by the lambda must be unique and made of letters, digits and underscores, or
// gtest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Skeleton, BrokenSkeletonFiles,
                         ::testing::Values(BrokenCase{"malformedJson", "broken.json", "monster.atlas"},
                                           BrokenCase{"unknownParent", "orphan.json", "monster.atlas"},
                                           BrokenCase{"missingFile", "nowhere.json", "nowhere.atlas"},
                                           BrokenCase{"atlasAsSkeleton", "monster.atlas", "monster.atlas"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonNode, WithoutItsAtlasASkeletonStillAnimatesButDrawsNoPicture) {
    std::vector<std::string> heard;
    SkeletonAnimation* s = onStage(SkeletonAnimation::createWithJsonFile(skeletonFixture("monster.json"), skeletonFixture("gone.atlas")), heard);
    EXPECT_TRUE(h.logContains("gone.atlas"));
    EXPECT_FALSE(s->isEmpty());
    s->setAnimation(0, "attack", true);
    h.step(31);
    EXPECT_EQ(heard.back(), "0 attack 1 ");
    for (const auto* item : h.drawnBy(s)) EXPECT_EQ(item->texture.get(), nullptr);
}

TEST_F(SkeletonNode, TheBoundingBoxComesFromTheAttachmentsInTheParentsSpace) {
    std::vector<std::string> heard;
    SkeletonAnimation* s = onStage(make("shapes"), heard);
    s->setPosition(500, 100);
    // The box spans both shown attachments: x from -10 to 105 and y from -20 to 20, moved by (500,
    // 100), give 490..605 and 80..120.
    EXPECT_EQ(s->getBoundingBox(), engine::Rect(490, 80, 115, 40));
    s->setScaleX(-1.f);  // mirrored as the enemy side is
    // Mirroring turns -10..105 into -105..10, so the left edge is 500 - 105 = 395 and the width
    // stays 115.
    EXPECT_EQ(s->getBoundingBox(), engine::Rect(395, 80, 115, 40));
    SkeletonAnimation* big = onStage(make("shapes", 2.f), heard);
    EXPECT_EQ(big->getBoundingBox(), engine::Rect(-20, -40, 230, 80));
    EXPECT_TRUE(s->setAttachment("box", ""));
    EXPECT_TRUE(s->setAttachment("armbox", ""));
    EXPECT_EQ(s->getBoundingBox(), engine::Rect(500, 100, 0, 0));
}

TEST_F(SkeletonNode, DrawsEveryShownAttachmentFromItsAtlasPage) {
    std::vector<std::string> heard;
    SkeletonAnimation* m = onStage(make("monster"), heard);
    m->setPosition(640, 200);
    m->setOpacity(128);
    h.step();
    auto drawn = h.drawnBy(m);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->texturePath(), skeletonFixture("monster.png"));
    EXPECT_EQ(drawn[0]->textureRect, engine::Rect(2, 2, 120, 100));
    // The 120 wide picture is centred on the node's x (640 - 60 = 580) and starts at its y.
    EXPECT_EQ(drawn[0]->rect, engine::Rect(580, 200, 120, 100));
    EXPECT_EQ(drawn[0]->opacity, 128);
    EXPECT_EQ(drawn[1]->color, engine::Color3B(255, 224, 224));  // the jaw slot's tint
    m->setAttachment("jaw", "");
    m->setVisible(true);
    h.step();
    EXPECT_EQ(h.drawnBy(m).size(), 1u);
}

// The shapes skeleton at (500, 100): a box (-10..30, -5..15), an arm turned a quarter (95..105,
// -20..20), and, when shown, a far box (995..1005, -5..5), a mesh (-30..30, -30..60) and a
// weighted mesh whose two vertices land on the arm's origin (100, 0) and halfway between the
// root and the tip (50, 25).
struct DrawnShapesCase {
    const char* name;
    // Empty when the case keeps the setup pose. With a slot given, an empty attachment hides that
    // slot, as ArmHidden does.
    const char* slot;
    const char* attachment;
    bool mirrored;
    std::vector<engine::Rect> drawn;
};

class DrawnShapes : public SkeletonNode, public ::testing::WithParamInterface<DrawnShapesCase> {};

TEST_P(DrawnShapes, EachAttachmentIsTheBoxAroundItsCornersOrVertices) {
    const DrawnShapesCase& c = GetParam();
    std::vector<std::string> heard;
    SkeletonAnimation* s = onStage(make("shapes"), heard);
    s->setPosition(500, 100);
    if (c.mirrored) s->setScaleX(-1.f);
    if (*c.slot) {
        ASSERT_TRUE(s->setAttachment(c.slot, c.attachment));
    }
    // The second frame has to give the same rectangles, so nothing may pile up or drift from one
    // draw to the next.
    for (int frame = 0; frame < 2; ++frame) {
        h.step();
        std::vector<engine::Rect> drawn;
        for (const auto* item : h.drawnBy(s)) drawn.push_back(item->rect);
        EXPECT_EQ(drawn, c.drawn) << "frame " << frame;
    }
}

// Under mirroring each x range flips before the node's 500 is added: the box -10..30 becomes
// -30..10, so 470..510, and the weighted mesh's 50..100 becomes 400..450.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, DrawnShapes,
    ::testing::Values(
        DrawnShapesCase{"Regions", "", "", false, {engine::Rect(490, 95, 40, 20), engine::Rect(595, 80, 10, 40)}},
        DrawnShapesCase{"RegionsMirrored", "", "", true, {engine::Rect(470, 95, 40, 20), engine::Rect(395, 80, 10, 40)}},
        DrawnShapesCase{"FarRegion", "hidden", "far", false,
                        {engine::Rect(490, 95, 40, 20), engine::Rect(595, 80, 10, 40), engine::Rect(1495, 95, 10, 10)}},
        DrawnShapesCase{"Mesh", "mesh", "mesh", false,
                        {engine::Rect(490, 95, 40, 20), engine::Rect(595, 80, 10, 40), engine::Rect(470, 70, 60, 90)}},
        DrawnShapesCase{"WeightedMesh", "weighted", "wmesh", false,
                        {engine::Rect(490, 95, 40, 20), engine::Rect(595, 80, 10, 40), engine::Rect(550, 100, 50, 25)}},
        DrawnShapesCase{"WeightedMeshMirrored", "weighted", "wmesh", true,
                        {engine::Rect(470, 95, 40, 20), engine::Rect(395, 80, 10, 40), engine::Rect(400, 100, 50, 25)}},
        DrawnShapesCase{"ArmHidden", "armbox", "", false, {engine::Rect(490, 95, 40, 20)}}),
    [](const ::testing::TestParamInfo<DrawnShapesCase>& info) { return std::string(info.param.name); });

TEST_F(SkeletonNode, SkinsAndAttachmentsAreSetByName) {
    std::vector<std::string> heard;
    SkeletonAnimation* pet = onStage(make("pet"), heard);
    EXPECT_TRUE(pet->setSkin("28_2"));
    EXPECT_FALSE(pet->setSkin("99"));
    EXPECT_NE(pet->setAnimation(0, "idle28", true), nullptr);
    EXPECT_EQ(pet->setAnimation(0, "idle99", true), nullptr);
    EXPECT_EQ(pet->getCurrent(0)->getAnimation().getName(), "idle28");
    h.step();
    auto drawn = h.drawnBy(pet);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->textureRect.size, engine::Size(70, 70));
    SkeletonAnimation* hero = onStage(make("fighter"), heard);
    EXPECT_TRUE(hero->setAttachment("helmet1", "helmet1_28_2"));
    // A refused name leaves the slot as it was, so helmet1 still shows helmet1_28_2 below. The
    // next call fails earlier, on a slot the fighter does not have.
    EXPECT_FALSE(hero->setAttachment("helmet1", "helmet1_36"));
    EXPECT_FALSE(hero->setAttachment("tail", "alpha"));
    EXPECT_EQ(hero->getAttachmentName("helmet1"), "helmet1_28_2");
    EXPECT_TRUE(h.logContains("idle99"));
}

}  // namespace
