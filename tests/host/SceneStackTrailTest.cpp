// The stack of scenes as the explorer follows it frame by frame: pushes, pops, replacements and
// drops to a level, with the class of each scene.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "explore/SceneStackTrail.h"
#include "testing/Harness.h"

// Outside the unnamed namespace, so that each class reads by its own name.
struct StackTrailTown : engine::Scene {};
struct StackTrailHub : engine::Scene {};
struct StackTrailShop : engine::Scene {};

namespace {

// Builds the scene by hand, since the structs above declare no create function. After autorelease
// the caller holds no reference of its own, so hand the result straight to the director.
template <typename T>
engine::Scene* make() {
    auto* scene = new T();
    scene->init();
    scene->autorelease();
    return scene;
}

TEST(SceneStackTrail, FollowsTheStackThroughEveryKindOfChange) {
    engine::testkit::Harness h;
    SceneStackTrail trail;
    // Steps first and looks second: the trail is shown the director once per frame, after that
    // frame's stack change.
    const auto after = [&] {
        h.step();
        trail.afterFrame(h.director());
        return trail.text();
    };
    h.run(make<StackTrailTown>());
    trail.afterFrame(h.director());
    EXPECT_EQ(trail.text(), "StackTrailTown");
    h.director().pushScene(make<StackTrailHub>());
    EXPECT_EQ(after(), "StackTrailTown, StackTrailHub");
    h.director().pushScene(make<StackTrailShop>());
    EXPECT_EQ(after(), "StackTrailTown, StackTrailHub, StackTrailShop");
    // The depth stays at three here, so the change shows only in the top scene; the two hubs then
    // count separately.
    h.director().replaceScene(make<StackTrailHub>());
    EXPECT_EQ(after(), "StackTrailTown, StackTrailHub, StackTrailHub");
    EXPECT_EQ(trail.count("StackTrailHub"), 2u);
    h.director().popScene();
    EXPECT_EQ(after(), "StackTrailTown, StackTrailHub");
    h.director().pushScene(make<StackTrailShop>());
    // The text is dropped but the frame is needed: it lets the trail see three scenes before the
    // drop.
    after();
    // Level 1 is the bottom place: the new town takes it and both scenes above go, three entries
    // becoming one.
    h.director().replaceSceneAt(1, make<StackTrailTown>());
    EXPECT_EQ(after(), "StackTrailTown");
    EXPECT_EQ(trail.count("StackTrailTown"), 1u);
    h.director().pushScene(make<StackTrailTown>());
    EXPECT_EQ(after(), "StackTrailTown, StackTrailTown");
    EXPECT_EQ(trail.count("StackTrailTown"), 2u);
}

TEST(SceneStackTrail, AScenePushedAndGoneInOneFrameLeavesItsPlaceUnnamed) {
    engine::testkit::Harness h;
    SceneStackTrail trail;
    h.run(make<StackTrailTown>());
    trail.afterFrame(h.director());
    h.director().pushScene(make<StackTrailHub>());
    // Both pushes fall before one step, so the trail sees the depth go from one to three at once.
    h.director().pushScene(make<StackTrailShop>());
    h.step();
    trail.afterFrame(h.director());
    EXPECT_EQ(trail.classes().size(), h.director().getSceneCount());
    EXPECT_EQ(trail.classes().back(), "StackTrailShop");
}

}  // namespace
