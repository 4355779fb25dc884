#pragma once

#include <array>

#include "engine/base/CreateNode.h"
#include "engine/director/FreedAtOnce.h"
#include "shop/GachaRevealScene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The reveal of the event rewards, in the mode GameManager::lobbyMode holds when it is built:
// - draw mode (0): one periodic-event draw (category in realtempvalue4, code or crystal step in
//   sendenhance 0) on one card, turned by a touch or the reveal button;
// - post mode (2): a claimed event post (GameManager::claimedPostKind) whose items the claim
//   reply left in the rows of sendvspuregear (1 category, 2 code, 3 count; 4, 0 their number):
//   five closed boxes, each pick showing the post's next item whichever box is touched.
// New gear is marked in the book. Close and the back key (once done) pop it back to the screen
// that pushed it, with lobbyMode 0. It sends nothing and adds nothing: the server granted all.
class EventCardScene final : public GachaRevealScene {
public:
    ENGINE_CREATE_FUNC(EventCardScene)
    static EventCardScene* createScene() { return create(); }
    // The two ways in: set the mode and push the scene. Answer whether it was pushed.
    static bool openDraw();
    // The mailbox's: the claim reply has filled sendvspuregear and claimedPostKind.
    static bool openPost();

    static constexpr int kBoxes = 5;
    static constexpr int kRows = 10;

    ~EventCardScene() override;
    const char* getTypeName() const override { return "EventCardScene"; }

    bool init() override;
    void serverFunction();
    void initFunction();
    void scheduleFunction(float dt);
    void onClickBox(int box);

    bool postMode() const { return post; }
    int cardCount() const { return count; }
    int pickLimit() const { return limit; }
    int picksMade() const { return picks; }
    engine::Label* countLabel(int box) const { return counts[static_cast<std::size_t>(box)]; }
    engine::Sprite* countPlate(int box) const { return plates[static_cast<std::size_t>(box)]; }

private:
    void touchCards(const engine::Vec2& designPoint) override;
    bool buttonLive(int id) const override;
    void act(int id) override;
    void backKey() override;
    void leave();
    void finish();
    void pickAt(int box);
    void setCount(int box, int amount);

    bool post = false;
    int count = 1;
    int limit = 1;
    int picks = 0;
    int category = 0;
    int drawnStar = 0;
    int drawnItem = 0;
    std::array<int, kRows> rowStar{};
    std::array<int, kRows> rowItem{};
    std::array<engine::Sprite*, kBoxes> plates{};
    std::array<engine::Label*, kBoxes> counts{};
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
