// What the explorer may touch on a frame: a picture under another drawn over it is hidden from
// the player, but not under a frame whose middle is open or a tint (the host's placeholder
// pictures are filled boxes, the game's frames and tints are not).
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "explore/ExploreControls.h"
#include "testing/Harness.h"

namespace host_test {

class ControlsScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(ControlsScene)
};

}  // namespace host_test

namespace {

using engine::Vec2;

bool offered(const ExploreControls& controls, const std::string& name) {
    for (const ExploreControls::Control& control : controls.controls()) {
        if (control.name == name) return true;
    }
    return false;
}

TEST(ExploreControls, APictureDrawnOverAnotherHidesItUnlessThePlayerSeesThroughIt) {
    const struct {
        const char* over;  // the picture drawn over the gear's, ten times its size
        bool gearOffered;
    } cases[] = {
        {"Gear/gearvaluecover.png", true},
        {"ButtonCover/geardepbuttoncover.png", true},
        {"Popup/okpopup.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        engine::testkit::Harness h;
        engine::Scene* scene = host_test::ControlsScene::create();
        engine::Sprite* gear = engine::Sprite::create("Item/1/4-6.png");  // a missing picture: 64 x 64
        gear->setPosition(Vec2(900, 300));
        scene->addChild(gear, 1);
        engine::Sprite* over = engine::Sprite::create(c.over);
        over->setPosition(Vec2(900, 300));
        over->setScale(10.f);
        scene->addChild(over, 2);
        h.run(scene);
        h.step();
        const ExploreControls controls = ExploreControls::read(h.director());
        EXPECT_EQ(offered(controls, "Item/1/4-6.png"), c.gearOffered);
        EXPECT_TRUE(offered(controls, c.over));
    }
}

}  // namespace
