// The town's material bag: opened by the bag button after the bag was read, redrawn when a
// compose reveal came back with the bags read again.
#include "LobbyTestFixture.h"
#include "engine/scene/Label.h"
#include "gear/BagPopup.h"

namespace {

class TownBag : public LobbyTestFixture {
protected:
    BagPopup* bag() const { return dynamic_cast<BagPopup*>(town->getChildByTag(MainScene::kBagPopupTag)); }
    // The count label of the first cell.
    std::string firstCount() const {
        for (engine::Sprite* frame : h().findAllOf<engine::Sprite>(bag())) {
            if (!frame->getTexture() || frame->getTexture()->getPath() != "Gear/gearframe.png") continue;
            for (engine::Label* label : h().findAllOf<engine::Label>(frame)) {
                if (label->getAnchorPoint() == engine::Vec2(1.f, 0.5f)) return label->getString();
            }
        }
        return {};
    }
};

TEST_F(TownBag, TheButtonOpensTheBagAndARefreshRedrawsIt) {
    answerWithStoredReplies();
    openTown();
    h().step(3);
    save.setbagvalue(0, 0);
    tap(barButton(8));
    ASSERT_TRUE(finishWaits());
    h().step();
    ASSERT_NE(bag(), nullptr);
    // Its board and cells come on the frames after.
    ASSERT_TRUE(h().stepUntil([this] { return bag()->isShown(); }, 20));
    EXPECT_EQ(sent("bag"), 1u);
    const std::string before = firstCount();
    save.setbagvalue(0, 41);
    h().step();
    EXPECT_EQ(firstCount(), before) << "nothing asked for a redraw";
    town->RefreshBagPopup();
    EXPECT_EQ(firstCount(), "41");
    // Without a bag the refresh does nothing.
    bag()->removeFromParent();
    h().step();
    town->RefreshBagPopup();
    EXPECT_EQ(bag(), nullptr);
}

}  // namespace
