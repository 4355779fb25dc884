// A scene another scene is pushed over puts its draw list aside, and takes it back when it runs
// again: its first frame back fills only what changed while it was covered. These tests check
// what is kept then, that it draws what a fresh drawing would, and that no list outlives its
// scene's place on the stack or holds a picture past the calm frames.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/support/TwoPanels.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

using testsupport::buildTwoPanels;
using testsupport::picture;
using Panels = testsupport::TwoPanels;

std::string names(const DrawListView& list) {
    std::ostringstream out;
    for (const DrawItem& d : list) out << (d.node ? d.node->getName() : "-") << '@' << d.rect.getMidX() << ' ';
    return out.str();
}

// A town of one picture, "town" at x 0, standing for two frames.
void runTown(testkit::Harness& h) {
    Scene* town = Scene::create();
    h.run(town);
    picture(town, "town", 0);
    h.step(2);
}

// A town of the two panels, standing for two frames.
Panels runPanelTown(testkit::Harness& h) {
    Scene* town = Scene::create();
    h.run(town);
    Panels p = buildTwoPanels(town);
    h.step(2);
    return p;
}

std::size_t keptOnNextFrame(testkit::Harness& h) {
    const std::size_t before = h.director().getRenderer()->getKeptItems();
    h.step();
    return h.director().getRenderer()->getKeptItems() - before;
}

}  // namespace

// The town stands, a screen is pushed over it and popped: back, the town keeps every item of the
// panel that did not change, and the moved picture's panel keeps its two other pictures (counted
// without the harness's check, which draws each kept part anew).
TEST(CoveredSceneList, ASceneBackFromUnderAnotherFillsOnlyWhatChangedWhileCovered) {
    testkit::Harness h;
    Renderer::setCheckingKeptItems(false);
    Panels p = runPanelTown(h);
    const std::string left1At40 = "left1@40 ";
    ASSERT_NE(names(h.drawList()).find(left1At40), std::string::npos);

    Scene* cover = Scene::create();
    picture(cover, "cover", 500);
    h.director().pushScene(cover);
    h.step(3);
    EXPECT_EQ(names(h.drawList()), "cover@500 ") << "the covered town draws nothing";
    EXPECT_EQ(h.director().getRenderer()->asideCount(), 1u);

    p.leftPictures[1]->setPositionX(45);
    h.director().popScene();
    EXPECT_EQ(keptOnNextFrame(h), 5u) << "the right panel's three, the left panel's other two";
    EXPECT_EQ(names(h.drawList()), "left0@0 left1@45 left2@80 right0@300 right1@340 right2@380 ");
    EXPECT_EQ(h.director().getRenderer()->asideCount(), 0u);
    EXPECT_EQ(keptOnNextFrame(h), 6u) << "the frame after, all of it";

    // Covered again, by a screen that draws more items than the town: the town's list is its own.
    Scene* bigCover = Scene::create();
    for (int i = 0; i < 9; ++i) picture(bigCover, "big" + std::to_string(i), 10.f * i);
    h.director().pushScene(bigCover);
    h.step(2);
    EXPECT_EQ(h.drawList().size(), 9u);
    h.director().popScene();
    EXPECT_EQ(keptOnNextFrame(h), 6u);
    EXPECT_EQ(names(h.drawList()), "left0@0 left1@45 left2@80 right0@300 right1@340 right2@380 ");
}

// Only scenes still on the stack keep a list aside: going back to the root drops the one between,
// and ending the run drops them all. (Under the harness's check, which stops the test at a kept
// item that differs from the item drawn anew.)
TEST(CoveredSceneList, ListsGoWithTheirScenesPlaceOnTheStack) {
    testkit::Harness h;
    runTown(h);
    Scene* middle = Scene::create();
    picture(middle, "middle", 0);
    h.director().pushScene(middle);
    h.step(2);
    h.director().pushScene(Scene::create());
    h.step(2);
    EXPECT_EQ(h.director().getRenderer()->asideCount(), 2u) << "the town's and the middle screen's";

    h.director().popToRootScene();
    EXPECT_EQ(keptOnNextFrame(h), 1u) << "the town's picture, from the list it put aside";
    EXPECT_EQ(names(h.drawList()), "town@0 ");
    EXPECT_EQ(h.director().getRenderer()->asideCount(), 0u) << "the middle screen's is dropped";

    h.director().pushScene(Scene::create());
    h.step(2);
    ASSERT_EQ(h.director().getRenderer()->asideCount(), 1u);
    h.director().end();
    h.step();
    EXPECT_EQ(h.director().getRenderer()->asideCount(), 0u);
}

// The list a popped screen gave up holds its pictures only until the calm frames after it, not
// until the next screen is pushed.
TEST(CoveredSceneList, APoppedScreensListLetsGoOfItsPicturesOnTheCalmFrames) {
    testkit::Harness h;
    runTown(h);
    RefPtr<Texture2D> coverPicture(TextureCache::getInstance().addImage("cover.png"));
    ASSERT_TRUE(coverPicture);
    AutoreleasePool::current().clear();
    const unsigned heldByCacheAndTest = coverPicture->getReferenceCount();

    Scene* cover = Scene::create();
    picture(cover, "cover", 0);
    h.director().pushScene(cover);
    h.step(2);
    EXPECT_GT(coverPicture->getReferenceCount(), heldByCacheAndTest);
    h.director().popScene();
    h.step(20);
    EXPECT_EQ(coverPicture->getReferenceCount(), heldByCacheAndTest);
}

// A queue dropped unrendered after a list was taken back overwrote its items: nothing is kept
// from it, and the frame draws what a fresh renderer draws.
TEST(CoveredSceneList, AQueueDroppedAfterTheTakeBackLeavesNothingToKeep) {
    Renderer::setCheckingKeptItems(false);
    Renderer renderer;
    RefPtr<Node> root(Node::create());
    buildTwoPanels(root.get());
    RefPtr<Node> other(Node::create());
    picture(other.get(), "other", 0);
    AutoreleasePool::current().clear();
    root->visit(&renderer, AffineTransform());
    renderer.render();
    const std::string whole = names(renderer.getDrawList());

    renderer.setAside(root.get());
    other->visit(&renderer, AffineTransform());
    renderer.render();
    ASSERT_TRUE(renderer.takeBack(root.get()));
    other->visit(&renderer, AffineTransform());  // queued over the root's items, then dropped
    renderer.beginFrame();
    const std::size_t before = renderer.getKeptItems();
    root->visit(&renderer, AffineTransform());
    renderer.render();
    EXPECT_EQ(renderer.getKeptItems() - before, 0u);
    EXPECT_EQ(names(renderer.getDrawList()), whole);
    EXPECT_FALSE(renderer.takeBack(root.get())) << "a list is taken back once";
}

// A part of the covered scene moved into the scene pushed over it, on the frame of the push, is
// drawn anew there: its records tell of the list put aside, not of the one in use (which holds
// the items of a screen pushed and popped before).
TEST(CoveredSceneList, APartMovedIntoTheSceneOverItIsDrawnAnew) {
    testkit::Harness h;
    Renderer::setCheckingKeptItems(false);
    Panels p = runPanelTown(h);
    Scene* first = Scene::create();
    for (int i = 0; i < 4; ++i) picture(first, "first" + std::to_string(i), 500.f + 10.f * i);
    h.director().pushScene(first);
    h.step(2);
    h.director().popScene();
    h.step(2);

    Scene* second = Scene::create();
    RefPtr<Node> moved(p.left);
    p.left->removeFromParent();
    second->addChild(p.left);
    h.director().pushScene(second);
    h.step();
    EXPECT_EQ(names(h.drawList()), "left0@0 left1@40 left2@80 ");
    h.director().popScene();
    h.step();
    EXPECT_EQ(names(h.drawList()), "right0@300 right1@340 right2@380 ");
}
